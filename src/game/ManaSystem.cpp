/*
 * Keeps a hero's mana between 0 and MaxMp and saves it under the hero's name. Start loads the
 * value; AddMp and SubstractMana both go through SetAndSave, which clamps, stores and then tells
 * listeners. With an empty name those steps skip the store, and the bar lives in memory alone.
 */
#include "game/ManaSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/CacheUtils.h"
#include "game/GlobalPlayerData.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ManaSystem);

namespace {
int ClampMp(long long value, int maxMp) {
    return static_cast<int>(std::clamp<long long>(value, 0, std::max(maxMp, 0)));
}
}  // namespace

void ManaSystem::Fields(bv::FieldVisitor& f) {
    f("MaxMp", MaxMp)("CurrentMp", CurrentMp)("creatKey", creatKey);
}

void ManaSystem::Start() {
    // Replaces whatever the fields loaded, and has to come first because the store key is built
    // from it.
    creatKey = GlobalPlayerData::name;
    // A saved value outside the bar (MaxMp changed since) is brought back inside it.
    if (!creatKey.empty()) CurrentMp = ClampMp(CacheUtils::GetInt(CacheUtils::ManaKey(creatKey)), MaxMp);
    SendUpdateEvent();
}

float ManaSystem::Percentage() const {
    if (MaxMp <= 0) return 0.0f;
    return (1.0f / static_cast<float>(MaxMp)) * static_cast<float>(CurrentMp);
}

// The first test keeps a bar with MaxMp 0 from counting as full at 0 of 0.
bool ManaSystem::isFullMana() const { return MaxMp > 0 && CurrentMp == MaxMp; }

void ManaSystem::SendUpdateEvent() {
    if (onManaChange.HasSubscribers()) onManaChange.Invoke(Percentage(), isFullMana(), gameObject());
}

void ManaSystem::SetAndSave(long long value) {
    CurrentMp = ClampMp(value, MaxMp);
    if (!creatKey.empty()) CacheUtils::SetInt(CacheUtils::ManaKey(creatKey), CurrentMp);
    SendUpdateEvent();
}

void ManaSystem::AddMp(int amount) { SetAndSave(static_cast<long long>(CurrentMp) + amount); }

void ManaSystem::SubstractMana(int mana) { SetAndSave(static_cast<long long>(CurrentMp) - mana); }

// Removes the stored value alone; CurrentMp stays and no event is sent.
void ManaSystem::ResetMp() { bv::Prefs::DeleteKey(CacheUtils::ManaKey(creatKey)); }

}  // namespace Brawlvane
