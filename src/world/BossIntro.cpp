/*
 * Runs as a per-frame countdown: SwitchView times the first shot, then the second, and ends in
 * Finish, which turns the playable level on and this object off. The static isLoadIntro outlives
 * the scene and chooses between the shots and an immediate Finish. The image fade is a separate
 * routine, so the shots do not wait for it.
 */
#include "world/BossIntro.h"

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "game/GameMessages.h"
#include "game/GlobalAudioPlayer.h"
#include "game/SceneServices.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(BossIntro);

void BossIntro::Fields(bv::FieldVisitor& f) {
    f("img", img)("intro1", intro1)("intro2", intro2)("gamePlay", gamePlay)("timeIntro1", timeIntro1)(
        "timeIntro2", timeIntro2);
}

void BossIntro::Start() { Fade(FadeIn, 1.0f, 0.0f); }

void BossIntro::Fade(int fadeDir, float fadeDuration, float StartDelay) {
    if (!img) return;
    if (fadeDir == FadeOut)
        StartRoutine(FadeRoutine(0.0f, 1.0f, fadeDuration, StartDelay, false), "Fade");
    else if (fadeDir == FadeIn)
        StartRoutine(FadeRoutine(1.0f, 0.0f, fadeDuration, StartDelay, true), "Fade");
}

// Alpha runs linearly from From to To, keeping the image's own colour. With From 1, To 0, Duration
// 1 and frames of 0.25 s the loop draws 1, 0.75, 0.5 and 0.25, and the write after it sets the
// final 0. The image is fetched again after each wait because it may be gone by then.
bv::Routine BossIntro::FadeRoutine(float From, float To, float Duration, float StartDelay,
                                   bool DisableOnFinish) {
    if (StartDelay > 0.0f) co_await bv::Seconds{StartDelay};
    bv::Image* image = img.get();
    if (!image) co_return;
    const bv::Color colour = image->color;
    image->SetEnabled(true);
    image->color = bv::Color(colour.r, colour.g, colour.b, From);
    // A duration of zero or less jumps to the end instead of stepping forever.
    float t = Duration > 0.0f ? 0.0f : 1.0f;
    while (t < 1.0f) {
        if (bv::Image* i = img.get())
            i->color = bv::Color(colour.r, colour.g, colour.b, bv::Mathf::Lerp(From, To, t));
        t += bv::Time::deltaTime / Duration;
        co_await bv::NextFrame{};
    }
    if (bv::Image* i = img.get()) {
        i->color = bv::Color(colour.r, colour.g, colour.b, To);
        i->SetEnabled(!DisableOnFinish);
    }
    GlobalAudioPlayer::PlaySFX("1EarthQuake");
}

void BossIntro::SwitchView() {
    if (!isLoadIntro) {
        Finish();
        return;
    }
    if (!hidPlayScreens_) HidePlayScreens();  // once: the screens stay hidden until Finish
    bv::SceneObject* first = intro1.get();
    // A missing or inactive first shot drops straight to the second countdown.
    if (first && first->activeInHierarchy()) {
        timeIntro1 -= bv::Time::deltaTime;
        if (timeIntro1 <= 0.0f) {
            if (bv::SceneObject* second = intro2.get()) second->SetActive(true);
            first->SetActive(false);
        }
        return;
    }
    timeIntro2 -= bv::Time::deltaTime;
    if (timeIntro2 > 0.0f) return;
    // Cleared only when the second shot ends, so a level left earlier shows its intro again.
    isLoadIntro = false;
    if (bv::SceneObject* second = intro2.get()) second->SetActive(false);
    Finish();
}

// The flag is set only once a UI manager is found; until then SwitchView tries again every frame.
void BossIntro::HidePlayScreens() {
    if (bv::Component* ui = FindUIManager()) {
        ui->gameObject()->SendMessage(GameMessage::HidePlayScreens);
        hidPlayScreens_ = true;
    }
}

void BossIntro::Finish() {
    // Screens this intro never hid are not asked to come back.
    if (hidPlayScreens_)
        if (bv::Component* ui = FindUIManager()) ui->gameObject()->SendMessage(GameMessage::ShowPlayScreens);
    hidPlayScreens_ = false;
    if (bv::SceneObject* play = gamePlay.get()) play->SetActive(true);
    gameObject()->SetActive(false);
}

}  // namespace Brawlvane
