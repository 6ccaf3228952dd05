// The on-screen controls: buttons hold the game's keys, the stick holds the arrows, and the
// TouchScreenControls screen fits phone and desktop screens.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ControlBindings.h"
#include "game/InputManager.h"
#include "ui/KeyHint.h"
#include "ui/UIButton.h"
#include "ui/UIJoystick.h"

namespace {

using Brawlvane::INPUTACTION;
using Brawlvane::InputManager;
using bv::KeyCode;
using bv::PointerAction;
using bv::TouchControls;

// Puts a canvas and an InputManager on a small screen and lets the tests inject pointers at it.
// Input runs from pointer to control, to a key in TouchControls, to the manager's keyboard poll
// and out through its static events; the two vectors record what arrives at that end.
class UIControlsTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui = &bv::EventSystem::Ensure();
        // Tests press at the same numbers they place squares with, so one canvas unit has to equal
        // one screen pixel.
        ui->SetScreenSize(800, 600);
        canvas = bv::SceneObject::Create("Canvas");
        canvas->AddComponent<bv::RectTransform>();
        canvas->AddComponent<bv::Canvas>();
        manager = bv::SceneObject::Create("InputManager")->AddComponent<InputManager>();
        // The poll turns keys held by on-screen controls into moves and actions. Without it, the Z
        // button below would send DEFEND but no PUNCH.
        manager->UseKeyboardInput = true;
        // The events are static and the callbacks capture this fixture, so `this` is also the key
        // TearDown removes them by.
        InputManager::onInputEvent.Add(this, [this](bv::Vector2 d) { moves.push_back(d); });
        InputManager::onCombatInputEvent.Add(this, [this](INPUTACTION a) { actions.push_back(a); });
        Frames(1);
    }
    // Unsubscribes first: a callback left in the static events would write into the vectors of a
    // destroyed fixture.
    void TearDown() override {
        InputManager::onInputEvent.Remove(this);
        InputManager::onCombatInputEvent.Remove(this);
        EngineTest::TearDown();
    }
    /// A centred square of the given size at (x, y) of the canvas.
    bv::RectTransform* Square(const char* name, bv::SceneObject* parent, bv::Vector2 at, float size) {
        auto* o = bv::SceneObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        auto* rt = o->AddComponent<bv::RectTransform>();
        // With both anchors on the parent's lower left corner, the position counts from that
        // corner and sizeDelta is the full size. A square of 100 at (600, 100) covers 550 to 650
        // across and 50 to 150 up, so a touch at (620, 120) hits it too.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = {size, size};
        // The image gives the pointer something to hit.
        o->AddComponent<bv::Image>();
        return rt;
    }

    bv::EventSystem* ui = nullptr;
    bv::SceneObject* canvas = nullptr;
    InputManager* manager = nullptr;
    // Grows with each move event; tests read the last entry, the direction now in force.
    std::vector<bv::Vector2> moves;
    std::vector<INPUTACTION> actions;
};

TEST_F(UIControlsTest, ButtonHoldsItsKeyWhilePressedAndSendsItsActions) {
    bv::RectTransform* rect = Square("Punch", canvas, {600, 100}, 100);
    auto* button = rect->gameObject()->AddComponent<Brawlvane::UIButton>();
    button->key = KeyCode::Z;
    button->actionDown = INPUTACTION::DEFEND;  // straight to the subscribers, besides the key
    Frames(1);
    // Drops whatever arrived during set-up, since the list is compared whole below.
    actions.clear();

    ui->InjectPointer(1, PointerAction::Down, {600, 100});
    Frames(2);  // pressed in the first; the key reads held from the next
    EXPECT_TRUE(button->pressed);
    EXPECT_TRUE(TouchControls::GetKey(KeyCode::Z));
    // DEFEND comes first because the press sends it directly; PUNCH has to wait until the poll
    // sees Z held.
    EXPECT_EQ(actions, (std::vector<INPUTACTION>{INPUTACTION::DEFEND, INPUTACTION::PUNCH}));
    Frames(10);  // held: one press edge only
    EXPECT_EQ(actions.size(), 2u);

    // A second finger on the same button; the key stays held until the last one lifts.
    ui->InjectPointer(2, PointerAction::Down, {620, 120});
    // Finger 1 lifts while finger 2 is still down, so this release must not free the key.
    ui->InjectPointer(1, PointerAction::Up, {600, 100});
    Frames(2);
    EXPECT_TRUE(TouchControls::GetKey(KeyCode::Z));
    ui->InjectPointer(2, PointerAction::Up, {620, 120});
    Frames(2);
    EXPECT_FALSE(button->pressed);
    EXPECT_FALSE(TouchControls::GetKey(KeyCode::Z));

    // Hidden while held: the key is let go although no release arrives.
    ui->InjectPointer(3, PointerAction::Down, {600, 100});
    Frames(2);
    ASSERT_TRUE(TouchControls::GetKey(KeyCode::Z));
    // Pointer 3 is still down here, so the button has to let go of its key because it is hidden.
    rect->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_FALSE(TouchControls::GetKey(KeyCode::Z));
    EXPECT_FALSE(button->pressed);
}

TEST_F(UIControlsTest, EveryFrameButtonMirrorsItsPressIntoTheGuard) {
    manager->UseKeyboardInput = false;  // the poll would overwrite the flag
    auto* button =
        Square("Guard", canvas, {600, 100}, 100)->gameObject()->AddComponent<Brawlvane::UIButton>();
    // Neither key nor actionDown is set, so the guard flag can follow the press only through this
    // per-frame update.
    button->updateEveryFrame = true;
    ui->InjectPointer(1, PointerAction::Down, {600, 100});
    Frames(2);
    EXPECT_TRUE(InputManager::defendKeyDown);
    ui->InjectPointer(1, PointerAction::Up, {600, 100});
    Frames(2);
    EXPECT_FALSE(InputManager::defendKeyDown);
}

TEST_F(UIControlsTest, StickHoldsTheArrowsOfItsDirectionAndSpringsBack) {
    bv::RectTransform* base = Square("Stick", canvas, {150, 150}, 200);
    bv::RectTransform* knob = Square("Knob", base->gameObject(), {0, 0}, 60);
    // Square anchored the knob to the base's corner. Anchored to the centre instead, its
    // anchoredPosition is the offset from rest and compares directly with the pointer offsets
    // below.
    knob->anchorMin = knob->anchorMax = {0.5f, 0.5f};
    // The knob lies over the middle of the base and would otherwise catch the press meant for the
    // stick.
    knob->GetComponent<bv::Image>()->raycastTarget = false;
    auto* stick = base->gameObject()->AddComponent<Brawlvane::UIJoystick>();
    stick->handle = knob;
    stick->parentRect = base;
    Frames(1);
    ASSERT_EQ(stick->inputmanager.get(), manager);  // found on enable

    struct Case {
        bv::Vector2 offset;  // from the stick's centre, in pixels
        std::vector<KeyCode> held;
        bv::Vector2 move;
    };
    const Case cases[] = {
        {{100, 0}, {KeyCode::RightArrow}, {1, 0}},  // past the rim: the knob stops at the radius
        {{-30, 30}, {KeyCode::LeftArrow, KeyCode::UpArrow}, {-1, 1}},
        {{10, -35}, {KeyCode::DownArrow}, {0, -1}},  // mostly down: one key
        {{5, 3}, {}, {0, 0}},                        // inside the dead zone
    };
    ui->InjectPointer(1, PointerAction::Down, {150, 150});
    for (const Case& c : cases) {
        // The finger stays down through all cases. Each ends on its exact offset after a stop half
        // a pixel to the right, so the knob must follow the latest move: (5, 3) at the end, not
        // (5.5, 3).
        ui->InjectPointer(1, PointerAction::Move, bv::Vector2(150, 150) + c.offset + bv::Vector2(0.5f, 0));
        ui->InjectPointer(1, PointerAction::Move, bv::Vector2(150, 150) + c.offset);
        Frames(2);
        SCOPED_TRACE(c.offset.ToString());
        // The small allowance covers float rounding when the knob is held at the radius.
        EXPECT_LE(knob->anchoredPosition.magnitude(), stick->radius + 1e-3f);
        // All four arrows are checked, so one left over from the previous case fails: going from
        // the first to the second, Right must drop as Left and Up come on.
        for (KeyCode k : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow})
            EXPECT_EQ(TouchControls::GetKey(k), std::find(c.held.begin(), c.held.end(), k) != c.held.end())
                << bv::EnumName(k);
        // A diagonal arrives as (-1, 1), not scaled to length one.
        EXPECT_EQ(moves.back(), c.move);  // through the keyboard poll, as keys would
    }
    // The dead zone holds back the keys, not the knob, which still follows the finger.
    EXPECT_EQ(knob->anchoredPosition, bv::Vector2(5, 3));
    EXPECT_EQ(stick->Coordinates(), bv::Vector2(5, 3) / stick->radius);

    // Same finger, no new press: 100 pixels right again, which the radius limits to exactly (1,
    // 0).
    ui->InjectPointer(1, PointerAction::Move, {250, 150});
    Frames(2);
    EXPECT_EQ(stick->Coordinates(), bv::Vector2(1, 0));
    EXPECT_EQ(manager->dir, bv::Vector2(1, 0));  // the poll's, from the held key
    ui->InjectPointer(1, PointerAction::Up, {250, 150});
    Frames(2);
    EXPECT_TRUE(stick->returnToStartPos);
    EXPECT_FALSE(TouchControls::GetKey(KeyCode::RightArrow));
    // Already well on its way back two frames after the release; the longer wait below lets it
    // settle.
    EXPECT_LT(knob->anchoredPosition.x, 40.0f);
    Frames(60);
    EXPECT_LT(knob->anchoredPosition.magnitude(), 0.01f);
    EXPECT_EQ(manager->dir, bv::Vector2(0, 0));
}

TEST_F(UIControlsTest, TouchScreenControlsFitPhoneAndDesktopScreens) {
    bv::Resources::SetAssetRoot(BV_DEFAULT_ASSET_DIR);
    bv::Template t = bv::Resources::LoadTemplate("TouchScreenControls");
    ASSERT_TRUE(t);
    bv::SceneObject* controls = bv::Instantiate(t);
    Frames(1);
    const char* names[] = {"Joystick", "Punch", "Kick", "Jump", "Defend", "Power"};
    const std::pair<KeyCode, const char*> keys[] = {{KeyCode::Z, "Punch"},
                                                    {KeyCode::X, "Kick"},
                                                    {KeyCode::Space, "Jump"},
                                                    {KeyCode::C, "Defend"},
                                                    {KeyCode::F, "Power"}};
    // Shapes of 16:9, 20:9 and 16:10.
    for (bv::Vector2 screen : {bv::Vector2(1280, 720), bv::Vector2(2400, 1080), bv::Vector2(1920, 1200)}) {
        SCOPED_TRACE(screen.ToString());
        // No frame runs before the rectangles are read, so screenRect has to reflect the new size
        // at once.
        ui->SetScreenSize(screen.x, screen.y);
        std::vector<bv::Rect> rects;
        for (const char* n : names) {
            const bv::Rect r =
                controls->transform()->Find(n)->gameObject()->GetComponent<bv::RectTransform>()->screenRect();
            EXPECT_GE(r.xMin(), 0.0f) << n;
            EXPECT_GE(r.yMin(), 0.0f) << n;
            EXPECT_LE(r.xMax(), screen.x) << n;
            // At 1280x720 a control must end at or below 432 and be at least 108 high; at
            // 2400x1080 the limits are 648 and 162.
            EXPECT_LE(r.yMax(), screen.y * 0.6f) << n;   // the upper part stays free for the fight
            EXPECT_GE(r.height, screen.y * 0.15f) << n;  // big enough for a thumb
            // Compares with the controls already measured, so each pair is tested once and none
            // against itself. Edges that merely touch pass.
            for (const bv::Rect& o : rects)
                EXPECT_FALSE(r.xMin() < o.xMax() && o.xMin() < r.xMax() && r.yMin() < o.yMax() &&
                             o.yMin() < r.yMax())
                    << n << " overlaps another control";
            rects.push_back(r);
        }
        // Each button holds the key its keyboard twin is.
        for (const auto& [key, n] : keys) {
            bv::SceneObject* b = controls->transform()->Find(n)->gameObject();
            ui->InjectPointer(9, PointerAction::Down, bv::EventSystem::ScreenCenterOf(b));
            Frames(2);
            EXPECT_TRUE(TouchControls::GetKey(key)) << n;
            ui->InjectPointer(9, PointerAction::Up, bv::EventSystem::ScreenCenterOf(b));
            // Lets the key go before pointer 9 is used on the next button.
            Frames(2);
            EXPECT_FALSE(TouchControls::GetKey(key)) << n;
        }
    }
}

// The hint keeps its caption between changes, so it must notice each kind of change on its own.
TEST_F(UIControlsTest, KeyHintFollowsRebindingsAndPadsAsTheyHappen) {
    using Brawlvane::ControlAction;
    using Brawlvane::ControlBindings;
    using Brawlvane::ControlDevice;
    auto* input = bv::InputSystem::Current();
    // The engine takes ownership; `input` is just a borrowed pointer.
    if (!input) input = engine->AddSystem(std::make_unique<bv::InputSystem>());
    auto* punch = Square("Punch", canvas, {0, 0}, 10)->gameObject()->AddComponent<bv::Text>();
    // The hint writes its caption into the Text on the same object.
    punch->gameObject()->AddComponent<Brawlvane::KeyHint>()->action = ControlAction::Punch;
    auto* move = Square("Move", canvas, {0, 0}, 10)->gameObject()->AddComponent<bv::Text>();
    move->gameObject()->AddComponent<Brawlvane::KeyHint>()->movement = true;
    Frames(1);
    EXPECT_EQ(punch->text, "Z");
    EXPECT_EQ(move->text, "Arrows");

    ASSERT_TRUE(ControlBindings::Rebind(ControlAction::Punch, ControlDevice::Keyboard, KeyCode::V).ok);
    Frames(1);
    EXPECT_EQ(punch->text, "V");

    // A connected pad takes over both captions, even though Punch was just rebound on the
    // keyboard.
    input->ConnectPad(7, "pad");
    Frames(1);
    EXPECT_EQ(punch->text, "X");
    EXPECT_EQ(move->text, "D-pad");

    input->DisconnectPad(7);
    // Removing the pad alone would bring back V; the reset makes it Z again. Bindings are reached
    // through static calls, not the fixture, so this also undoes the test's own change.
    ControlBindings::ResetToDefaults();
    Frames(1);
    EXPECT_EQ(punch->text, "Z");
    EXPECT_EQ(move->text, "Arrows");
}

}  // namespace
