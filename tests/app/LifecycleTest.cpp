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

#include "EngineTest.h"
#include "app/Lifecycle.h"
#include "app/Window.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/GlobalPlayerData.h"
#include "ui/UIManager.h"

namespace {

void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

bool ScreenActive(const std::string& name) {
    auto* ui = bv::SceneObject::FindObjectOfType<Brawlvane::UIManager>();
    if (!ui) return false;
    bool active = false;
    for (const auto& s : ui->UIMenus)
        if (s.UI_Name == name && s.UI_Gameobject.get()) active = s.UI_Gameobject.get()->activeInHierarchy();
    return active;
}

class LifecycleRun : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) savedDriver_ = d;
        unsetenv("SDL_VIDEODRIVER");
        std::string error;
        window_.display = bv::VirtualDisplay::Ensure(error, 320, 180);
        ASSERT_TRUE(window_.display) << error;
        bv::WindowSettings ws;
        ws.width = 320;
        ws.height = 180;
        ws.vsync = false;
        window_.window = bv::RenderWindow::Open(ws, error);
        ASSERT_TRUE(window_.window) << error;
        engine.reset();
        bv::Engine::Options eo;
        eo.headless = false;
        engine = std::make_unique<bv::Engine>(eo);
        engine->AddSystem(
            std::make_unique<bv::AudioSystem>(bv::AudioSystem::Options{bv::AudioSystem::Output::Null}));
        bv::InputSystem::Ensure();
        bv::Time::fixedDeltaTime = bv::ProjectSettings::fixedTimestep;
        ASSERT_TRUE(bv::SceneManager::LoadSceneNow("Level1", error)) << error;
    }
    void TearDown() override {
        bv::Time::timeScale = 1.0f;
        EngineTest::TearDown();
        window_.window.reset();
        window_.display.reset();
        if (!savedDriver_.empty()) setenv("SDL_VIDEODRIVER", savedDriver_.c_str(), 1);
    }
    /// A looping sound, as the level's music is.
    bv::AudioSource* Music() {
        std::vector<float> tone(44100, 0.1f);
        clip_ = bv::AudioClip::Create("tone", std::move(tone), 44100);
        auto* s = bv::SceneObject::Create("Music")->AddComponent<bv::AudioSource>();
        s->clip = clip_.get();
        s->loop = true;
        s->Play();
        return s;
    }

    Brawlvane::GameWindow window_;
    std::unique_ptr<bv::AudioClip> clip_;
    std::string savedDriver_;
};

TEST_F(LifecycleRun, BackgroundPausesTheFightAndSoundComingBackResumesSoundOnlyAndALostContextIsRebuilt) {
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
                if (frames < 90 || !ScreenActive("HUD")) return frames > 600;
                music = Music();
                Push(SDL_APP_WILLENTERBACKGROUND);
                Push(SDL_APP_DIDENTERBACKGROUND);
                step = Step::InBackground;
                return false;
            case Step::InBackground:
                pausedInBackground = bv::Time::timeScale == 0.0f;
                screenInBackground = ScreenActive("Pause") && !ScreenActive("HUD");
                soundStoppedInBackground = audio->suspended() && !music->isPlaying();
                Push(SDL_APP_WILLENTERFOREGROUND);
                Push(SDL_APP_DIDENTERFOREGROUND);
                step = Step::Back;
                framesAtStep = frames;
                return false;
            case Step::Back:
                if (frames < framesAtStep + 10) return false;
                soundBack = !audio->suspended() && music->isPlaying();
                stillPaused = bv::Time::timeScale == 0.0f && ScreenActive("Pause");
                lostContext = window_.window->glContext();
                Push(SDL_RENDER_DEVICE_RESET);
                step = Step::ContextLost;
                framesAtStep = frames;
                return false;
            case Step::ContextLost:
                if (frames < framesAtStep + 5) return false;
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
    o.frames = 2000;
    Brawlvane::RunWindowed(*engine, window_, o, script);

    ASSERT_EQ(step, Step::Done) << "the level never showed its HUD";
    EXPECT_TRUE(pausedInBackground);
    EXPECT_TRUE(screenInBackground) << "the pause screen, as the pause button shows it";
    EXPECT_TRUE(soundStoppedInBackground);
    EXPECT_TRUE(soundBack);
    EXPECT_TRUE(stillPaused) << "the player resumes the fight, not the system";
    EXPECT_TRUE(newContext);
    EXPECT_GT(drawnAfterRebuild, 0) << "the renderer rebuilt its meshes in the new context";
}

TEST_F(LifecycleRun, GoingToTheBackgroundWritesPendingPreferencesAtOnce) {
    // A backgrounded app may be killed before its next frame ends.
    const std::string store = ::testing::TempDir() + "bv_lifecycle_" + std::to_string(getpid()) + ".db";
    bv::Prefs::Close();
    ASSERT_TRUE(bv::Prefs::Open(store));
    Brawlvane::Lifecycle lifecycle(*window_.window);
    bv::Prefs::SetInt("lifecycle/test", 7);
    ASSERT_TRUE(bv::Prefs::HasPending());
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_TRUE(lifecycle.Handle(e));
    EXPECT_TRUE(lifecycle.background());
    EXPECT_FALSE(bv::Prefs::HasPending());
    e.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_TRUE(lifecycle.Handle(e));
    EXPECT_FALSE(lifecycle.background());
    bv::Prefs::Close();
    std::filesystem::remove(store);
    ASSERT_TRUE(bv::Prefs::Open(":memory:"));
}

TEST_F(LifecycleRun, ThePhonesBackKeyIsEscape) {
    bool seen = false;
    int frames = 0;
    const auto script = [&] {
        ++frames;
        if (frames == 5) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_AC_BACK;
            SDL_PushEvent(&e);
        }
        seen = seen || bv::Input::GetKeyDown(bv::KeyCode::Escape);
        return seen || frames > 20;
    };
    Brawlvane::AppOptions o;
    o.frames = 100;
    Brawlvane::RunWindowed(*engine, window_, o, script);
    EXPECT_TRUE(seen);
}

}  // namespace
