// Key edges across frames, sources answering alike, scripts and replays, pads coming and going.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"

namespace {

using bv::InputSource;
using bv::KeyCode;

// Feeds key, pad, touch and script input to an InputSystem and checks what the bv::Input and
// bv::TouchControls queries report afterwards. Changes are queued first, take effect in
// engine->Frame(), and are then read back, so the tests follow the pattern of queue, frame, read.
// KeyRead bundles the held state and the two edges of a key, so that one comparison covers all
// three. Edges last for a single frame, which makes the number of frames between a change and its
// check part of what is tested.
struct KeyRead {
    bool held, down, up;
    bool operator==(const KeyRead&) const = default;
};

KeyRead Read(KeyCode k) { return {bv::Input::GetKey(k), bv::Input::GetKeyDown(k), bv::Input::GetKeyUp(k)}; }

// Lets GoogleTest print the three flags by name when a comparison fails. It has to stay in the
// same namespace as KeyRead to be found.
std::ostream& operator<<(std::ostream& os, const KeyRead& r) {
    return os << "{held " << r.held << ", down " << r.down << ", up " << r.up << "}";
}

class InputSystemTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The engine takes over the unique_ptr; the fixture keeps only a plain pointer, usable as
        // long as that engine exists. The base set-up must come first because it provides the
        // engine.
        input = engine->AddSystem(std::make_unique<bv::InputSystem>());
    }
    bv::InputSystem* input = nullptr;
};

// A source's changes for one frame: "+" presses, "-" releases, in order.
struct FrameStep {
    // An empty string means a frame in which this source changes nothing.
    std::string changes;
    KeyRead expect;
};

TEST_F(InputSystemTest, EdgesAcrossFramesForEverySource) {
    // The steps build on each other: each starts from the key state the one before left behind, so
    // their order matters.
    const std::vector<FrameStep> steps = {
        {"", {false, false, false}},  {"+", {true, true, false}},
        {"", {true, false, false}},  // held: the press edge lasts one frame
        {"-", {false, false, true}},  {"", {false, false, false}},
        {"+-", {false, true, true}},   // a tap inside one frame keeps both edges
        {"-", {false, false, false}},  // releasing what is not held is no edge
        {"++", {true, true, false}},
    };
    for (InputSource source : {InputSource::Keyboard, InputSource::Virtual, InputSource::Injected}) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            for (char c : steps[i].changes) input->QueueKey(KeyCode::Z, source, c == '+');
            engine->Frame();
            EXPECT_EQ(Read(KeyCode::Z), steps[i].expect)
                << "source " << static_cast<int>(source) << " step " << i;
        }
        // The last step leaves the key pressed. Letting go and running a frame uses up the release
        // edge, so the next source starts from rest.
        input->QueueReleaseAll(source);
        engine->Frame();
    }
}

TEST_F(InputSystemTest, TouchControlsAnswerForPhysicalAndVirtualKeysAlike) {
    struct Case {
        const char* name;
        std::function<void()> press, release;
    };
    // Three routes to one key: the keyboard queue, the on-screen controls and injection. The same
    // checks run for each.
    const std::vector<Case> cases = {
        {"keyboard", [&] { input->QueueKey(KeyCode::RightArrow, InputSource::Keyboard, true); },
         [&] { input->QueueKey(KeyCode::RightArrow, InputSource::Keyboard, false); }},
        {"on-screen", [] { bv::TouchControls::PressVirtualKey(KeyCode::RightArrow); },
         [] { bv::TouchControls::ReleaseVirtualKey(KeyCode::RightArrow); }},
        {"injected", [] { bv::Input::InjectKeyDown(KeyCode::RightArrow); },
         [] { bv::Input::InjectKeyUp(KeyCode::RightArrow); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.press();
        engine->Frame();
        EXPECT_TRUE(bv::TouchControls::GetKey(KeyCode::RightArrow));
        EXPECT_TRUE(bv::TouchControls::GetKeyDown(KeyCode::RightArrow));
        // The arrow key alone drives the axis to its full value; the raw reading does not ramp.
        EXPECT_EQ(bv::Input::GetAxisRaw("Horizontal"), 1.0f);
        // A second frame without changes: the key stays down but its press edge must be gone.
        engine->Frame();
        EXPECT_FALSE(bv::TouchControls::GetKeyDown(KeyCode::RightArrow));
        c.release();
        // This frame also brings the key and axis back to rest, which the next case relies on.
        engine->Frame();
        EXPECT_FALSE(bv::TouchControls::GetKey(KeyCode::RightArrow));
        EXPECT_TRUE(bv::TouchControls::GetKeyUp(KeyCode::RightArrow));
        EXPECT_EQ(bv::Input::GetAxisRaw("Horizontal"), 0.0f);
    }
}

TEST_F(InputSystemTest, KeyHeldBySeveralSourcesIsReleasedByTheLastOne) {
    // Two on-screen controls on one key, plus the keyboard.
    bv::TouchControls::PressVirtualKey(KeyCode::C);
    // Presses from on-screen controls are counted, so this second one needs a release of its own.
    bv::TouchControls::PressVirtualKey(KeyCode::C);
    input->QueueKey(KeyCode::C, InputSource::Keyboard, true);
    engine->Frame();
    EXPECT_EQ(Read(KeyCode::C), (KeyRead{true, true, false}));

    // Of three holds, the keyboard's and one on-screen hold end here. One remains, so the key
    // stays down and shows no release edge.
    input->QueueKey(KeyCode::C, InputSource::Keyboard, false);
    bv::TouchControls::ReleaseVirtualKey(KeyCode::C);
    engine->Frame();
    EXPECT_EQ(Read(KeyCode::C), (KeyRead{true, false, false}));

    bv::TouchControls::ReleaseVirtualKey(KeyCode::C);
    engine->Frame();
    EXPECT_EQ(Read(KeyCode::C), (KeyRead{false, false, true}));
}

TEST_F(InputSystemTest, KeyAxisRampsWhileSticksAndSetValuesAreDirect) {
    bv::Input::InjectKeyDown(KeyCode::RightArrow);
    engine->Frame();
    EXPECT_EQ(bv::Input::GetAxisRaw("Horizontal"), 1.0f);
    // The smoothed axis moves by the sensitivity times the frame time, here one frame of 1/60 s,
    // while the raw axis is already at 1.
    EXPECT_NEAR(bv::Input::GetAxis("Horizontal"), bv::InputSystem::kAxisSensitivity / 60.0f, 1e-5f);
    // Half a second is enough to reach the end of the ramp, and the value stops at exactly 1.
    engine->Run(30);
    EXPECT_EQ(bv::Input::GetAxis("Horizontal"), 1.0f);

    // Reversing starts from rest instead of sliding through the old direction.
    bv::Input::InjectKeyUp(KeyCode::RightArrow);
    bv::Input::InjectKeyDown(KeyCode::LeftArrow);
    engine->Frame();
    // Sliding down from the old value would give 1 minus one frame's worth; starting from zero
    // gives just the small negative step.
    EXPECT_NEAR(bv::Input::GetAxis("Horizontal"), -bv::InputSystem::kAxisSensitivity / 60.0f, 1e-5f);

    bv::TouchControls::SetVirtualAxis("Vertical", 0.4f);
    engine->Frame();
    // A value set directly skips the ramp, so the smoothed and raw readings agree after one frame.
    EXPECT_FLOAT_EQ(bv::Input::GetAxis("Vertical"), 0.4f);
    EXPECT_FLOAT_EQ(bv::Input::GetAxisRaw("Vertical"), 0.4f);
}

TEST_F(InputSystemTest, UnknownAxisReadsZeroAndWarnsOnce) {
    // Capturing has to start before the first query, because the warning comes only once for a
    // name.
    bv::LogCapture log;
    engine->Frame();
    EXPECT_EQ(bv::Input::GetAxis("Sideways"), 0.0f);
    EXPECT_EQ(bv::Input::GetAxisRaw("Sideways"), 0.0f);
    EXPECT_EQ(log.Count("input axis 'Sideways' is not set up", bv::LogLevel::Warning), 1);
}

TEST_F(InputSystemTest, QueriesWithoutAnInputSystemReadNothing) {
    // A fresh engine with no input system: past this fixture's own set-up on purpose.
    bvtest::EngineTest::TearDown();  // NOLINT(bugprone-parent-virtual-call)
    // The new engine has no input system, and the fixture's input pointer belonged to the old one,
    // so the rest of this test uses only the static queries.
    bvtest::EngineTest::SetUp();     // NOLINT(bugprone-parent-virtual-call)
    engine->Frame();
    EXPECT_FALSE(bv::Input::GetKey(KeyCode::Z));
    EXPECT_EQ(bv::Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(bv::Input::touchCount(), 0);
    bv::Input::InjectKeyDown(KeyCode::Z);  // injection brings one up
    engine->Frame();
    EXPECT_TRUE(bv::Input::GetKeyDown(KeyCode::Z));
}

// ------------------------------------------------------------------------------------------------ scripts

TEST_F(InputSystemTest, ScriptDrivesKeysAtItsFrames) {
    bv::InputScript script;
    std::string error;
    // Lines need not be in frame order: the change for frame 1 stands last. Comments may follow a
    // change on its line, and an axis name may contain spaces, with the value as the last word.
    ASSERT_TRUE(
        bv::InputScript::Parse("# walk right, jump, tap punch\n"
                               "0 down RightArrow\n"
                               "2 tap Space\n"
                               "3 hold Z 2   # two frames\n"
                               "5 up RightArrow\n"
                               "1 axis Joypad Up-Down 0.5\n",
                               script, error))
        << error;
    // Script frames count from here, so the changes for frame 0 show in the very next frame.
    bv::Input::PlayScript(script);
    struct Expect {
        KeyRead right, space, z;
        float joyY;
    };
    // The tap at 2 is pressed in frame 2 and released in frame 3. The two-frame hold at 3 goes
    // down in 3, stays in 4 and releases in 5. The axis keeps its 0.5 from frame 1 on, since
    // nothing resets it.
    const std::vector<Expect> frames = {
        {{true, true, false}, {false, false, false}, {false, false, false}, 0.0f},
        {{true, false, false}, {false, false, false}, {false, false, false}, 0.5f},
        {{true, false, false}, {true, true, false}, {false, false, false}, 0.5f},
        {{true, false, false}, {false, false, true}, {true, true, false}, 0.5f},
        {{true, false, false}, {false, false, false}, {true, false, false}, 0.5f},
        {{false, false, true}, {false, false, false}, {false, false, true}, 0.5f},
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        engine->Frame();
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(Read(KeyCode::RightArrow), frames[f].right);
        EXPECT_EQ(Read(KeyCode::Space), frames[f].space);
        EXPECT_EQ(Read(KeyCode::Z), frames[f].z);
        EXPECT_FLOAT_EQ(bv::Input::GetAxisRaw("Joypad Up-Down"), frames[f].joyY);
    }
    // The last change belonged to frame 5, so playback is over after these six frames.
    EXPECT_FALSE(input->scriptPlaying());
}

TEST_F(InputSystemTest, MalformedScriptIsRefusedWithItsLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0 down Banana", "line 1: unknown key 'Banana'"},
        {"\n-1 down Z", "line 2:"},
        {"x down Z", "line 1:"},
        {"0 press Z", "line 1: unknown or malformed change 'press'"},
        {"0 hold Z 0", "line 1:"},
        {"0 axis Horizontal nan", "line 1:"},
        {"0 down Z extra", "line 1:"},
        {"scene Level1\n0 down Z\nseed 4", "line 3: header line 'seed' after the first change"},
    };
    for (const auto& [text, fragment] : cases) {
        bv::InputScript out;
        // Gives the target one event beforehand; a parser that wrote into it before failing would
        // change the count checked below.
        out.Down(7, KeyCode::A);
        std::string error;
        EXPECT_FALSE(bv::InputScript::Parse(text, out, error)) << text;
        EXPECT_NE(error.find(fragment), std::string::npos) << text << " -> " << error;
        EXPECT_EQ(out.events().size(), 1u) << "a refused script leaves the target alone";
    }
}

TEST_F(InputSystemTest, RecordingReplaysToTheSameKeyHistory) {
    // Turns eight frames into one string: held, down and up for three keys plus the raw axis. Two
    // runs can then be compared as a whole, frame for frame. The drive callback acts before the
    // frame, so its changes are visible in that frame's entry.
    auto history = [&](const std::function<void(int)>& drive) {
        std::string h;
        for (int f = 0; f < 8; ++f) {
            drive(f);
            engine->Frame();
            for (KeyCode k : {KeyCode::Z, KeyCode::X, KeyCode::JoystickButton0})
                h += std::to_string(bv::Input::GetKey(k)) + std::to_string(bv::Input::GetKeyDown(k)) +
                     std::to_string(bv::Input::GetKeyUp(k));
            h += std::to_string(bv::Input::GetAxisRaw("Horizontal")) + "|";
        }
        return h;
    };
    // Connected before recording starts and gone before the replay, so the replayed button has to
    // come from the script alone.
    input->ConnectPad(5, "pad");
    input->StartRecording();
    const std::string live = history([&](int f) {
        if (f == 1) input->QueueKey(KeyCode::Z, InputSource::Keyboard, true);
        if (f == 2) bv::TouchControls::PressVirtualKey(KeyCode::X);
        if (f == 3) input->SetPadButton(5, bv::PadButton::South, true);
        if (f == 4) bv::TouchControls::SetVirtualAxis("Horizontal", -0.5f);
        if (f == 5) {
            input->QueueKey(KeyCode::Z, InputSource::Keyboard, false);
            bv::TouchControls::ReleaseVirtualKey(KeyCode::X);
        }
        // The South button is still down here. Its release comes from the disconnect, not from a
        // button change, and the recording has to contain it for the histories to match.
        if (f == 6) input->DisconnectPad(5);
    });
    const bv::InputScript recorded = input->StopRecording();
    // The virtual axis still stands at -0.5 after the live run, whose first frames read 0.
    // Clearing it and running one frame gives the replay the same start.
    input->QueueReleaseAll(InputSource::Virtual);
    engine->Frame();

    bv::InputScript reparsed;
    std::string error;
    // Going through text and back means the written form is tested too, not just the recorded
    // events.
    ASSERT_TRUE(bv::InputScript::Parse(recorded.ToText(), reparsed, error)) << error;
    bv::Input::PlayScript(reparsed);
    EXPECT_EQ(history([](int) {}), live) << recorded.ToText();
}

// ------------------------------------------------------------------------------------------------ pads

TEST_F(InputSystemTest, PadButtonsAndStickReportTheirKeys) {
    input->ConnectPad(42, "test pad");
    input->SetPadButton(42, bv::PadButton::West, true);
    input->SetPadAxis(42, bv::PadAxis::LeftX, 0.6f);
    input->SetPadAxis(42, bv::PadAxis::LeftTrigger, 0.9f);
    engine->Frame();
    EXPECT_EQ(bv::Input::padCount(), 1);
    EXPECT_TRUE(bv::Input::GetKeyDown(KeyCode::JoystickButton2));
    EXPECT_TRUE(bv::Input::GetKey(KeyCode::JoystickRight));
    EXPECT_TRUE(bv::Input::GetKey(KeyCode::JoystickButton10));
    // With a linear rescale this fits a dead zone of 0.2: (0.6 - 0.2) / (1 - 0.2) = 0.5.
    EXPECT_NEAR(bv::Input::GetAxisRaw("Horizontal"), 0.5f, 1e-5f);  // past the dead zone, rescaled
    EXPECT_NEAR(bv::Input::GetAxisRaw("Joypad Left-Right"), 0.5f, 1e-5f);

    // Between the press and release thresholds the stick keeps its key, so it does not chatter.
    input->SetPadAxis(42, bv::PadAxis::LeftX, 0.45f);
    engine->Frame();
    EXPECT_TRUE(bv::Input::GetKey(KeyCode::JoystickRight));
    EXPECT_FALSE(bv::Input::GetKeyUp(KeyCode::JoystickRight));
    // Below the release threshold, so the key goes up at last.
    input->SetPadAxis(42, bv::PadAxis::LeftX, 0.1f);
    engine->Frame();
    EXPECT_TRUE(bv::Input::GetKeyUp(KeyCode::JoystickRight));
    EXPECT_EQ(bv::Input::GetAxisRaw("Horizontal"), 0.0f);  // inside the dead zone
}

TEST_F(InputSystemTest, UnpluggedPadLetsGoButKeyboardKeepsWorking) {
    input->ConnectPad(1, "pad");
    // The fixture's address serves as the owner under which the alias is registered. South reports
    // as JoystickButton0, so pressing it also holds Space.
    input->AddKeyAlias(this, KeyCode::JoystickButton0, KeyCode::Space);
    input->SetPadButton(1, bv::PadButton::South, true);
    input->SetPadButton(1, bv::PadButton::DpadLeft, true);
    // Space now has two holds, the pad's alias and the keyboard, and unplugging may take away only
    // the first.
    input->QueueKey(KeyCode::Space, InputSource::Keyboard, true);
    input->QueueKey(KeyCode::Z, InputSource::Keyboard, true);
    engine->Frame();
    ASSERT_TRUE(bv::Input::GetKey(KeyCode::JoystickButton0));

    input->DisconnectPad(1);
    input->SetPadButton(1, bv::PadButton::North, true);  // late events of the gone pad are ignored
    engine->Frame();
    EXPECT_EQ(bv::Input::padCount(), 0);
    EXPECT_EQ(Read(KeyCode::JoystickButton0), (KeyRead{false, false, true}));
    EXPECT_EQ(Read(KeyCode::JoystickLeft), (KeyRead{false, false, true}));
    EXPECT_FALSE(bv::Input::GetKey(KeyCode::JoystickButton3));
    EXPECT_EQ(Read(KeyCode::Space), (KeyRead{true, false, false})) << "the keyboard still holds it";
    EXPECT_EQ(Read(KeyCode::Z), (KeyRead{true, false, false}));

    input->QueueKey(KeyCode::X, InputSource::Keyboard, true);
    input->QueueKey(KeyCode::Z, InputSource::Keyboard, false);
    engine->Frame();
    EXPECT_EQ(Read(KeyCode::X), (KeyRead{true, true, false}));
    EXPECT_EQ(Read(KeyCode::Z), (KeyRead{false, false, true}));

    // Plugged back in, it takes the free slot again.
    input->ConnectPad(2, "pad again");
    input->SetPadButton(2, bv::PadButton::South, true);
    engine->Frame();
    ASSERT_EQ(input->pads().size(), 1u);
    // The pad has a new id, yet gets slot 0 and reports through the same joystick keys as before.
    EXPECT_EQ(input->pads()[0].slot, 0);
    EXPECT_TRUE(bv::Input::GetKeyDown(KeyCode::JoystickButton0));
}

TEST_F(InputSystemTest, AliasFollowsItsKeyAndLetsGoWhenRemoved) {
    // Two buttons lead to the same key, so Z should go up only when neither of them holds it.
    input->AddKeyAlias(this, KeyCode::JoystickButton2, KeyCode::Z);
    input->AddKeyAlias(this, KeyCode::JoystickButton4, KeyCode::Z);
    input->ConnectPad(3, "pad");
    input->SetPadButton(3, bv::PadButton::West, true);
    input->SetPadButton(3, bv::PadButton::LeftShoulder, true);
    engine->Frame();
    EXPECT_EQ(Read(KeyCode::Z), (KeyRead{true, true, false}));
    input->SetPadButton(3, bv::PadButton::West, false);
    engine->Frame();
    EXPECT_EQ(Read(KeyCode::Z), (KeyRead{true, false, false})) << "still held through the other button";
    // Removes both aliases of this owner at once. LeftShoulder is still pressed, so Z gets a
    // release edge while the button's own key stays down.
    input->RemoveKeyAliases(this);
    engine->Frame();
    EXPECT_EQ(Read(KeyCode::Z), (KeyRead{false, false, true}));
    EXPECT_TRUE(bv::Input::GetKey(KeyCode::JoystickButton4));
}

// ------------------------------------------------------------------------------------------------ touches

TEST_F(InputSystemTest, TouchGoesThroughItsPhasesAndIsGoneAfterEnding) {
    // Each step pairs an action done before the frame with the phases expected after it, in touch
    // index order. A finger without news reads as Stationary, and an ended one is listed for one
    // last frame before it disappears.
    const std::vector<std::pair<std::function<void()>, std::vector<bv::TouchPhase>>> steps = {
        {[] {
             bv::Input::InjectTouch(7, bv::TouchPhase::Began, {10, 20});
         },
         {bv::TouchPhase::Began}},
        {[] {}, {bv::TouchPhase::Stationary}},
        {[] {
             bv::Input::InjectTouch(7, bv::TouchPhase::Moved, {15, 20});
         },
         {bv::TouchPhase::Moved}},
        {[] {
             bv::Input::InjectTouch(8, bv::TouchPhase::Began, {90, 90});
         },
         {bv::TouchPhase::Stationary, bv::TouchPhase::Began}},
        {[] {
             bv::Input::InjectTouch(7, bv::TouchPhase::Ended, {15, 20});
         },
         {bv::TouchPhase::Ended, bv::TouchPhase::Stationary}},
        {[] {}, {bv::TouchPhase::Stationary}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].first();
        engine->Frame();
        std::vector<bv::TouchPhase> phases;
        for (int t = 0; t < bv::Input::touchCount(); ++t) phases.push_back(bv::Input::GetTouch(t).phase);
        EXPECT_EQ(phases, steps[i].second) << "step " << i;
    }
    // Finger 8 has moved up to index 0 now that finger 7 is gone. An index is no lasting identity;
    // the fingerId is.
    EXPECT_EQ(bv::Input::GetTouch(0).fingerId, 8);
}

}  // namespace
