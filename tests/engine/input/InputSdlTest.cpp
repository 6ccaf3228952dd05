// The window path: SDL events (pushed on the dummy video driver) reach the same key state.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EngineTest.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace {

using bv::KeyCode;

class InputSdlTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const char* before = std::getenv("SDL_VIDEODRIVER");
        savedDriver = before ? before : "";
        hadDriver = before != nullptr;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        input = engine->AddSystem(std::make_unique<bv::InputSystem>());
    }
    void TearDown() override {
        EngineTest::TearDown();  // the input system closes what it opened
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Later tests in this process open real windows; they must not inherit the dummy driver.
        if (hadDriver)
            setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    static void Push(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    bv::InputSystem* input = nullptr;
    std::string savedDriver;
    bool hadDriver = false;
};

TEST_F(InputSdlTest, KeyboardEventsRepeatsAndLostFocus) {
    Push(SDL_KEYDOWN, SDLK_z);
    Push(SDL_KEYDOWN, SDLK_LEFT);
    engine->Frame();
    EXPECT_TRUE(bv::Input::GetKeyDown(KeyCode::Z));
    EXPECT_TRUE(bv::Input::GetKey(KeyCode::LeftArrow));

    Push(SDL_KEYDOWN, SDLK_z, true);  // auto-repeat is not a new press
    engine->Frame();
    EXPECT_FALSE(bv::Input::GetKeyDown(KeyCode::Z));

    // Focus leaves with keys down: their key-up events never come, so they are let go.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    engine->Frame();
    EXPECT_TRUE(bv::Input::GetKeyUp(KeyCode::Z));
    EXPECT_FALSE(bv::Input::GetKey(KeyCode::LeftArrow));
}

TEST_F(InputSdlTest, RemovalOfAPadNeverSeenAndQuitAreHarmless) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = 1234;
    SDL_PushEvent(&e);
    Push(SDL_KEYDOWN, SDLK_SPACE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine->Frame();
    EXPECT_TRUE(bv::Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input->quitRequested());
}

}  // namespace
