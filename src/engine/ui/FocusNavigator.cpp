/*
 * Moves a keyboard or pad focus over the selectable controls below one object, held inside the
 * topmost shown popup if there is one. Update reads at most one key action a frame and changes the
 * focus, clicks it or goes back; LateUpdate then repairs a focus whose control went away and
 * places the frame around it. Focus and visibility are separate: focused_ can stay set while
 * shown_ is false. Navigators on different canvases settle by sorting order who reads the keys,
 * and back presses are shared out through one static frame number.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace bv {

BV_REGISTER_COMPONENT(NavigationScope);
BV_REGISTER_COMPONENT(FocusNavigator);

namespace {

bool AnyKeyDown(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
        if (Input::GetKeyDown(k)) return true;
    return false;
}

Vector2 Centre(const Selectable* s) { return EventSystem::ScreenCenterOf(s->gameObject()); }

NavigationScope* TopScope(SceneObject* under) {
    // Later siblings draw over earlier ones, so the last shown scope found is the topmost.
    NavigationScope* top = nullptr;
    for (NavigationScope* s : under->GetComponentsInChildren<NavigationScope>())
        if (s->isActiveAndEnabled()) top = s;
    return top;
}

}  // namespace

bool NavigationScope::BackOwnerOpen() {
    for (NavigationScope* s : SceneObject::FindObjectsOfType<NavigationScope>())
        if (s->isActiveAndEnabled() && s->backButton) return true;
    return false;
}

// The claim stores a frame number, so it lapses by itself: claimed in frame 120, BackClaimed() is
// true for the rest of 120 and false in 121.
void NavigationScope::ClaimBack() { backFrame_ = Time::frameCount; }

bool NavigationScope::BackClaimed() { return backFrame_ == Time::frameCount; }

void NavigationScope::HoldKeys(bool hold) {
    // The key that ended the hold still reads as down in this frame. Let go in frame 50,
    // keysHeld() stays true through 50, so a Return just bound does not also press a button.
    // Repeated calls with false do not extend this.
    if (held_ && !hold) releasedFrame_ = Time::frameCount;
    held_ = hold;
}

bool NavigationScope::keysHeld() const { return held_ || releasedFrame_ == Time::frameCount; }

bool FocusNavigator::Live() const {
    return isActiveAndEnabled() && (!onlyInScopes || TopScope(gameObject()) != nullptr);
}

int FocusNavigator::SortingOrder() const {
    const Canvas* canvas = gameObject()->GetComponent<Canvas>();
    return canvas ? canvas->sortingOrder : 0;
}

bool FocusNavigator::TakesKeys() const {
    if (!Live()) return false;
    // An overlay at order 10 takes the keys from a menu at order 0, but only while it is live:
    // with onlyInScopes set and no popup open in it, the menu keeps them.
    for (FocusNavigator* other : SceneObject::FindObjectsOfType<FocusNavigator>())
        if (other != this && other->SortingOrder() > SortingOrder() && other->Live()) return false;
    return true;
}

void FocusNavigator::Start() {
    if (RectTransform* f = focusFrame.get()) f->gameObject()->SetActive(false);
}

SceneObject* FocusNavigator::ScopeRoot() const {
    NavigationScope* top = TopScope(gameObject());
    return top ? top->gameObject() : gameObject();
}

std::vector<Selectable*> FocusNavigator::Candidates() const {
    std::vector<Selectable*> out;
    SceneObject* root = ScopeRoot();
    for (Selectable* s : root->GetComponentsInChildren<Selectable>())
        if (s->IsInteractable() && s->gameObject()->activeInHierarchy()) out.push_back(s);
    return out;
}

void FocusNavigator::Focus(Selectable* s) {
    focused_ = s;
    // The place is remembered so that LateUpdate can look for a neighbour once the control itself
    // is gone. Clearing the focus keeps the last place.
    if (s) lastCentre_ = Centre(s);
}

void FocusNavigator::Move(Vector2 direction) {
    const std::vector<Selectable*> all = Candidates();
    if (all.empty()) return Focus(nullptr);
    Selectable* current = focused_.get();
    // With no usable focus the direction is ignored: the popup's first focus is tried, or the
    // navigator's own if the popup names none, then the first candidate.
    if (!current || std::find(all.begin(), all.end(), current) == all.end()) {
        const NavigationScope* top = TopScope(gameObject());
        Selectable* first = top && top->firstFocus ? top->firstFocus.get() : firstFocus.get();
        Focus(first && std::find(all.begin(), all.end(), first) != all.end() ? first : all.front());
        return;
    }
    const Vector2 from = Centre(current);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : all) {
        if (s == current) continue;
        const Vector2 d = Centre(s) - from;
        // Distance along the direction in pixels, by dot product; controls behind, level or at
        // most one pixel ahead are left out.
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1.0f) continue;
        // Sideways distance, by cross product. Moving right, a control at (60, 40) scores 60 + 2.5
        // * 40 = 160 and loses to one at (100, 0), which scores 100.
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Straight ahead beats nearer but far off to the side.
        const float score = along + 2.5f * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    // With nothing ahead the focus stays put; it does not wrap round.
    if (best) Focus(best);
}

// This is a real click at the control's centre, so it also returns false when something drawn on
// top there takes it.
bool FocusNavigator::Press() {
    Selectable* s = focused_.get();
    if (!s || !s->IsInteractable()) return false;
    return EventSystem::Ensure().ClickObject(s->gameObject());
}

bool FocusNavigator::Back() {
    NavigationScope* top = TopScope(gameObject());
    Button* back = top ? top->backButton.get() : nullptr;
    if (!back || NavigationScope::BackClaimed() || !back->IsInteractable()) return false;
    // Claimed before the handler runs, so that code called from onClick already finds this press
    // taken.
    NavigationScope::ClaimBack();
    // The back key is no pointer: a veil fading over the screen does not stop it.
    back->onClick.Invoke();
    return true;
}

void FocusNavigator::Update() {
    // A pointer hides the frame but leaves focused_ alone, so the next arrow key shows it where it
    // was.
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) shown_ = false;
    if (onlyInScopes && !TopScope(gameObject())) {
        focused_ = nullptr;
        shown_ = false;
        return;
    }
    if (!TakesKeys()) return;
    if (const NavigationScope* top = TopScope(gameObject()); top && top->keysHeld()) return;
    const struct {
        std::initializer_list<KeyCode> keys;
        Vector2 direction;
    } moves[] = {{{KeyCode::UpArrow, KeyCode::JoystickUp}, {0, 1}},
                 {{KeyCode::DownArrow, KeyCode::JoystickDown}, {0, -1}},
                 {{KeyCode::LeftArrow, KeyCode::JoystickLeft}, {-1, 0}},
                 {{KeyCode::RightArrow, KeyCode::JoystickRight}, {1, 0}}};
    for (const auto& m : moves)
        if (AnyKeyDown(m.keys)) {
            // Left and right step a focused slider (a volume) by a tenth instead of leaving it.
            if (auto* slider = dynamic_cast<Slider*>(focused_.get());
                slider && shown_ && m.direction.x != 0.0f) {
                // On a slider from 0 to 10 each press moves the value by 1; up and down still
                // leave the slider.
                slider->SetValue(slider->value +
                                 m.direction.x * (slider->maxValue - slider->minValue) / 10.0f);
                return;
            }
            // The first press only shows where the focus is.
            if (shown_ || !focused_) Move(m.direction);
            shown_ = true;
            return;
        }
    if (AnyKeyDown({KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0})) {
        // A zero direction serves only to pick the first focus, which is then pressed in the same
        // frame. Unlike the arrows, Return acts at once even if the frame was hidden.
        if (!focused_) Move({0, 0});
        shown_ = true;
        Press();
        return;
    }
    if (AnyKeyDown({KeyCode::Escape, KeyCode::JoystickButton1})) Back();
}

void FocusNavigator::LateUpdate() {
    // A press may have hidden the focused control (an unlock button) or opened a popup: focus goes to the
    // nearest control still there.
    NavigationScope* top = TopScope(gameObject());
    // Runs when a popup opens, closes or is covered by another. It moves the focus without setting
    // shown_, so a pointer user sees no frame.
    if (top != lastTop_.get()) {
        lastTop_ = top;
        if (Selectable* first = top ? top->firstFocus.get() : nullptr; first && first->IsInteractable())
            Focus(first);
    }
    Selectable* current = focused_.get();
    if (current || shown_) {
        const std::vector<Selectable*> all = Candidates();
        if (!current || std::find(all.begin(), all.end(), current) == all.end()) {
            Selectable* nearest = nullptr;
            float best = std::numeric_limits<float>::max();
            for (Selectable* s : all) {
                const Vector2 d = Centre(s) - lastCentre_;
                // The squared distance is enough for comparing, so no root is taken.
                const float dist = d.x * d.x + d.y * d.y;
                if (dist < best) {
                    best = dist;
                    nearest = s;
                }
            }
            Focus(nearest);
        }
    }
    RectTransform* frame = focusFrame.get();
    if (!frame) return;
    current = focused_.get();
    const bool show = shown_ && current;
    frame->gameObject()->SetActive(show);
    if (!show) return;
    // Refreshed each frame the frame is shown, since the control may move after it was focused.
    lastCentre_ = Centre(current);
    const Rect r = current->gameObject()->GetComponent<RectTransform>()->screenRect();
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    // The rectangle is in screen pixels and the frame in canvas units. At scale 2 with padding 6,
    // x 200 and width 300 become 94 and 162. A missing or zero scale counts as 1, which avoids
    // dividing by zero.
    const float scale = canvas && canvas->currentScale() > 0.0f ? canvas->currentScale() : 1.0f;
    frame->anchorMin = frame->anchorMax = frame->pivot = {0.0f, 0.0f};
    frame->anchoredPosition = {r.x / scale - framePadding, r.y / scale - framePadding};
    frame->sizeDelta = {r.width / scale + 2 * framePadding, r.height / scale + 2 * framePadding};
}

}  // namespace bv
