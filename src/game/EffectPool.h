#pragma once
// Short-lived effects a fight spawns over and over (sparks, flashes, dust): a spent one sleeps and the
// next spawn of its template wakes it instead of cloning, so a fight frame allocates nothing. The pool is
// a component of an object of the active scene, so it and its sleepers go with the scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Template.h"

namespace Brawlvane {

class EffectPool : public bv::Component {
public:
    /// A copy of the effect at that place, started afresh: a sleeping one woken, else a new clone.
    static bv::SceneObject* Spawn(const bv::Template& effect, const bv::Vector3& position,
                                  const bv::Quaternion& rotation = bv::Quaternion::identity());
    /// Puts a spent copy of a template to sleep for the next spawn of that template.
    void Keep(const bv::SceneObject* effect, bv::SceneObject* copy);
    /// Copies asleep now, for that template.
    int sleeping(const bv::Template& effect) const;
    /// Destroys every sleeping copy of the active scenes' pools (low memory); later spawns clone afresh.
    /// Copies destroyed.
    static int ReleaseSleeping();

private:
    struct Shelf {
        const bv::SceneObject* effect;  // the template's prototype, as a key only
        std::vector<bv::Ref<bv::SceneObject>> copies;
    };
    /// The shelf of a template's copies, or null; const as the pool is.
    template <typename Pool>
    static auto* ShelfOf(Pool& pool, const bv::SceneObject* effect);
    bv::SceneObject* Take(const bv::SceneObject* effect);

    std::vector<Shelf> shelves_;
};

}  // namespace Brawlvane
