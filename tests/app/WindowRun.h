#pragma once
// Level1 in a real window (on a private virtual display), driven through the window loop, for tests that
// push SDL's own events: the phone's app events, fingers, a virtual game controller.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "EngineTest.h"
#include "app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/GlobalPlayerData.h"
#include "ui/UIManager.h"

namespace bvtest {

inline void PushEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

inline void PushKey(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}

/// Whether the level UI's screen of that name is shown.
inline bool ScreenActive(const std::string& name) {
    auto* ui = bv::SceneObject::FindObjectOfType<Brawlvane::UIManager>();
    if (!ui) return false;
    bool active = false;
    for (const auto& s : ui->UIMenus)
        if (s.UI_Name == name && s.UI_Gameobject.get()) active = s.UI_Gameobject.get()->activeInHierarchy();
    return active;
}

class WindowRun : public EngineTest {
protected:
    /// The window's size; tests that touch the controls want them big enough to aim at.
    virtual int WindowWidth() const { return 320; }
    virtual int WindowHeight() const { return 180; }
    virtual const char* SceneName() const { return "Level1"; }

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) savedDriver_ = d;
        unsetenv("SDL_VIDEODRIVER");
        std::string error;
        window_.display = bv::VirtualDisplay::Ensure(error, WindowWidth(), WindowHeight());
        ASSERT_TRUE(window_.display) << error;
        bv::WindowSettings ws;
        ws.width = WindowWidth();
        ws.height = WindowHeight();
        ws.vsync = false;
        window_.window = bv::RenderWindow::Open(ws, error);
        ASSERT_TRUE(window_.window) << error;
        engine.reset();
        Brawlvane::GlobalPlayerData::Reset();
        bv::Engine::Options eo;
        eo.headless = false;
        engine = std::make_unique<bv::Engine>(eo);
        engine->AddSystem(
            std::make_unique<bv::AudioSystem>(bv::AudioSystem::Options{bv::AudioSystem::Output::Null}));
        bv::InputSystem::Ensure();
        bv::Time::fixedDeltaTime = bv::ProjectSettings::fixedTimestep;
        ASSERT_TRUE(bv::SceneManager::LoadSceneNow(SceneName(), error)) << error;
    }
    void TearDown() override {
        bv::Time::timeScale = 1.0f;
        EngineTest::TearDown();
        window_.window.reset();
        window_.display.reset();
        Brawlvane::GlobalPlayerData::Reset();
        if (!savedDriver_.empty()) setenv("SDL_VIDEODRIVER", savedDriver_.c_str(), 1);
    }
    /// A finger event at a point in window pixels (origin top-left, as SDL reports them).
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x / static_cast<float>(WindowWidth());
        e.tfinger.y = y / static_cast<float>(WindowHeight());
        e.tfinger.pressure = 1.0f;
        e.tfinger.windowID = SDL_GetWindowID(window_.window->sdlWindow());
        SDL_PushEvent(&e);
    }
    /// A part of the level UI by its path under the UI root, or null.
    static bv::SceneObject* UiPart(const std::string& path) {
        auto* ui = bv::SceneObject::FindObjectOfType<Brawlvane::UIManager>();
        bv::Transform* t = ui ? ui->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    /// The centre of a part of the level UI in window pixels (origin top-left, as fingers report), and
    /// whether a finger there reaches it (nothing covers it).
    bool Aim(const std::string& path, float& x, float& y) const {
        bv::SceneObject* part = UiPart(path);
        bv::EventSystem* ui = bv::EventSystem::Current();
        if (!part || !ui) return false;
        const bv::Vector2 c = bv::EventSystem::ScreenCenterOf(part);
        x = c.x;
        y = static_cast<float>(WindowHeight()) - c.y;
        bv::SceneObject* hit = ui->Raycast(c);
        return hit && (hit == part || hit->transform()->IsChildOf(part->transform()));
    }
    /// Runs the window loop until `step` says it is done (it is called once per frame), at most `frames`.
    void Run(const std::function<bool()>& step, int frames = 2000) {
        Brawlvane::AppOptions o;
        o.frames = frames;
        Brawlvane::RunWindowed(*engine, window_, o, step);
    }

    Brawlvane::GameWindow window_;
    std::string savedDriver_;
};

}  // namespace bvtest
