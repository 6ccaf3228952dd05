/*
 * Pairs a stored level with an on/off switch for each channel; Get lets the switch decide first,
 * and Set writes both so that they agree.
 */
#include "game/AudioVolume.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "game/CacheUtils.h"

namespace Brawlvane {

namespace {
std::string_view SwitchKey(AudioChannel c) {
    return c == AudioChannel::Music ? CacheUtils::KeyMusic : CacheUtils::KeySound;
}
}  // namespace

std::string_view AudioVolume::Key(AudioChannel c) {
    return c == AudioChannel::Music ? "VolumeMusic" : "VolumeSound";
}

float AudioVolume::Get(AudioChannel c) {
    if (!CacheUtils::GetBool(SwitchKey(c))) return 0.0f;
    // Switched on with no level above 0 stored (a store from before the sliders): full.
    const float stored = bv::Prefs::HasKey(Key(c)) ? CacheUtils::GetFloat(Key(c)) : 1.0f;
    // Levels above 1 are cut: 1.4 gives 1, while 0.3 stays 0.3.
    return stored > 0.0f ? std::min(stored, 1.0f) : 1.0f;
}

void AudioVolume::Set(AudioChannel c, float volume) {
    // A volume of -0.2 becomes 0 and turns the switch off.
    const float v = std::clamp(volume, 0.0f, 1.0f);
    CacheUtils::SetFloat(Key(c), v);
    CacheUtils::SetBool(SwitchKey(c), v > 0.0f);
}

}  // namespace Brawlvane
