#include "app/Window.h"

#include <SDL.h>

#include <algorithm>

#include "app/ExitStatus.h"
#include "app/Lifecycle.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "platform/AppLifecycle.h"
#include "platform/SafeArea.h"

namespace Brawlvane {

std::unique_ptr<GameWindow> OpenGameWindow(const AppOptions& o, std::string& error) {
    auto gw = std::make_unique<GameWindow>();
    if (!o.screenshot.empty()) {
        gw->display = bv::VirtualDisplay::Ensure(error, std::max(o.width, 1), std::max(o.height, 1));
        if (!gw->display) return nullptr;
        if (gw->display->ownsServer())
            bv::Log::Info("no display: rendering on virtual display {}", gw->display->name());
    }
    bv::WindowSettings ws;
    ws.width = std::max(o.width, 1);
    ws.height = std::max(o.height, 1);
    ws.fullscreen = o.fullscreen;
    ws.api = o.gl == "es" ? bv::GlApi::Es : bv::GlApi::Desktop;
    // A capture run should not wait on the screen's refresh.
    ws.vsync = o.screenshot.empty() && o.vsync;
    bv::SetPhoneWindowHints();
    gw->window = bv::RenderWindow::Open(ws, error);
    if (!gw->window) return nullptr;
    return gw;
}

int RunWindowed(bv::Engine& engine, GameWindow& gw, const AppOptions& o, const std::function<bool()>& stop) {
    bv::RenderWindow& window = *gw.window;
    bv::RenderSystem& render = bv::RenderSystem::Ensure();
    render.SetRenderScale(o.renderScale);
    bv::InputSystem& input = bv::InputSystem::Ensure();
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);  // pointer events come in window units
    input.SetScreenSize(w, h);
    // Closing the window ends the run like a quit request (which the input system notes itself).
    bool closed = false;
    Lifecycle lifecycle(window);
    SafeArea::Refresh();
    const auto onEvent = [&closed, &lifecycle](const SDL_Event& e) {
        if (lifecycle.Handle(e)) return;
        // A rotation or a new size moves the cutout and the gesture bar.
        if ((e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ||
            (e.type == SDL_DISPLAYEVENT && e.display.event == SDL_DISPLAYEVENT_ORIENTATION))
            SafeArea::Refresh();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
        if (e.type == SDL_QUIT) closed = true;
    };
    input.SetEventHook(onEvent);

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool drew = false;
    const bool capture = !o.screenshot.empty();
    for (int frame = 0; o.frames <= 0 || frame < o.frames; ++frame) {
        // In the background nothing runs or draws (the phone has taken the surface): wait for the way back.
        bool stopped = false;
        const bool resumed = lifecycle.background();
        while (lifecycle.background() && !closed && !stopped) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 100)) onEvent(e);
            stopped = stop && stop();
        }
        if (closed || stopped) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        // The first frame has no predecessor to measure against; it counts as one 60th. A capture run
        // steps fixed 60ths so its picture shows the same moment a headless run of as many frames reaches.
        // Time spent in the background is not game time: the first frame back counts as one 60th.
        const double seconds =
            frame == 0 || capture || resumed ? 1.0 / 60.0 : static_cast<double>(now - last) / ticksPerSecond;
        last = now;
        engine.SetRealFrameTime(static_cast<float>(seconds));
        engine.Frame();
        drew = render.graphicsReady();
        if (closed || input.quitRequested() || (stop && stop())) break;
        const bool alt = input.GetKey(bv::KeyCode::LeftAlt) || input.GetKey(bv::KeyCode::RightAlt);
        if (input.GetKeyDown(bv::KeyCode::F11) || (alt && input.GetKeyDown(bv::KeyCode::Return)))
            window.SetFullscreen(!window.fullscreen());
        const bool lastFrame = o.frames > 0 && frame + 1 == o.frames;
        if (lastFrame) break;  // the last frame is captured before it is shown
        window.Swap();
    }

    int status = Code(ExitStatus::Done);
    if (!o.screenshot.empty()) {
        std::string error;
        if (!drew) {
            bv::Log::Error("--screenshot: nothing was rendered");
            status = Code(ExitStatus::BadInput);
        } else if (!bv::SaveScreenshot(o.screenshot, error)) {
            bv::Log::Error("--screenshot: {}", error);
            status = Code(ExitStatus::BadInput);
        } else {
            bv::Log::Info("screenshot written to {}", o.screenshot);
        }
    }
    window.Swap();
    input.SetEventHook(nullptr);
    render.ReleaseGraphics();
    return status;
}

}  // namespace Brawlvane
