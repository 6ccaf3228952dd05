/*
 * Turns a press into a fade and, once fadeDuration has passed, a scene load; starting_ blocks
 * further presses in between.
 */
#include "menu/LevelStartButton.h"

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/GlobalAudioPlayer.h"
#include "ui/UIFader.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(LevelStartButton);

void LevelStartButton::GotoScene() {
    if (starting_) return;
    GlobalAudioPlayer::PlaySFX("ButtonStart");
    if (loadSceneName.empty()) {
        bv::Log::Warning("please define a level to load on character selection screen exit");
        return;
    }
    starting_ = true;
    if (UIFader* f = fader.get()) f->Fade(UIFader::FadeOut, fadeDuration, 0.0f);
    // Named as text, so it must match the entry in Messages; without a fader the load still waits
    // this long.
    Invoke("LoadLevel", fadeDuration);
}

void LevelStartButton::LoadLevel() {
    starting_ = false;
    bv::SceneManager::LoadScene(loadSceneName);
}

}  // namespace Brawlvane
