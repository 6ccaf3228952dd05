/*
 * Counts pointer presses and hovers, derives one state from the counts and the interactable flag,
 * and moves the target graphic's tint toward that state's colour. The pointer handlers change only
 * the counters; the tint follows in LateUpdate, so a flag changed from code shows by the same
 * route. OnEnable sets the colour at once, without a fade.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"

namespace bv {

Color ColorBlock::For(SelectionState s) const {
    switch (s) {
        case SelectionState::Normal:
            return normalColor * colorMultiplier;
        case SelectionState::Highlighted:
            return highlightedColor * colorMultiplier;
        case SelectionState::Pressed:
            return pressedColor * colorMultiplier;
        case SelectionState::Disabled:
            return disabledColor * colorMultiplier;
    }
    return normalColor;
}

void Selectable::Fields(FieldVisitor& f) {
    f("interactable", interactable)("transition", transition)("colors", colors)("targetGraphic",
                                                                                targetGraphic);
}

void Selectable::Awake() {
    if (!targetGraphic.get()) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(true); }

void Selectable::OnDisable() {
    // A hidden control forgets its pointers: it gets no release or exit while disabled.
    inside_ = down_ = 0;
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint)
        g->tint = colors.For(SelectionState::Normal);
}

void Selectable::LateUpdate() { ApplyTint(false); }

// The order of the tests is the priority: a pressed control that is also hovered reports Pressed.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (down_ > 0) return SelectionState::Pressed;
    if (inside_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) { ++down_; }
// The floor at zero covers a release that arrives after OnDisable has cleared the count; from -1
// the next press would only reach 0 and not show.
void Selectable::OnPointerUp(PointerEventData&) { down_ = std::max(0, down_ - 1); }
void Selectable::OnPointerEnter(PointerEventData&) { ++inside_; }
void Selectable::OnPointerExit(PointerEventData&) { inside_ = std::max(0, inside_ - 1); }

void Selectable::ApplyTint(bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    const Color target = colors.For(currentSelectionState());
    if (instant || colors.fadeDuration <= 0.0f) {
        g->tint = target;
        return;
    }
    // The step applies per channel, so fadeDuration is the time to cross a full 1.0. With 0.1 s
    // and a 0.02 s frame it is 0.2: a channel at 1.0 goes to 0.8, then stops at 0.78.
    const float step = Time::unscaledDeltaTime / colors.fadeDuration;
    auto toward = [step](float from, float to) {
        return from < to ? std::min(to, from + step) : std::max(to, from - step);
    };
    g->tint = {toward(g->tint.r, target.r), toward(g->tint.g, target.g), toward(g->tint.b, target.b),
               toward(g->tint.a, target.a)};
}

}  // namespace bv
