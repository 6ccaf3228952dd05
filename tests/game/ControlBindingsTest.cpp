// The player's controls: a rebinding survives a restart and drives the level's input, a key another
// action holds is refused, the panel waits for a key and Escape cancels, reset brings the defaults back.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ControlBindings.h"
#include "game/InputManager.h"
#include "ui/ControlsPanel.h"

namespace {

using Brawlvane::ControlAction;
using Brawlvane::ControlBindings;
using Brawlvane::ControlDevice;
using bv::KeyCode;

// Follows a key change from the bindings table through the saved preferences to the two places
// that use it, the level's input and the controls panel. Bindings are read back through
// ControlBindings::Key, so a test sees the stored state and not a copy. Tests that press keys add
// an input system, queue key events and run a frame, because a queued event has no effect until a
// frame handles it.
class ControlBindingsTest : public bvtest::EngineTest {};

TEST_F(ControlBindingsTest, ARebindingSurvivesARestartAndDrivesTheLevel) {
    // The process id keeps test runs going on at the same time from sharing one file, and the
    // remove below clears a file left by an earlier process with the same id.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bv-controls-" + std::to_string(::getpid()) + ".db"))
            .string();
    std::filesystem::remove(path);
    ASSERT_TRUE(bv::Prefs::Open(path));
    EXPECT_TRUE(ControlBindings::Rebind(ControlAction::Punch, ControlDevice::Keyboard, KeyCode::J).ok);
    EXPECT_TRUE(
        ControlBindings::Rebind(ControlAction::Kick, ControlDevice::Pad, KeyCode::JoystickButton5).ok);
    // Closing and opening again by path means the keys checked next can only come from the file.
    bv::Prefs::Close();  // the game closes

    ASSERT_TRUE(bv::Prefs::Open(path));  // and starts again
    EXPECT_EQ(ControlBindings::Key(ControlAction::Punch, ControlDevice::Keyboard), KeyCode::J);
    EXPECT_EQ(ControlBindings::Key(ControlAction::Kick, ControlDevice::Pad), KeyCode::JoystickButton5);
    // The line shows keyboard keys: punch has become J, while kick still reads X although its pad
    // button was changed above.
    EXPECT_EQ(ControlBindings::HelpLine(), "Arrows move  J punch  X kick  Space jump  C guard  F power");

    auto* input = engine->AddSystem(std::make_unique<bv::InputSystem>());
    std::vector<Brawlvane::INPUTACTION> actions;
    // The event is static and the handler refers to the local vector, so it must be removed before
    // the test ends; this is the token that Remove finds it by.
    Brawlvane::InputManager::onCombatInputEvent.Add(this,
                                                    [&](Brawlvane::INPUTACTION a) { actions.push_back(a); });
    auto* m = bv::SceneObject::Create("InputManager")->AddComponent<Brawlvane::InputManager>();
    m->UseKeyboardInput = true;
    engine->Frame();
    input->QueueKey(KeyCode::J, bv::InputSource::Keyboard, true);
    engine->Frame();
    // The old key is pressed in a later frame, so an action from it would show up as a second
    // entry in the list.
    input->QueueKey(KeyCode::Z, bv::InputSource::Keyboard, true);
    engine->Frame();
    Brawlvane::InputManager::onCombatInputEvent.Remove(this);
    EXPECT_EQ(actions, (std::vector{Brawlvane::INPUTACTION::PUNCH})) << "J punches now, Z no longer does";
    bv::Prefs::Close();
    std::filesystem::remove(path);
}

TEST_F(ControlBindingsTest, RefusedBindingsChangeNothing) {
    struct Case {
        ControlAction action;
        ControlDevice device;
        KeyCode key;
        const char* message;
    };
    // The first two rows are clashes within one device, where the message names the holder; both
    // say X, once for the keyboard key and once for the pad button. The others are a reserved key
    // and a key from the wrong kind of device in each direction.
    const Case cases[] = {
        {ControlAction::Punch, ControlDevice::Keyboard, KeyCode::X, "X is already Kick"},
        {ControlAction::Jump, ControlDevice::Pad, KeyCode::JoystickButton2, "X is already Punch"},
        {ControlAction::Kick, ControlDevice::Keyboard, KeyCode::Escape, "Escape is kept for the menu"},
        {ControlAction::Kick, ControlDevice::Keyboard, KeyCode::JoystickButton7, "Press a key"},
        {ControlAction::Kick, ControlDevice::Pad, KeyCode::K, "Press a pad button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Read afresh for each row, so the check holds whatever the default is.
        const KeyCode before = ControlBindings::Key(c.action, c.device);
        const auto r = ControlBindings::Rebind(c.action, c.device, c.key);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(ControlBindings::Key(c.action, c.device), before);
    }
    // The result also gives the holder as a value, so a caller need not pick it out of the
    // message.
    EXPECT_EQ(ControlBindings::Rebind(ControlAction::Punch, ControlDevice::Keyboard, KeyCode::X).conflictWith,
              ControlAction::Kick);
    // A store edited by hand cannot leave an action without a key.
    bv::Prefs::SetString(ControlBindings::PrefKey(ControlAction::Jump, ControlDevice::Keyboard), "NotAKey");
    EXPECT_EQ(ControlBindings::Key(ControlAction::Jump, ControlDevice::Keyboard), KeyCode::Space);
}

TEST_F(ControlBindingsTest, ThePanelWaitsForAKeyAndResetBringsTheDefaultsBack) {
    auto* input = engine->AddSystem(std::make_unique<bv::InputSystem>());
    bv::SceneObject* obj = bv::SceneObject::Create("Controls");
    obj->AddComponent<bv::RectTransform>();
    auto* panel = obj->AddComponent<Brawlvane::ControlsPanel>();
    auto* message = bv::SceneObject::Create("Message")->AddComponent<bv::Text>();
    panel->message = message;
    engine->Frame();
    bv::Button* punch = panel->BindingButton(ControlAction::Punch, ControlDevice::Keyboard);
    ASSERT_NE(punch, nullptr);
    // Looks the text up on each call, so every check sees the caption as it is at that moment.
    auto caption = [&] { return punch->GetComponentInChildren<bv::Text>()->text; };
    EXPECT_EQ(caption(), "Z");

    // Invokes the click directly, which needs no pointer or layout; the panel is listening as soon
    // as the handler returns.
    punch->onClick.Invoke();
    EXPECT_TRUE(panel->listening());
    input->QueueKey(KeyCode::Escape, bv::InputSource::Keyboard, true);
    engine->Frame();
    EXPECT_FALSE(panel->listening());
    EXPECT_EQ(ControlBindings::Key(ControlAction::Punch, ControlDevice::Keyboard), KeyCode::Z)
        << "Escape cancels";

    punch->onClick.Invoke();
    // Releases the key from the step before, so the new key is the one going down in this frame.
    // The button is clicked again first because Escape ended the wait.
    input->QueueKey(KeyCode::Escape, bv::InputSource::Keyboard, false);
    input->QueueKey(KeyCode::X, bv::InputSource::Keyboard, true);
    engine->Frame();
    // A refused key tells the player why and leaves the caption on the old binding.
    EXPECT_EQ(message->text, "X is already Kick");
    EXPECT_EQ(caption(), "Z");

    punch->onClick.Invoke();
    input->QueueKey(KeyCode::X, bv::InputSource::Keyboard, false);
    input->QueueKey(KeyCode::J, bv::InputSource::Keyboard, true);
    engine->Frame();
    EXPECT_EQ(message->text, "Punch: J");
    EXPECT_EQ(caption(), "J");

    panel->ResetToDefaults();
    // The caption is right without another frame, so the reset refreshes the buttons itself as
    // well as the stored bindings.
    EXPECT_EQ(caption(), "Z");
    EXPECT_EQ(ControlBindings::Key(ControlAction::Punch, ControlDevice::Keyboard), KeyCode::Z);
}

}  // namespace
