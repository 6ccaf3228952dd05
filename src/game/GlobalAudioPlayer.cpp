/*
 * Forwards sound requests to the current AudioPlayer, looked up through its handle on each call.
 * With no player, or with an empty name, the request is dropped silently, so callers need no check
 * of their own.
 */
#include "game/GlobalAudioPlayer.h"

#include "game/AudioPlayer.h"

namespace Brawlvane {

void GlobalAudioPlayer::PlaySFX(const std::string& name) {
    if (AudioPlayer* p = audioPlayer.get(); p && !name.empty()) p->playSFX(name);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& name, const bv::Vector3& position) {
    if (AudioPlayer* p = audioPlayer.get(); p && !name.empty()) p->playSFXAtPosition(name, position);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& name, const bv::Vector3& position,
                                          bv::Transform* parent) {
    if (AudioPlayer* p = audioPlayer.get(); p && !name.empty()) p->playSFXAtPosition(name, position, parent);
}

}  // namespace Brawlvane
