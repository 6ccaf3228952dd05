// The phone sends the game to the background and brings it back: SDL's app events pushed into the real
// window loop mid-fight pause the level on its pause screen, pause sound and write the preferences;
// coming back resumes sound and leaves the game paused; a lost GL context is rebuilt and drawn with.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WindowRun.h"
#include "app/Lifecycle.h"
#include "app/Window.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "game/EffectPool.h"
#include "game/GlobalPlayerData.h"
#include "ui/UIManager.h"

namespace {

using bvtest::ScreenActive;
// The tests feed SDL events to a windowed game and watch what the engine does with them. Most hand
// the window loop a script that steps through a small state machine, pushes events in one call and
// looks at their effect in a later one, and returns true to end the run. What the script sees is
// kept in local variables and checked after the loop has returned. Two tests need no loop: one
// hands events straight to a Lifecycle, the other drives ContextLoss through lists of steps.
void Push(Uint32 type) { bvtest::PushEvent(type); }

class LifecycleRun : public bvtest::WindowRun {
protected:
    /// A looping sound, as the level's music is.
    bv::AudioSource* Music() {
        // One second of a constant level. Because it loops, a source found not playing was stopped
        // from outside and did not just reach its end.
        std::vector<float> tone(44100, 0.1f);
        clip_ = bv::AudioClip::Create("tone", std::move(tone), 44100);
        auto* s = bv::SceneObject::Create("Music")->AddComponent<bv::AudioSource>();
        s->clip = clip_.get();
        s->loop = true;
        s->Play();
        return s;
    }

    // Owns the samples, while the source is given only a bare pointer. A second call of Music()
    // would free the clip of the first.
    std::unique_ptr<bv::AudioClip> clip_;
};

TEST_F(LifecycleRun, BackgroundPausesTheFightAndSoundComingBackResumesSoundOnlyAndALostContextIsRebuilt) {
    // Each step checks what the events pushed by the step before it have done, so pushing and
    // checking never share a call.
    enum class Step { Fighting, InBackground, Back, ContextLost, Done } step = Step::Fighting;
    bv::AudioSource* music = nullptr;
    void* lostContext = nullptr;
    int frames = 0, framesAtStep = 0;
    bool pausedInBackground = false, screenInBackground = false, soundStoppedInBackground = false,
         soundBack = false, stillPaused = false, newContext = false;
    int drawnAfterRebuild = 0;
    bv::AudioSystem* audio = bv::AudioSystem::Current();

    const auto script = [&] {
        ++frames;
        switch (step) {
            case Step::Fighting:
                // Waits for at least 90 calls and for the HUD, so that there is a running fight to
                // interrupt. After 600 calls it gives up, and step, still at Fighting, makes the
                // assertion below fail.
                if (frames < 90 || !ScreenActive("HUD")) return frames > 600;
                music = Music();
                Push(SDL_APP_WILLENTERBACKGROUND);
                Push(SDL_APP_DIDENTERBACKGROUND);
                step = Step::InBackground;
                return false;
            case Step::InBackground:
                // Read before the foreground events are pushed, while the game is still in the
                // background.
                pausedInBackground = bv::Time::timeScale == 0.0f;
                screenInBackground = ScreenActive("Pause") && !ScreenActive("HUD");
                soundStoppedInBackground = audio->suspended() && !music->isPlaying();
                Push(SDL_APP_WILLENTERFOREGROUND);
                Push(SDL_APP_DIDENTERFOREGROUND);
                step = Step::Back;
                framesAtStep = frames;
                return false;
            case Step::Back:
                // Ten more frames give a fight that wrongly resumed on its own the time to show
                // it.
                if (frames < framesAtStep + 10) return false;
                soundBack = !audio->suspended() && music->isPlaying();
                stillPaused = bv::Time::timeScale == 0.0f && ScreenActive("Pause");
                // Remembered before the reset is pushed, since the handle is what tells a rebuilt
                // context from the old one.
                lostContext = window_.window->glContext();
                Push(SDL_RENDER_DEVICE_RESET);
                step = Step::ContextLost;
                framesAtStep = frames;
                return false;
            case Step::ContextLost:
                if (frames < framesAtStep + 5) return false;
                // A different handle is not enough: the new context must also be current, or
                // drawing would not reach it.
                newContext = window_.window->glContext() && window_.window->glContext() != lostContext &&
                             SDL_GL_GetCurrentContext() == window_.window->glContext();
                drawnAfterRebuild = bv::RenderSystem::Current()->stats().meshes;
                step = Step::Done;
                return true;
            case Step::Done:
                return true;
        }
        return true;
    };
    Brawlvane::AppOptions o;
    // Room to spare: a fight found at the last chance, call 601, goes to the background, is back
    // at 602, loses its context at 612 and is done at 617.
    o.frames = 2000;
    Brawlvane::RunWindowed(*engine, window_, o, script);

    // Has to come first, as the flags below keep their initial values if the script stopped early.
    ASSERT_EQ(step, Step::Done) << "the level never showed its HUD";
    EXPECT_TRUE(pausedInBackground);
    EXPECT_TRUE(screenInBackground) << "the pause screen, as the pause button shows it";
    EXPECT_TRUE(soundStoppedInBackground);
    EXPECT_TRUE(soundBack);
    EXPECT_TRUE(stillPaused) << "the player resumes the fight, not the system";
    EXPECT_TRUE(newContext);
    EXPECT_GT(drawnAfterRebuild, 0) << "the renderer rebuilt its meshes in the new context";
}

TEST_F(LifecycleRun, GoingToTheBackgroundOrTerminatingWritesPendingPreferencesAtOnce) {
    // A backgrounded app may be killed before its next frame ends; a terminating one will be.
    const std::string store = ::testing::TempDir() + "bv_lifecycle_" + std::to_string(getpid()) + ".db";
    for (const Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_TERMINATING}) {
        SCOPED_TRACE(type == SDL_APP_TERMINATING ? "terminating" : "to the background");
        bv::Prefs::Close();
        // A store in a file, because the value has to survive Close and a second Open.
        ASSERT_TRUE(bv::Prefs::Open(store));
        Brawlvane::Lifecycle lifecycle(*window_.window);
        // The event type doubles as the value. Both passes share one file, so the second cannot
        // pass by reading what the first one left: 259 for the background, 257 for terminating.
        bv::Prefs::SetInt("lifecycle/test", static_cast<int>(type));
        // Shows that there is something to write; otherwise the later check for nothing pending
        // would prove nothing.
        ASSERT_TRUE(bv::Prefs::HasPending());
        SDL_Event e{};
        e.type = type;
        EXPECT_TRUE(lifecycle.Handle(e));
        EXPECT_EQ(lifecycle.background(), type == SDL_APP_WILLENTERBACKGROUND);
        // Checked before Close, so that a write made on closing cannot be mistaken for one made by
        // Handle.
        EXPECT_FALSE(bv::Prefs::HasPending());
        e.type = SDL_APP_DIDENTERFOREGROUND;
        EXPECT_TRUE(lifecycle.Handle(e));
        EXPECT_FALSE(lifecycle.background());
        bv::Prefs::Close();
        ASSERT_TRUE(bv::Prefs::Open(store));
        EXPECT_EQ(bv::Prefs::GetInt("lifecycle/test"), static_cast<int>(type));
    }
    bv::Prefs::Close();
    std::filesystem::remove(store);
    // Leaves an open store behind, in memory, now that the file is gone.
    ASSERT_TRUE(bv::Prefs::Open(":memory:"));
}

class LifecycleTouchRun : public LifecycleRun {
protected:
    int WindowWidth() const override { return 640; }
    int WindowHeight() const override { return 360; }
};

TEST_F(LifecycleTouchRun, BackgroundLetsGoOfEveryFingerAndKeyThatWasHeld) {
    // Fingers on the stick and the punch button and a key are held as the phone takes the app away; their
    // lifts are never reported.
    enum class Step { Aiming, Pushing, Holding, InBackground, Back, Done } step = Step::Aiming;
    float sx = 0, sy = 0, px = 0, py = 0;
    int frames = 0, at = 0;
    bool heldBefore = false;
    bv::InputSystem* input = bv::InputSystem::Current();
    const auto script = [&] {
        ++frames;
        switch (step) {
            case Step::Aiming:
                // Both controls must be found in the same call, because the two fingers go down
                // together.
                if (frames < 60 || !Aim("TouchScreenControls/Joystick", sx, sy) ||
                    !Aim("TouchScreenControls/Punch", px, py))
                    return frames > 600;
                PushFinger(SDL_FINGERDOWN, 1, sx, sy);
                PushFinger(SDL_FINGERDOWN, 2, px, py);
                bvtest::PushKey(SDL_KEYDOWN, SDLK_c);
                step = Step::Pushing;
                return false;
            case Step::Pushing:
                // Sent one call after the touch, so the finger is already down on the stick when
                // it moves. Only x changes, which makes the push a plain right.
                PushFinger(SDL_FINGERMOTION, 1, sx + 80, sy);
                step = Step::Holding;
                at = frames;
                return false;
            case Step::Holding:
                if (frames < at + 5) return false;
                // The stick gives RightArrow, the punch button Z and the keyboard C. No lift is
                // pushed for any of them in this test, so only going to the background can release
                // them.
                heldBefore = bv::Input::GetKey(bv::KeyCode::RightArrow) &&
                             bv::Input::GetKey(bv::KeyCode::Z) && bv::Input::GetKey(bv::KeyCode::C) &&
                             input->touches().size() == 2;
                Push(SDL_APP_WILLENTERBACKGROUND);
                Push(SDL_APP_DIDENTERBACKGROUND);
                step = Step::InBackground;
                return false;
            case Step::InBackground:
                Push(SDL_APP_WILLENTERFOREGROUND);
                Push(SDL_APP_DIDENTERFOREGROUND);
                step = Step::Back;
                at = frames;
                return false;
            case Step::Back:
                if (frames < at + 5) return false;
                step = Step::Done;
                return true;
            case Step::Done:
                return true;
        }
        return true;
    };
    Run(script);
    ASSERT_EQ(step, Step::Done) << "the controls were never reachable";
    ASSERT_TRUE(heldBefore) << "the stick, the button and the key were not all held to begin with";
    for (const bv::KeyCode k : {bv::KeyCode::RightArrow, bv::KeyCode::Z, bv::KeyCode::C})
        EXPECT_FALSE(bv::Input::GetKey(k)) << bv::EnumName(k) << " stayed held";
    EXPECT_TRUE(input->touches().empty());
    // The UI keeps its own count of pressed pointers, which has to drop to zero as well as the
    // input system's touches.
    EXPECT_EQ(bv::EventSystem::Current()->pressedPointerCount(), 0);
}

TEST_F(LifecycleRun, LowMemoryFreesWhatIsMadeAgainAndTheLevelGoesOn) {
    bv::AudioClip* clip = bv::AudioClips::Get("FootStep");
    ASSERT_NE(clip, nullptr);
    // A copy, to compare with after the clip has dropped its own samples.
    const std::vector<float> samples = clip->data();
    auto* pool = bv::SceneObject::Create("Pool")->AddComponent<Brawlvane::EffectPool>();
    bv::SceneObject* sleeper = bv::SceneObject::Create("Spark");
    // Becomes null when the object is destroyed, where the plain pointer would be left dangling.
    const bv::Ref<bv::SceneObject> sleeperRef(sleeper);
    pool->Keep(sleeper, sleeper);
    bv::LogCapture log;
    int frames = 0, meshesAfter = 0;
    bool textBaked = false;
    const auto script = [&] {
        ++frames;
        if (frames == 60) {
            // Looked at before the event is pushed, so that the page found after the run is known
            // to have been baked once already.
            textBaked = bv::EventSystem::Current()->GetFont("DejaVuSans")->Page(0) != nullptr;
            Push(SDL_APP_LOWMEMORY);
        }
        // Overwritten in each call, so the value that stays is from the last one, ten frames after
        // the event.
        meshesAfter = bv::RenderSystem::Current()->stats().meshes;
        return frames >= 70;
    };
    Run(script);
    ASSERT_TRUE(textBaked);
    EXPECT_EQ(log.Count("low memory: freed"), 1);
    EXPECT_EQ(log.Count("1 pooled effects"), 1);
    // The leading space matters: without it, "10 KiB" would count as a match for "0 KiB".
    EXPECT_EQ(log.Count(" 0 KiB of synthesised sound"), 0);
    EXPECT_EQ(log.Count(" 0 KiB of baked text"), 0);
    // Must stay ahead of the next check, as asking for data() makes the samples again.
    EXPECT_FALSE(clip->ready()) << "the synthesised samples were kept";
    EXPECT_EQ(clip->data(), samples) << "made again, the same";
    EXPECT_EQ(sleeperRef.get(), nullptr) << "the sleeping effect was kept";
    EXPECT_NE(bv::EventSystem::Current()->GetFont("DejaVuSans")->Page(0), nullptr)
        << "the HUD's text is baked again as it is drawn";
    EXPECT_GT(meshesAfter, 0);
}

TEST(ContextLoss, OneRebuildPerLossWhicheverReportsItFirst) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;  // "back ok", "back lost", "reset", "away"
        int rebuilds;
    };
    // In the first case "back lost" rebuilds and the "reset" after it reports the same loss, so
    // the sum is 1. In the third no trip to the background links the two resets, so each counts
    // and the sum is 2.
    const Case cases[] = {
        {"the game finds it lost, then SDL reports it", {"away", "back lost", "reset"}, 1},
        {"SDL reports it, then the game finds its new context fine", {"away", "reset", "back ok"}, 1},
        {"a reset without a loss of ours", {"reset", "reset"}, 2},
        {"two losses, each reported twice", {"away", "back lost", "reset", "away", "back lost", "reset"}, 2},
        {"back with the context intact", {"away", "back ok"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so that no loss is carried over from the case before.
        Brawlvane::ContextLoss loss;
        int rebuilds = 0;
        for (const std::string& s : c.steps) {
            // A step that matches none of these words is passed over in silence, so a misspelt one
            // changes the case without an error.
            if (s == "away") loss.Background();
            if (s == "back ok") rebuilds += loss.Foreground(true);
            if (s == "back lost") rebuilds += loss.Foreground(false);
            if (s == "reset") rebuilds += loss.DeviceReset();
        }
        EXPECT_EQ(rebuilds, c.rebuilds);
    }
}

TEST_F(LifecycleRun, ThePhonesBackKeyIsEscape) {
    bool seen = false;
    int frames = 0;
    const auto script = [&] {
        ++frames;
        if (frames == 5) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            // The rest of the event stays zero, so the key has to be recognised by this code
            // alone.
            e.key.keysym.sym = SDLK_AC_BACK;
            SDL_PushEvent(&e);
        }
        // Once true it stays true, and the run ends in the same call; without the key it ends at
        // call 21.
        seen = seen || bv::Input::GetKeyDown(bv::KeyCode::Escape);
        return seen || frames > 20;
    };
    Brawlvane::AppOptions o;
    o.frames = 100;
    Brawlvane::RunWindowed(*engine, window_, o, script);
    EXPECT_TRUE(seen);
}

}  // namespace
