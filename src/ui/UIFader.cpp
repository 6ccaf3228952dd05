#include "ui/UIFader.h"

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UIFader);

void UIFader::Fields(bv::FieldVisitor& f) { f("img", img)("loading", loading); }

void UIFader::Fade(int direction, float duration, float delay, bool loadingLabel) {
    if (!img || (direction != FadeIn && direction != FadeOut)) return;
    // The veil's routine runs on its own object; a hidden fader is brought up to fade.
    if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
    if (!gameObject()->activeInHierarchy()) return;
    // Two fades at once would fight over the alpha; the latest request is the one that counts.
    StopRoutine("Fade");
    StartRoutine(FadeRoutine(direction, duration, delay, loadingLabel), "Fade");
}

void UIFader::SetAlpha(float alpha) {
    if (bv::Image* veil = img.get()) veil->color.a = alpha;
}

bv::Routine UIFader::FadeRoutine(int direction, float duration, float delay, bool loadingLabel) {
    const float from = direction == FadeOut ? 0.0f : 1.0f;
    const float to = direction == FadeOut ? 1.0f : 0.0f;
    // On unscaled time: a player who pauses while the level fades in must not find the veil frozen over
    // the pause screen and its buttons.
    if (delay > 0.0f) co_await bv::RealSeconds{delay};

    if (bv::Image* veil = img.get()) {
        veil->SetEnabled(true);
        SetAlpha(from);
    }
    // Only a veil closing before a scene change means something loads; a screen fading in is already
    // there and its buttons must not sit under the label.
    if (bv::SceneObject* l = loading.get()) l->SetActive(loadingLabel);
    float p = 0.0f;
    while (p < 1.0f && duration > 0.0f) {
        SetAlpha(from + (to - from) * p);
        p += bv::Time::unscaledDeltaTime / duration;
        co_await bv::NextFrame{};
    }
    SetAlpha(to);
    if (bv::Image* veil = img.get()) veil->SetEnabled(direction == FadeOut);
    if (bv::SceneObject* l = loading.get()) l->SetActive(false);
}

}  // namespace Brawlvane
