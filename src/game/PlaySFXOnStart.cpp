/*
 * Plays the sound named by sfx from Start, at the object's position, and hands GlobalAudioPlayer
 * the object's transform as well.
 */
#include "game/PlaySFXOnStart.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/GlobalAudioPlayer.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(PlaySFXOnStart);

void PlaySFXOnStart::Fields(bv::FieldVisitor& f) { f("sfx", sfx); }

void PlaySFXOnStart::Start() {
    GlobalAudioPlayer::PlaySFXAtPosition(sfx, transform()->position(), transform());
}

}  // namespace Brawlvane
