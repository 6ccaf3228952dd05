/*
 * Polls the saved sound switch on each fixed step, so a change needs no notification to reach the
 * source.
 */
#include "menu/CheckSetting.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/CacheUtils.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(CheckSetting);

void CheckSetting::FixedUpdate() {
    if (bv::AudioSource* a = audio.get()) a->mute = !CacheUtils::GetBool(CacheUtils::KeySound);
}

}  // namespace Brawlvane
