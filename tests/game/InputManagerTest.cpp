// The keyboard poll: movement vector every frame, combat actions on presses in a fixed order, the guard flag.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/InputManager.h"

namespace {

using Brawlvane::INPUTACTION;
using Brawlvane::InputManager;
using bv::InputSource;
using bv::KeyCode;

// Feeds key, on-screen and pad input to a real InputSystem and checks what InputManager makes of
// it in each frame. The fixture listens to the two static events and records them in moves and
// actions; the guard is read from the static flag instead. A test sets up a manager with Make,
// queues input, runs a frame for the poll to see it, and compares the records. Make runs the first
// frame itself and empties both records, so what a test finds there comes from its own frames.
class InputManagerTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The engine takes ownership of the system; input is a borrowed pointer for queueing
        // events and is good for as long as the engine lives.
        input = engine->AddSystem(std::make_unique<bv::InputSystem>());
        InputManager::onInputEvent.Add(this, [this](bv::Vector2 d) { moves.push_back(d); });
        InputManager::onCombatInputEvent.Add(this, [this](INPUTACTION a) { actions.push_back(a); });
    }
    // The events are static and outlive the fixture, while the listeners capture this. They have
    // to go before the fixture does, or the next test's input would call into a destroyed object.
    // The same this that was passed to Add serves as the key.
    void TearDown() override {
        InputManager::onInputEvent.Remove(this);
        InputManager::onCombatInputEvent.Remove(this);
        EngineTest::TearDown();
    }
    // Returns a manager that has had its first frame. The switches are set before that frame, and
    // the movement event it raises is cleared away, so that a test can count events from zero.
    InputManager* Make(bool keyboard = true, bool joypad = false) {
        auto* m = bv::SceneObject::Create("InputManager")->AddComponent<InputManager>();
        m->UseKeyboardInput = keyboard;
        m->UseJoypadInput = joypad;
        engine->Frame();  // Start
        moves.clear();
        actions.clear();
        return m;
    }
    // Queues the changes without running a frame; they have no effect on the manager until the
    // test runs one.
    void Keys(std::initializer_list<KeyCode> keys, bool down) {
        for (KeyCode k : keys) input->QueueKey(k, InputSource::Keyboard, down);
    }

    bv::InputSystem* input = nullptr;
    std::vector<bv::Vector2> moves;
    std::vector<INPUTACTION> actions;
};

// Opposite keys do not cancel out: right wins over left and down wins over up, so all four arrows
// together give (1, -1). Diagonals keep both full components and are therefore longer than 1.
TEST_F(InputManagerTest, MovementVectorFromHeldKeys) {
    struct Case {
        std::set<KeyCode> held;
        bv::Vector2 dir;
    };
    const std::vector<Case> cases = {
        {{}, {0, 0}},
        {{KeyCode::LeftArrow}, {-1, 0}},
        {{KeyCode::RightArrow}, {1, 0}},
        {{KeyCode::LeftArrow, KeyCode::RightArrow}, {1, 0}},
        {{KeyCode::UpArrow}, {0, 1}},
        {{KeyCode::DownArrow}, {0, -1}},
        {{KeyCode::UpArrow, KeyCode::DownArrow}, {0, -1}},
        {{KeyCode::RightArrow, KeyCode::UpArrow}, {1, 1}},  // not normalised
        {{KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow}, {1, -1}},
    };
    auto* m = Make();
    for (const auto& c : cases) {
        for (KeyCode k : c.held) input->QueueKey(k, InputSource::Keyboard, true);
        engine->Frame();
        // These releases are handled in the next case's frame, ahead of that case's presses. Right
        // is held in the second and third arrow cases, for example, so one frame sees it go up and
        // down again and must end with it held. Queued the other way round, the release would win.
        for (KeyCode k : c.held) input->QueueKey(k, InputSource::Keyboard, false);
        ASSERT_EQ(moves.size(), 1u) << "one event per frame";
        EXPECT_EQ(moves[0].x, c.dir.x);
        EXPECT_EQ(moves[0].y, c.dir.y);
        // The component keeps the same vector that it sent with the event.
        EXPECT_EQ(m->dir.x, c.dir.x);
        EXPECT_EQ(m->dir.y, c.dir.y);
        moves.clear();
    }
}

// No key means a zero vector each frame, not silence, so a listener learns of a stop without a
// separate event.
TEST_F(InputManagerTest, IdleFramesStillRaiseZeroMovement) {
    Make();
    engine->Run(3);
    ASSERT_EQ(moves.size(), 3u);
    for (const auto& d : moves) EXPECT_EQ(d.sqrMagnitude(), 0.0f);
}

// The order of the actions is that of the poll, not of the fingers: punch, power skill, kick,
// jump. X pressed before Z still gives PUNCH and then KICK.
TEST_F(InputManagerTest, PressesRaiseActionsInFixedOrderOncePerPress) {
    struct Case {
        std::vector<KeyCode> pressed;  // in the order the keys went down
        std::vector<INPUTACTION> expect;
    };
    const std::vector<Case> cases = {
        {{KeyCode::X, KeyCode::Z}, {INPUTACTION::PUNCH, INPUTACTION::KICK}},
        {{KeyCode::Z, KeyCode::F}, {INPUTACTION::PUNCH, INPUTACTION::POWERSKILL}},
        {{KeyCode::Space, KeyCode::X, KeyCode::F, KeyCode::Z},
         {INPUTACTION::PUNCH, INPUTACTION::POWERSKILL, INPUTACTION::KICK, INPUTACTION::JUMP}},
        {{KeyCode::C}, {}},  // the guard is a held state, not an action
    };
    Make();
    for (const auto& c : cases) {
        for (KeyCode k : c.pressed) input->QueueKey(k, InputSource::Keyboard, true);
        engine->Frame();
        EXPECT_EQ(actions, c.expect);
        actions.clear();
        engine->Run(2);  // still held: no repeats
        EXPECT_TRUE(actions.empty());
        // Letting go raises nothing, and it is needed between cases: a key still held from the
        // last one, such as Z, would not count as a new press.
        for (KeyCode k : c.pressed) input->QueueKey(k, InputSource::Keyboard, false);
        engine->Frame();
        EXPECT_TRUE(actions.empty());
    }
}

// With keyboard input on, the state of the C key is written over the flag in each frame, in both
// directions. A stored true falls back to false while C is up, and a stored false turns true again
// while C is held.
TEST_F(InputManagerTest, GuardFollowsTheDefendKeyEveryFrame) {
    Make();
    InputManager::OnDefendButtonPress(true);
    engine->Frame();
    EXPECT_FALSE(InputManager::isDefendKeyDown()) << "the poll overwrites what a control stored";

    Keys({KeyCode::C}, true);
    engine->Frame();
    EXPECT_TRUE(InputManager::defendKeyDown);
    InputManager::OnDefendButtonPress(false);
    engine->Frame();
    EXPECT_TRUE(InputManager::defendKeyDown);
    Keys({KeyCode::C}, false);
    engine->Frame();
    EXPECT_FALSE(InputManager::defendKeyDown);
}

// With the keyboard switched off even the zero movement of an idle frame is missing, and the guard
// flag is not written, so the value stored by a control survives both frames.
TEST_F(InputManagerTest, WithoutKeyboardInputNothingIsRaised) {
    Make(false);
    InputManager::OnDefendButtonPress(true);
    Keys({KeyCode::Z, KeyCode::RightArrow, KeyCode::C}, true);
    engine->Run(2);
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(InputManager::defendKeyDown) << "left as the control stored it";
}

TEST_F(InputManagerTest, OnScreenControlsDriveTheSamePoll) {
    Make();
    bv::TouchControls::PressVirtualKey(KeyCode::Z);
    // The key is up again by the time of the poll, so the punch has to come from the recorded
    // press and not from the held state. The arrow and C stay down and are read as held.
    bv::TouchControls::ReleaseVirtualKey(KeyCode::Z);  // a quick tap inside one frame
    bv::TouchControls::PressVirtualKey(KeyCode::RightArrow);
    bv::TouchControls::PressVirtualKey(KeyCode::C);
    engine->Frame();
    EXPECT_EQ(actions, std::vector<INPUTACTION>{INPUTACTION::PUNCH});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].x, 1.0f);
    EXPECT_TRUE(InputManager::defendKeyDown);
}

// Follows a pad through three stages: held controls acting as game keys, a repeated press within
// one frame, and the pad going away while the keyboard is in use. The 9 is just the number by
// which these calls name the pad.
TEST_F(InputManagerTest, PadPressesTheGameKeysAndUnpluggingLeavesTheKeyboard) {
    Make(true, true);
    input->ConnectPad(9, "pad");
    input->SetPadButton(9, bv::PadButton::West, true);   // punch
    input->SetPadButton(9, bv::PadButton::South, true);  // jump
    input->SetPadButton(9, bv::PadButton::East, true);   // guard
    input->SetPadAxis(9, bv::PadAxis::LeftX, -1.0f);     // stick left
    engine->Frame();
    EXPECT_EQ(actions, (std::vector<INPUTACTION>{INPUTACTION::PUNCH, INPUTACTION::JUMP}));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].x, -1.0f);
    EXPECT_TRUE(InputManager::defendKeyDown);

    actions.clear();
    moves.clear();
    // Up and down between two frames leaves the button held as before, yet it must count as a new
    // press. South is also still held from the first stage but was not pressed again, so no second
    // JUMP follows.
    input->SetPadButton(9, bv::PadButton::West, false);
    input->SetPadButton(9, bv::PadButton::West, true);  // a second press is a second punch
    input->SetPadButton(9, bv::PadButton::LeftShoulder, true);
    engine->Frame();
    EXPECT_EQ(actions, (std::vector<INPUTACTION>{INPUTACTION::PUNCH, INPUTACTION::POWERSKILL}));

    // Unplugged while the keyboard holds up: the pad's keys let go, the keyboard carries on.
    Keys({KeyCode::UpArrow}, true);
    // Run while the pad is still connected, so that stick and keyboard are both held at the moment
    // of unplugging.
    engine->Frame();
    input->DisconnectPad(9);
    actions.clear();
    moves.clear();
    engine->Frame();
    ASSERT_EQ(moves.size(), 1u);
    // The stick's -1 is gone and the keyboard's up remains. Without the release on disconnect the
    // hero would keep walking left with the guard raised.
    EXPECT_EQ(moves[0].x, 0.0f);
    EXPECT_EQ(moves[0].y, 1.0f);
    EXPECT_FALSE(InputManager::defendKeyDown);
    Keys({KeyCode::X}, true);
    engine->Frame();
    EXPECT_EQ(actions, std::vector<INPUTACTION>{INPUTACTION::KICK});
}

// The keyboard poll is on here, so a West button passed on as the punch key would show up as a
// PUNCH.
TEST_F(InputManagerTest, PadDoesNothingWithoutJoypadInput) {
    Make(true, false);
    input->ConnectPad(4, "pad");
    input->SetPadButton(4, bv::PadButton::West, true);
    engine->Frame();
    EXPECT_TRUE(actions.empty());
}

// The pad works by holding down virtual keys, here C for the East button. A disabled manager must
// let go of them, or the key would stay down with nobody left to release it.
TEST_F(InputManagerTest, DisabledManagerReleasesThePad) {
    auto* m = Make(true, true);
    input->ConnectPad(4, "pad");
    input->SetPadButton(4, bv::PadButton::East, true);
    engine->Frame();
    ASSERT_TRUE(bv::TouchControls::GetKey(KeyCode::C));
    m->SetEnabled(false);
    engine->Frame();
    EXPECT_FALSE(bv::TouchControls::GetKey(KeyCode::C));
    // East has been held all along and no new button event is sent, so enabling has to press C
    // again from the button's present state.
    m->SetEnabled(true);
    engine->Frame();
    EXPECT_TRUE(bv::TouchControls::GetKey(KeyCode::C));
}

// The scene has no UI manager, so the reference stays empty and both toggles must cope with that.
// Make is not used because the touch switch has to be set before the first frame. The punch at the
// end shows that the keyboard poll still works.
TEST_F(InputManagerTest, WithoutUIManagerTheTouchScreenToggleDoesNothing) {
    auto* obj = bv::SceneObject::Create("InputManager");
    auto* m = obj->AddComponent<InputManager>();
    m->UseKeyboardInput = true;
    m->UseTouchScreenInput = true;
    engine->Frame();
    EXPECT_FALSE(m->_UIManager);
    EXPECT_FALSE(m->TouchScreenActive);
    m->EnableDisableTouchScrn(true);
    m->EnableDisableTouchScrn(false);
    EXPECT_FALSE(m->TouchScreenActive);
    Keys({KeyCode::Z}, true);
    actions.clear();
    engine->Frame();
    EXPECT_EQ(actions, std::vector<INPUTACTION>{INPUTACTION::PUNCH});
}

}  // namespace

namespace {

// Checks the settings stored in the template, where the other tests set theirs in code: keyboard
// input on and Z as the punch key. The asset root has to be set before the template is loaded.
TEST_F(InputManagerTest, TemplateFromResourcesPollsTheKeyboard) {
    bv::Resources::SetAssetRoot(BV_DEFAULT_ASSET_DIR);
    bv::Template t = bv::Resources::LoadTemplate("InputManager");
    ASSERT_TRUE(t);
    auto* m = bv::Instantiate(t)->GetComponent<InputManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->UseKeyboardInput);
    EXPECT_EQ(m->PunchKey, KeyCode::Z);
    // Gives the new copy its first frame before the key goes down, as Make does for the others.
    engine->Frame();
    actions.clear();
    Keys({KeyCode::Z}, true);
    engine->Frame();
    EXPECT_EQ(actions, std::vector<INPUTACTION>{INPUTACTION::PUNCH});
}

}  // namespace
