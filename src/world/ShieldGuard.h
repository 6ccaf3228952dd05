#pragma once
// A raised shield: blows from the front meet it and do nothing, until a kick (or the power attack) knocks
// it aside for a while; blows from behind and unguardable ones always land. Sits on the enemy beside its
// AI, which asks it first when a blow comes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class EnemyActions;
struct DamageObject;

class ShieldGuard : public bv::Behaviour {
public:
    /// The shield's model, hidden while it is knocked aside.
    bv::Ref<bv::SceneObject> shield;
    /// Where the shield is below the bearer when it is a node of the bearer's model file, which exists
    /// only once the model is built ("Model/Armature/…/Hand_L/Shield").
    std::string shieldPath;
    /// Seconds the shield stays down after a kick.
    float downTime = 2.5f;
    std::string blockSFX = "ShieldBlock";
    std::string breakSFX = "ShieldBreak";
    /// Blocked blows in a row after which the bearer answers with a bash, shield or not: a hero who only
    /// punches at the shield is punished, and the bash opens him to blows.
    int counterAfter = 2;

    void Fields(bv::FieldVisitor& f) override {
        f("shield", shield)("shieldPath", shieldPath)("downTime", downTime)("blockSFX", blockSFX)(
            "breakSFX", breakSFX)("counterAfter", counterAfter);
    }
    void Start() override;
    void Update() override;

    /// Whether the shield stops this blow; a shield-breaking blow from the front knocks it aside (and
    /// lands).
    bool Stops(const DamageObject& d, const EnemyActions& bearer);
    bool raised() const { return downUntil_ <= 0.0f; }
    /// True once enough blows in a row met the shield; the count starts again.
    bool TakeCounter();

private:
    void Knock();
    float downUntil_ = 0.0f;
    int blocks_ = 0;
};

}  // namespace Brawlvane
