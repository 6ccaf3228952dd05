// Input through SDL's own paths, in the real window loop: finger events on the on-screen controls (the
// stick and two buttons held at once, lifted one by one), and a virtual game controller that SDL maps
// like any pad, navigating the menu and fighting in the level it starts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WindowRun.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/FocusNavigator.h"
#include "game/InputManager.h"
#include "game/UnitModel.h"
#include "menu/FadeIn.h"

namespace {

using Brawlvane::INPUTACTION;
using bv::KeyCode;

// Gathers the combat actions the game reports while the window loop runs, so a test can check at
// the end what the pushed events became.
class SdlInputRun : public bvtest::WindowRun {
protected:
    int WindowWidth() const override { return 640; }
    int WindowHeight() const override { return 360; }
    void SetUp() override {
        WindowRun::SetUp();
        // The handler is registered under this fixture's address and writes to its vector, so
        // TearDown removes it by the same key before the rest is torn down.
        Brawlvane::InputManager::onCombatInputEvent.Add(this,
                                                        [this](INPUTACTION a) { actions.push_back(a); });
    }
    void TearDown() override {
        Brawlvane::InputManager::onCombatInputEvent.Remove(this);
        WindowRun::TearDown();
    }
    /// How far the hero walked from x0 (the level runs along x; which way is the camera's business).
    static float WalkedFrom(float x0) { return std::fabs(HeroX() - x0); }
    static float HeroX() {
        bv::SceneObject* hero = bv::SceneObject::FindWithTag("Player");
        // Without a hero this gives 0, the same as a hero at the origin, so callers read it only
        // once the level is up.
        return hero ? hero->transform()->position().x : 0.0f;
    }
    // Looks only for presence; neither order nor repeats are checked.
    bool Has(INPUTACTION a) const { return std::find(actions.begin(), actions.end(), a) != actions.end(); }

    std::vector<INPUTACTION> actions;
};

TEST_F(SdlInputRun, FingersHoldTheStickAndTwoButtonsAtOnceAndLiftOneByOne) {
    // The script is called once per frame and does the work of one step at a time. It returns true
    // to end the loop, also when it gives up, so the step it stopped in tells success from a
    // timeout.
    enum class Step { Aiming, Pushing, Holding, LiftPunch, LiftAll, Done } step = Step::Aiming;
    float sx = 0, sy = 0, px = 0, py = 0, jx = 0, jy = 0, startX = 0, t0 = 0;
    int frames = 0, at = 0;
    bool allHeld = false, threeTouches = false, onlyPunchLifted = false, moved = false;
    bv::InputSystem* input = bv::InputSystem::Current();
    // The on-screen controls are read back as keys: the stick's right as RightArrow, punch as Z
    // and jump as Space.
    const auto held = [](std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys)
            if (!bv::Input::GetKey(k)) return false;
        return true;
    };
    const auto script = [&] {
        ++frames;
        switch (step) {
            case Step::Aiming:
                // Waits at least 60 frames and until nothing covers any of the three controls.
                // After 600 frames it gives up with the step still at Aiming, which the ASSERT
                // after the run reports.
                if (frames < 60 || !Aim("TouchScreenControls/Joystick", sx, sy) ||
                    !Aim("TouchScreenControls/Punch", px, py) || !Aim("TouchScreenControls/Jump", jx, jy))
                    return frames > 600;
                startX = HeroX();
                // Each finger keeps its own id from down to up; the later motion and lift events
                // must carry the same id to act on the right control.
                PushFinger(SDL_FINGERDOWN, 11, sx, sy);
                PushFinger(SDL_FINGERDOWN, 12, px, py);
                PushFinger(SDL_FINGERDOWN, 13, jx, jy);
                step = Step::Pushing;
                return false;
            case Step::Pushing:
                // The stick is dragged right in two moves, 80 pixels in all, which is 80 / 640 =
                // 0.125 in the window fractions SDL reports.
                PushFinger(SDL_FINGERMOTION, 11, sx + 40, sy);
                PushFinger(SDL_FINGERMOTION, 11, sx + 80, sy);
                step = Step::Holding;
                t0 = bv::Time::time;
                return false;
            case Step::Holding:
                // The hold is timed by the game clock rather than by frames, because the window
                // runs without vsync and the distance walked depends on time.
                if (bv::Time::time < t0 + 1.0f) return false;
                allHeld = held({KeyCode::RightArrow, KeyCode::Z, KeyCode::Space});
                threeTouches = input->touches().size() == 3;
                moved = WalkedFrom(startX) > 0.2f;
                PushFinger(SDL_FINGERUP, 12, px, py);
                step = Step::LiftPunch;
                at = frames;
                return false;
            case Step::LiftPunch:
                // A pushed event is only queued, so three frames pass before its effect is read.
                if (frames < at + 3) return false;
                onlyPunchLifted =
                    !bv::Input::GetKey(KeyCode::Z) && held({KeyCode::RightArrow, KeyCode::Space});
                PushFinger(SDL_FINGERUP, 11, sx + 80, sy);
                PushFinger(SDL_FINGERUP, 13, jx, jy);
                step = Step::LiftAll;
                at = frames;
                return false;
            case Step::LiftAll:
                if (frames < at + 3) return false;
                // By now the last two lifts have had their three frames as well, so the checks
                // after the run see the released state.
                step = Step::Done;
                return true;
            case Step::Done:
                return true;
        }
        return true;
    };
    Run(script);
    ASSERT_EQ(step, Step::Done) << "the controls were never reachable";
    EXPECT_TRUE(allHeld) << "the stick's right, punch and jump together";
    EXPECT_TRUE(threeTouches);
    EXPECT_TRUE(moved) << "the hero walks while the stick is held";
    EXPECT_TRUE(Has(INPUTACTION::PUNCH));
    EXPECT_TRUE(Has(INPUTACTION::JUMP));
    EXPECT_TRUE(onlyPunchLifted) << "lifting one finger lets go of its button only";
    for (KeyCode k : {KeyCode::RightArrow, KeyCode::Z, KeyCode::Space}) EXPECT_FALSE(bv::Input::GetKey(k));
    EXPECT_TRUE(input->touches().empty());
    // The UI must have let go of its pointers too, not just the input system of its touches.
    EXPECT_EQ(bv::EventSystem::Current()->pressedPointerCount(), 0);
}

/// A pad attached through SDL's virtual joystick driver as a game controller; SDL maps its buttons and
/// axes (all of them, in SDL's controller order) as it maps any known pad's.
class VirtualPad {
public:
    VirtualPad() {
        // SDL counts these calls per subsystem, so the matching quit in the destructor leaves
        // alone any other user of the controllers.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // Sets one low bit for each axis: with SDL's six axes, (1 << 6) - 1 = 63 marks all of them
        // present. The button mask is built the same way.
        d.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        d.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        d.name = "Virtual Test Pad";
        index_ = SDL_JoystickAttachVirtualEx(&d);
        // If attaching fails the index is negative and the joystick stays null; attached() reports
        // that, and the destructor skips what was never opened.
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() {
        // The handle is closed before its device is detached, and both before the subsystem goes.
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool attached() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton b, bool down) {
        // The state stays as set until the next call, so a press needs a second call to release
        // it. SDL applies it at its next joystick update.
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick_, a, v); }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

class PadRun : public SdlInputRun {
protected:
    const char* SceneName() const override { return "SelectCharachter"; }
};

TEST_F(PadRun, AVirtualControllerNavigatesTheMenuAndFightsInTheLevelItStarts) {
    // Local to the test body, so the pad is detached before TearDown closes the window.
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    enum class Step {
        Connecting,
        Down,
        Up,
        DownAgain,
        Press,
        Loading,
        Walking,
        Striking,
        Done
    } step = Step::Connecting;
    int frames = 0, at = 0;
    std::string padName, focusFirst, focusUp, focusBack;
    float startX = 0, t0 = 0;
    bool walked = false;
    auto* input = bv::InputSystem::Current();
    // An empty name means that there is no navigator or nothing has the focus, which is why the
    // test also checks that focusUp is not empty.
    const auto focusName = [] {
        auto* nav = bv::SceneObject::FindObjectOfType<bv::FocusNavigator>();
        return nav && nav->focused() ? nav->focused()->gameObject()->name() : std::string();
    };
    // One press: down now, up a few frames later (the step waits in between).
    const auto tap = [&](SDL_GameControllerButton b, Step next) {
        // With at = 100 the button goes down in frame 101 and up in 104, and the step changes in
        // 108. The exact comparisons work because the script runs each frame and the next step
        // starts at at + 1.
        if (frames == at + 1) pad.Button(b, true);
        if (frames == at + 4) pad.Button(b, false);
        if (frames < at + 8) return;
        step = next;
        at = frames;
    };
    const auto script = [&] {
        ++frames;
        switch (step) {
            case Step::Connecting:
                // Gives up after 600 frames without a pad, leaving padName empty.
                if (input->padCount() == 0 || frames < 60) return frames > 600;
                padName = input->pads().front().name;
                step = Step::Down;
                at = frames;
                return false;
            case Step::Down:
                tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Step::Up);
                // True only in the frame in which tap moved on, four frames after the release, so
                // the focus is read once and after it has settled.
                if (step == Step::Up) focusFirst = focusName();
                return false;
            case Step::Up:
                tap(SDL_CONTROLLER_BUTTON_DPAD_UP, Step::DownAgain);
                if (step == Step::DownAgain) focusUp = focusName();
                return false;
            case Step::DownAgain:
                tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Step::Press);
                if (step == Step::Press) focusBack = focusName();
                return false;
            case Step::Press:
                tap(SDL_CONTROLLER_BUTTON_A, Step::Loading);
                return false;
            case Step::Loading:
                // Waits for a level scene with its HUD shown, and for at least 60 frames since the
                // press on Play ended. It gives up after 3000 frames, with the step still at
                // Loading.
                if (!bv::SceneManager::GetActiveSceneName().starts_with("Level") ||
                    !bvtest::ScreenActive("HUD") || frames < at + 60)
                    return frames > at + 3000;
                startX = HeroX();
                pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
                step = Step::Walking;
                t0 = bv::Time::time;
                return false;
            case Step::Walking:
                if (bv::Time::time < t0 + 1.0f) return false;
                walked = WalkedFrom(startX) > 0.3f;
                pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
                // Forgets whatever was reported before this point, so the checks at the end count
                // only the three strikes.
                actions.clear();
                step = Step::Striking;
                at = frames;
                return false;
            case Step::Striking:
                // Punch (X), then kick (Y), then jump (A), through SDL's mapping to the game's pad keys.
                if (frames == at + 1) pad.Button(SDL_CONTROLLER_BUTTON_X, true);
                // Each button is held for three frames and the presses start about 30 frames
                // apart, giving each move time before the next. With at = 500, X is down from 501
                // to 504, Y from 530 to 533 and A from 560 to 563, and the run ends at 570.
                if (frames == at + 4) pad.Button(SDL_CONTROLLER_BUTTON_X, false);
                if (frames == at + 30) pad.Button(SDL_CONTROLLER_BUTTON_Y, true);
                if (frames == at + 33) pad.Button(SDL_CONTROLLER_BUTTON_Y, false);
                if (frames == at + 60) pad.Button(SDL_CONTROLLER_BUTTON_A, true);
                if (frames == at + 63) pad.Button(SDL_CONTROLLER_BUTTON_A, false);
                if (frames < at + 70) return false;
                step = Step::Done;
                return true;
            case Step::Done:
                return true;
        }
        return true;
    };
    // The limit is above the default of 2000 because loading alone may take up to 3000 frames
    // before the script gives up.
    Run(script, 6000);
    EXPECT_EQ(padName, "Virtual Test Pad");
    EXPECT_EQ(focusFirst, "PlayButton") << "the first d-pad press shows the focus where it starts";
    EXPECT_NE(focusUp, "PlayButton");
    EXPECT_FALSE(focusUp.empty());
    EXPECT_EQ(focusBack, "PlayButton");
    // Comes after the focus checks, so a failure in the menu is still reported when no level
    // starts.
    ASSERT_EQ(step, Step::Done) << "pad A on Play did not start a level";
    EXPECT_TRUE(walked) << "the left stick walks the hero";
    EXPECT_TRUE(Has(INPUTACTION::PUNCH));
    EXPECT_TRUE(Has(INPUTACTION::KICK));
    EXPECT_TRUE(Has(INPUTACTION::JUMP));
}

}  // namespace
