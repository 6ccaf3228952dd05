/*
 * Plays the sound effect whose name arrives with a "Sound" message.
 */
#include "world/SoundBossIntro.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/GlobalAudioPlayer.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(SoundBossIntro);

void SoundBossIntro::Sound(const std::string& name) { GlobalAudioPlayer::PlaySFX(name); }

}  // namespace Brawlvane
