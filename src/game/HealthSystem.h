#pragma once
// A unit's health points; every change is broadcast to the HUD through onHealthChange.
#include "engine/base/RunState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class HealthSystem : public bv::Behaviour {
public:
    int MaxHp = 20;
    int CurrentHp = 20;
    bool invulnerable = false;
    /// False marks the player's hero, whose health comes from the menu's choice.
    bool Enemy = true;

    /// (percentage 0..1, the unit's object); shared by every unit.
    static inline bv::Event<float, bv::SceneObject*> onHealthChange;

    void Fields(bv::FieldVisitor& f) override;

    void Awake() override;
    void Start() override;

    /// Invokes onHealthChange when anyone listens. A MaxHp of 0 or less reports 0.
    void SendUpdateEvent();
    /// Clamped to 0..MaxHp; never sends "Death", even when it reaches 0.
    void AddHealth(int amount);
    /// Clamped to 0..MaxHp; at 0 sends "Death" to the unit's object, on every hit. Invulnerable units keep
    /// their health but still send the update.
    void SubstractHealth(int damage);
    bool isDead() const { return CurrentHp == 0; }

    /// (1 / MaxHp) * CurrentHp, or 0 when MaxHp is 0 or less.
    float Percentage() const;

private:
    void SetClamped(long long value);
};

inline const bv::RunStateReset kHealthSystemRun{"HealthSystem", [] { HealthSystem::onHealthChange.Clear(); }};

}  // namespace Brawlvane
