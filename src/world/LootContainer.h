#pragma once
// What every crate and chest shares: the first blow opens it (sound, a 0.3 s drop step, later blows do
// nothing), the item is thrown up and sideways, and the container is removed on its own timing. The
// kinds differ only in how they choose the item and in the timing table of Style.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Template.h"
#include "game/UnitModel.h"
#include "world/LootOdds.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class LootContainer : public bv::Behaviour, public IDamagable<DamageObject>, public ILootOdds {
public:
    static constexpr float kDropDelay = 0.3f;
    static constexpr float kThrowUp = 8.0f;
    static constexpr float kThrowSideMin = 1.5f, kThrowSideMax = 2.5f;
    static constexpr float kThrowDepth = 2.5f;

    /// Throw direction along x: the item flies towards −direction (0: straight up, sideways in depth).
    float direction = 0.0f;
    /// Set by the first blow; the container stays spent.
    bool isOneHit = false;

    /// Opens on the first blow; the blow's record is not read.
    void Hit(const std::shared_ptr<DamageObject>& damageObject) override;

    /// A copy of item at `at` with velocity (u × −direction, 8, v), u in [1.5, 2.5], v in [−2.5, 2.5].
    /// Null (nothing made) for an empty template.
    bv::SceneObject* ThrowOut(const bv::Template& item, const bv::Vector3& at) const;

    /// Puts the container on the layer attacks that reach breakables scan.
    void JoinDestroyableLayer();

protected:
    /// How a kind opens and goes.
    struct Style {
        bool opensAtHit = false;     ///< "Opening" plays at the blow, else when the drop step fires
        float removeAfterDrop = -1;  ///< seconds after the drop; below 0: stays
    };
    virtual Style style() const = 0;
    /// Chooses and throws out the item.
    virtual void Drop() = 0;
    /// Plays "Opening" on the container's own legacy animation component, where it has one.
    void PlayOpening();

private:
    bv::Routine DropStep();
};

}  // namespace Brawlvane
