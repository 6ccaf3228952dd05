/*
 * Guards the store's one-time setup with a saved flag, and reads the audio switches, flipping them
 * when told that the store was just opened.
 */
#include "menu/FirstOpen.h"

#include "engine/base/Log.h"
#include "game/CacheUtils.h"

namespace Brawlvane {

bool RunFirstOpen(const std::function<void()>& copyWeaponRecords) {
    if (CacheUtils::GetBool(CacheUtils::GameOpenFirst)) return false;
    if (copyWeaponRecords) copyWeaponRecords();
    bv::Log::Info("ACTIVE: first open of this store");  // a trace, not a fault
    // Set after the copy, so a copy that throws leaves the store still unopened.
    CacheUtils::SetBool(CacheUtils::GameOpenFirst, true);
    FirstOpenRun::fresh = true;
    return true;
}

AudioSwitches CheckMenuAudio(bool firstOpen) {
    AudioSwitches s{CacheUtils::GetBool(CacheUtils::KeyMusic), CacheUtils::GetBool(CacheUtils::KeySound)};
    // Passing true a second time would turn the switches back.
    if (firstOpen) {
        s.music = !s.music;
        s.sound = !s.sound;
        CacheUtils::SetBool(CacheUtils::KeyMusic, s.music);
        CacheUtils::SetBool(CacheUtils::KeySound, s.sound);
    }
    return s;
}

}  // namespace Brawlvane
