// The in-level UI on phones with a notch and a gesture bar, at the three window shapes: the HUD and the
// on-screen controls stay inside the safe area and clear of each other, the screens' backgrounds still
// cover the whole screen, and a tap on a control's drawn place presses it.
#include <gtest/gtest.h>

#include <string>

#include "UIWorld.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace {

// Each test gives the event system a window size and safe insets, runs a frame so that the layout
// follows, and then reads the screen rectangles of UI parts found by path. The fixture supplies a
// level with the touch controls open beside the HUD. One test compares rectangles at every listed
// shape, and the other drives a pointer at one shape to show that hit testing agrees with the
// drawn place. Coordinates are screen pixels with y growing upwards from the bottom edge.
struct Phone {
    const char* what;
    float width, height;
    bv::Insets insets;  // left, top, right, bottom
};
// For the second phone the safe area runs from x 0 to 2340 - 130 = 2210 and from y 63 to 1080.
constexpr Phone kPhones[] = {
    {"1280x720, notch left, gesture bar", 1280, 720, {90, 0, 0, 40}},
    {"2340x1080, notch right, gesture bar", 2340, 1080, {0, 0, 130, 63}},
    {"720x1280, notch top, gesture bar", 720, 1280, {0, 100, 0, 48}},
};
// Paths are relative to the UI root, where Rt looks them up. A piece added here is checked against
// the safe area and against every other piece in the list.
const char* const kPieces[] = {"HUD/HelpText",
                               "HUD/LevelBanner",
                               "HUD/PlayerPanel",
                               "HUD/EnemyPanel",
                               "HUD/Coins",
                               "HUD/PauseButton",
                               "TouchScreenControls/Joystick",
                               "TouchScreenControls/Punch",
                               "TouchScreenControls/Kick",
                               "TouchScreenControls/Jump",
                               "TouchScreenControls/Defend",
                               "TouchScreenControls/Power"};

bool Inside(const bv::Rect& r, const bv::Rect& outer) {
    // Half a pixel of slack on each side absorbs rounding: against a safe edge at x 90, a piece
    // starting at 89.6 passes and one at 89.4 fails.
    constexpr float kSlack = 0.5f;
    return r.xMin() >= outer.xMin() - kSlack && r.yMin() >= outer.yMin() - kSlack &&
           r.xMax() <= outer.xMax() + kSlack && r.yMax() <= outer.yMax() + kSlack;
}
bool Overlap(const bv::Rect& a, const bv::Rect& b) {
    // The comparisons are strict, so pieces that merely share an edge, one ending at x 200 and the
    // next starting there, do not overlap.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class SafeAreaLayoutTest : public bvtest::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        ASSERT_NE(MakeLevel(), nullptr);
        ui->ShowMenu("TouchScreenControls", false);
    }
    void TearDown() override {
        // The insets are set through a static call and could carry over into a later test, so they
        // are cleared here.
        bv::EventSystem::SetSafeInsets({});
        UIWorld::TearDown();
    }
    bv::RectTransform* Rt(const std::string& path) const {
        bv::Transform* t = ui->transform()->Find(path);
        // A missing path records a failure but does not stop the test, so callers can get null;
        // Bounds then returns an empty rectangle.
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<bv::RectTransform>() : nullptr;
    }
    /// The piece and everything below it.
    bv::Rect Bounds(const std::string& path) const {
        bv::RectTransform* rt = Rt(path);
        if (!rt) return {};
        bv::Rect r = rt->screenRect();
        // Passing true takes in inactive children as well, so a part that is hidden now still has
        // to fit.
        for (bv::RectTransform* c : rt->gameObject()->GetComponentsInChildren<bv::RectTransform>(true)) {
            const bv::Rect b = c->screenRect();
            r = bv::Rect::MinMax({std::min(r.xMin(), b.xMin()), std::min(r.yMin(), b.yMin())},
                                 {std::max(r.xMax(), b.xMax()), std::max(r.yMax(), b.yMax())});
        }
        return r;
    }
};

TEST_F(SafeAreaLayoutTest, HudAndControlsKeepClearOfTheNotchAndTheGestureBar) {
    for (const Phone& p : kPhones) {
        SCOPED_TRACE(p.what);
        bv::EventSystem::SetSafeInsets(p.insets);
        events_->SetScreenSize(p.width, p.height);
        Frames(1);
        const bv::Rect safe = events_->safeArea();
        const bv::Rect screen(0, 0, p.width, p.height);
        std::vector<std::pair<std::string, bv::Rect>> placed;
        for (const char* path : kPieces) {
            const bv::Rect r = Bounds(path);
            EXPECT_TRUE(Inside(r, safe)) << path << " reaches under the notch or the gesture bar";
            // Comparing only with the pieces already placed tests each pair once.
            for (const auto& [other, o] : placed)
                EXPECT_FALSE(Overlap(r, o)) << path << " overlaps " << other;
            placed.emplace_back(path, r);
        }
        // The roots are measured by their own rectangle, not by Bounds: they must stay at full
        // size while the pieces inside them move in from the edges.
        for (const char* full : {"HUD", "Pause", "TouchScreenControls"})
            EXPECT_EQ(Rt(full)->screenRect(), screen) << full << " no longer covers the screen";
    }
}

TEST_F(SafeAreaLayoutTest, ATapWhereTheMovedButtonIsDrawnPressesIt) {
    const Phone& p = kPhones[1];
    bv::EventSystem::SetSafeInsets(p.insets);
    events_->SetScreenSize(p.width, p.height);
    Frames(1);
    // The point is read after the frame above, so it is the button's place with the insets
    // applied.
    const bv::Vector2 at = Rt("TouchScreenControls/Punch")->screenRect().center();
    ASSERT_GT(at.y, p.insets.bottom);
    // The level fades in under a full-screen fader first.
    for (int i = 0; i < 300 && events_->Raycast(at) != Rt("TouchScreenControls/Punch")->gameObject(); ++i)
        Frames(1);
    // The wait ends after 300 frames even if something still covers the button, so the hit is
    // asserted before any press.
    ASSERT_EQ(events_->Raycast(at), Rt("TouchScreenControls/Punch")->gameObject());
    events_->InjectPointer(3, bv::PointerAction::Down, at);
    Frames(2);
    EXPECT_TRUE(bv::Input::GetKey(bv::KeyCode::Z)) << "the punch button holds its key while pressed";
    // The same pointer id as in the press makes this the release of that finger.
    events_->InjectPointer(3, bv::PointerAction::Up, at);
    Frames(2);
    EXPECT_FALSE(bv::Input::GetKey(bv::KeyCode::Z));
}

}  // namespace
