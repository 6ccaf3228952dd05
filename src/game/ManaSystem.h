#pragma once
// The hero's mana points, saved per hero on every change so the bar carries over between levels.
#include <string>

#include "engine/base/RunState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class ManaSystem : public bv::Behaviour {
public:
    int MaxMp = 20;
    int CurrentMp = 0;
    /// The hero's name; empty means nothing is read or saved.
    std::string creatKey;

    /// (percentage 0..1, fullpower, the unit's object).
    static inline bv::Event<float, bool, bv::SceneObject*> onManaChange;

    void Fields(bv::FieldVisitor& f) override;

    /// Takes the hero's name from the menu's choice and loads the saved mana under "MP" + name.
    void Start() override;

    /// Invokes onManaChange when anyone listens.
    void SendUpdateEvent();
    /// Clamped to 0..MaxMp, then saved when the hero has a name.
    void AddMp(int amount);
    void SubstractMana(int mana);
    /// Deletes the saved value; the current value and the HUD stay as they are.
    void ResetMp();
    /// False when MaxMp is 0 or less: a hero without a mana bar never has the power attack.
    bool isFullMana() const;

    /// (1 / MaxMp) * CurrentMp, or 0 when MaxMp is 0 or less.
    float Percentage() const;

private:
    void SetAndSave(long long value);
};

inline const bv::RunStateReset kManaSystemRun{"ManaSystem", [] { ManaSystem::onManaChange.Clear(); }};

}  // namespace Brawlvane
