// Pointer events: order of press, release, click, enter, exit and drag; who is on top; what ignores.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace {

using bv::PointerAction;
using Strings = std::vector<std::string>;

// A covers x 100 to 200 and B x 300 to 400, both at y 100 to 200, so (10, 10) and the gap between
// them hit nothing. Both recorders write to the one log, which therefore shows the order of events
// across the two objects.
class UiEventsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        // Must come first: it sets the 800x600 screen on which the points below are worked out.
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        a = MakeImage("A", canvas->gameObject(), 100, 100, 100, 100);
        b = MakeImage("B", canvas->gameObject(), 300, 100, 100, 100);
        Record(a->gameObject());
        Record(b->gameObject());
    }
    // The centres of A and B: 100 + 100 / 2 = 150 and 300 + 100 / 2 = 350.
    static constexpr bv::Vector2 kA{150, 150};
    static constexpr bv::Vector2 kB{350, 150};

    bv::Canvas* canvas = nullptr;
    bv::Image* a = nullptr;
    bv::Image* b = nullptr;
};

TEST_F(UiEventsTest, TapOnOneTargetEntersPressesReleasesClicksAndExits) {
    ui->InjectPointer(1, PointerAction::Down, kA);
    Frames(1);
    EXPECT_EQ(log, (Strings{"A:enter", "A:down"}));
    EXPECT_EQ(ui->pressedPointerCount(), 1);
    ui->InjectPointer(1, PointerAction::Up, kA);
    Frames(1);
    // The log is not cleared in between, so this list repeats the first two entries. The exit
    // follows the click because a lifted pointer no longer hovers over anything.
    EXPECT_EQ(log, (Strings{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    EXPECT_EQ(ui->pressedPointerCount(), 0);
}

TEST_F(UiEventsTest, ReleaseOverAnotherTargetIsNoClickAndTheDragStaysWithThePress) {
    ui->InjectPointer(1, PointerAction::Down, kA);
    ui->InjectPointer(1, PointerAction::Move, kA + bv::Vector2(4, 0));  // within the drag threshold
    Frames(1);
    EXPECT_EQ(log, (Strings{"A:enter", "A:down"}));
    ui->InjectPointer(1, PointerAction::Move, kB);
    ui->InjectPointer(1, PointerAction::Up, kB);
    Frames(1);
    // Hover is brought up to date before the drag is delivered, so B:enter precedes A:drag. Drag
    // and release still go to A, which took the press; B sees only enter and exit.
    EXPECT_EQ(log, (Strings{"A:enter", "A:down", "A:exit", "B:enter", "A:drag", "A:up", "B:exit"}));
}

TEST_F(UiEventsTest, MouseAndTouchFromTheInputDevices) {
    // The mouse hovers: enter and exit without a press, and a click with one.
    bv::Input::InjectMousePosition(kA);
    Frames(1);
    bv::Input::InjectMouseButton(0, true);
    Frames(1);
    bv::Input::InjectMouseButton(0, false);
    Frames(1);
    // Unlike a lifted finger, a released mouse still hovers, so A:exit comes only from this move
    // to an empty spot.
    bv::Input::InjectMousePosition({10, 10});
    Frames(1);
    EXPECT_EQ(log, (Strings{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));

    // A finger: pressed and lifted within one frame is still a tap.
    log.clear();
    bv::Input::InjectTouch(3, bv::TouchPhase::Began, kB);
    bv::Input::InjectTouch(3, bv::TouchPhase::Ended, kB);
    // The mouse still rests at (10, 10), over nothing, and so adds no entries to the finger's.
    Frames(2);
    EXPECT_EQ(log, (Strings{"B:enter", "B:down", "B:up", "B:click", "B:exit"}));
}

TEST_F(UiEventsTest, EventsGoToTheNearestHandlerAndHoverFollowsTheChain) {
    // A child without handlers passes events up; moving between the child and its parent is no exit.
    bv::Image* label = MakeImage("Label", a->gameObject(), 0, 0, 50, 50);
    // Label covers x and y 100 to 150. The press at (110, 110) hits it, while the release at (190,
    // 190) hits A itself. Raycast returns the graphic that was hit, not the object that will
    // handle the event.
    ASSERT_EQ(ui->Raycast(kA - bv::Vector2(40, 40)), label->gameObject());
    ui->InjectPointer(1, PointerAction::Down, kA - bv::Vector2(40, 40));
    ui->InjectPointer(1, PointerAction::Move, kA + bv::Vector2(40, 40));
    ui->InjectPointer(1, PointerAction::Up, kA + bv::Vector2(40, 40));
    Frames(1);
    // It is still a click after a drag, because press and release both resolve to the handler on
    // A.
    EXPECT_EQ(log, (Strings{"A:enter", "A:down", "A:drag", "A:up", "A:click", "A:exit"}));
    EXPECT_EQ(ui->ClickAt({10, 10}), nullptr);  // nothing there
}

TEST_F(UiEventsTest, WhatIsOnTopTakesThePointer) {
    // An image over A that ignores raycasts lets the press through.
    bv::Image* cover = MakeImage("Cover", canvas->gameObject(), 100, 100, 100, 100);
    Record(cover->gameObject());
    cover->raycastTarget = false;
    EXPECT_EQ(ui->ClickAt(kA), a->gameObject());
    cover->raycastTarget = true;
    EXPECT_EQ(ui->ClickAt(kA), cover->gameObject());
    cover->gameObject()->SetActive(false);
    EXPECT_EQ(ui->ClickAt(kA), a->gameObject());

    // Canvases: higher sorting order on top whatever the hierarchy; equal orders by hierarchy.
    struct Case {
        int firstOrder, secondOrder;
        const char* top;
    };
    // Orders 5 and 0 put the earlier canvas on top, 0 and 5 the later one, and with 2 and 2 the
    // later one wins the tie. The winning order is above 0 each time, so the fixture's A, at the
    // same place, cannot be the hit.
    for (const Case& c : {Case{5, 0, "First"}, Case{0, 5, "Second"}, Case{2, 2, "Second"}}) {
        bv::Canvas* first = MakeCanvas("FirstCanvas", c.firstOrder);
        bv::Canvas* second = MakeCanvas("SecondCanvas", c.secondOrder);
        MakeImage("First", first->gameObject(), 100, 100, 100, 100);
        MakeImage("Second", second->gameObject(), 100, 100, 100, 100);
        SCOPED_TRACE(std::to_string(c.firstOrder) + " vs " + std::to_string(c.secondOrder));
        ASSERT_NE(ui->Raycast(kA), nullptr);
        EXPECT_EQ(ui->Raycast(kA)->name(), c.top);
        // Both canvases go before the next case, or they would compete with its pair; the check
        // after the loop also needs A uncovered.
        engine->DestroyImmediate(first->gameObject());
        engine->DestroyImmediate(second->gameObject());
    }
    EXPECT_EQ(ui->Raycast(kA), a->gameObject());
}

TEST_F(UiEventsTest, ButtonClicksOnlyWhileInteractableAndTintsPerState) {
    auto* button = a->gameObject()->AddComponent<bv::Button>();
    // Without a fade, the tint reaches its final colour in a single frame and can be compared
    // exactly.
    button->colors.fadeDuration = 0.0f;
    Frames(1);
    int clicks = 0;
    // The listener refers to the local counter, so it has to be removed before the test body ends;
    // this is the key for that.
    button->onClick.AddListener(this, [&] { ++clicks; });

    button->interactable = false;
    EXPECT_TRUE(ui->ClickObject(a->gameObject()));  // it still covers the point...
    EXPECT_EQ(clicks, 0);                           // ...but acts on nothing
    Frames(1);
    EXPECT_EQ(button->currentSelectionState(), bv::SelectionState::Disabled);
    EXPECT_EQ(a->tint, button->colors.disabledColor);

    button->interactable = true;
    EXPECT_TRUE(ui->ClickObject(a->gameObject()));
    EXPECT_EQ(clicks, 1);
    // Fails only if the click on B succeeds and the count has moved away from 1.
    EXPECT_FALSE(ui->ClickObject(b->gameObject()) && clicks != 1);

    struct Step {
        std::function<void()> act;
        bv::SelectionState state;
    };
    // The steps build on each other: each starts from the mouse position and button state the
    // previous one left. The button stays Pressed while held, even with the mouse over B, and the
    // release there gives Normal, not Highlighted.
    const Step steps[] = {
        {[] { bv::Input::InjectMousePosition(kA); }, bv::SelectionState::Highlighted},
        {[] { bv::Input::InjectMouseButton(0, true); }, bv::SelectionState::Pressed},
        {[] { bv::Input::InjectMousePosition(kB); }, bv::SelectionState::Pressed},  // held, dragged off
        {[] { bv::Input::InjectMouseButton(0, false); }, bv::SelectionState::Normal},
    };
    for (const Step& s : steps) {
        s.act();
        Frames(1);
        EXPECT_EQ(button->currentSelectionState(), s.state);
        EXPECT_EQ(a->tint, button->colors.For(s.state));
    }
    EXPECT_EQ(clicks, 1);  // released off the button
    button->onClick.RemoveListener(this);
}

}  // namespace
