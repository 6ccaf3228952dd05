#pragma once
/// Keyboard and pad use of a canvas: arrows or the pad's d-pad/stick move a visible focus between the
/// shown, interactable controls; Return or pad A presses the focused one through the event system (a
/// real click at its centre); Escape or pad B presses the back button of the open popup.
///
/// NavigationScope marks a popup: while one is shown, focus stays inside the topmost one. A popup that
/// reads raw keys itself (waiting for a key to bind) holds the keys, and the navigator stands aside.
/// Of several canvases with a navigator, only the one drawn on top (highest sortingOrder) with something
/// to navigate takes the keys: a full-screen overlay's buttons, not the menu's behind it.
///   {"type": "FocusNavigator", "focusFrame": "focusRing", "firstFocus": "playBtn"}   (on the canvas root)
///   {"type": "NavigationScope", "backButton": "closeBtn"}                             (on a popup)
#include <vector>

#include "engine/base/RunState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace bv {

class NavigationScope : public Behaviour {
public:
    /// Pressed by Escape / pad B while this popup is the topmost; none leaves those keys alone.
    Ref<Button> backButton;
    /// Taken first when the popup opens with nothing of it focused; the navigator's own otherwise.
    Ref<Selectable> firstFocus;

    void Fields(FieldVisitor& f) override { f("backButton", backButton)("firstFocus", firstFocus); }
    /// Whether an open popup will take this frame's back press (so other back handlers stand aside).
    static bool BackOwnerOpen();

    /// One back press closes one thing: whoever answers it claims the frame's press, and the others
    /// (the navigator, the quit dialog) leave a claimed press alone.
    static void ClaimBack();
    static bool BackClaimed();
    static void Reset() { backFrame_ = -1; }

    /// While held, and in the frame it is let go, this popup's keys are its own (not navigation).
    void HoldKeys(bool hold);
    bool keysHeld() const;

private:
    bool held_ = false;
    int releasedFrame_ = -1;
    static inline int backFrame_ = -1;
};

inline const RunStateReset kNavigationScopeRun{"NavigationScope", &NavigationScope::Reset};

class FocusNavigator : public Behaviour {
public:
    /// Frame drawn around the focused control; a direct child of the canvas root.
    Ref<RectTransform> focusFrame;
    /// Taken first when nothing has focus yet.
    Ref<Selectable> firstFocus;
    /// UI units the frame stands out around the control.
    float framePadding = 6.0f;
    /// Navigates only while a popup is open (a level's arrows and Return belong to the hero).
    bool onlyInScopes = false;

    void Fields(FieldVisitor& f) override {
        f("focusFrame", focusFrame)("firstFocus", firstFocus)("framePadding", framePadding);
        f("onlyInScopes", onlyInScopes);
    }
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    Selectable* focused() const { return focused_.get(); }
    /// Whether the focus frame is up (a key was used since the last pointer press).
    bool shown() const { return shown_; }
    /// Focuses a control (null clears the focus).
    void Focus(Selectable* s);
    /// Moves the focus to the nearest control in that screen direction.
    void Move(Vector2 direction);
    /// Clicks the focused control; false when none.
    bool Press();
    /// Clicks the topmost popup's back button; false when none is open.
    bool Back();
    /// The controls focus can go to now.
    std::vector<Selectable*> Candidates() const;

    /// Whether this navigator takes the keys this frame: it has something to navigate and no navigator
    /// of a canvas drawn above it has.
    bool TakesKeys() const;

private:
    SceneObject* ScopeRoot() const;
    bool Live() const;
    int SortingOrder() const;
    Ref<Selectable> focused_;
    /// The popup on top at the last frame: a newly opened one starts on its first focus.
    Ref<NavigationScope> lastTop_;
    Vector2 lastCentre_;
    bool shown_ = false;
};

}  // namespace bv
