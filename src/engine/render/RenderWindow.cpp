#include "engine/render/RenderWindow.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace bv {
namespace {

// Keeps the GL driver loaded for the rest of the process once a context has loaded it. Drivers are
// not made to be unloaded and loaded again (a second window would do that, and tests open many), and
// unloading one at exit strands what it still holds.
void PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("/dri/") != std::string_view::npos && path.ends_with("_dri.so")) {
                if (void* h = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(h);
            }
            return 0;
        },
        nullptr);
}

struct ContextVersion {
    int profile;
    int major;
    int minor;
};

void SetContextAttributes(const ContextVersion& v) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, v.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, v.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, v.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<RenderWindow> RenderWindow::Open(const WindowSettings& s, std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
    // With no display named, SDL's probing of the display servers only prints their complaints
    // (a wayland client library's "XDG_RUNTIME_DIR is invalid") before failing anyway.
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error = "no display";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Without a screen SDL settles for a driver that shows nothing; a window nobody can see is no
    // window, unless SDL_VIDEODRIVER asked for that driver by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display";
        return nullptr;
    }
    const ContextVersion es = {SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
#ifdef __ANDROID__
    const std::vector<ContextVersion> versions = {es};
#else
    // Desktop GL first; a GLES 3.0 driver runs the same shaders with the other version line. Asking for
    // GLES alone runs the phone's shader dialect on the desktop.
    const std::vector<ContextVersion> versions =
        s.api == GlApi::Es ? std::vector<ContextVersion>{es}
                           : std::vector<ContextVersion>{{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, es};
#endif
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::unique_ptr<RenderWindow> w(new RenderWindow());
    for (const auto& v : versions) {
        SetContextAttributes(v);
        w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      s.width, s.height, flags);
        if (!w->window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            break;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->profile_ = v.profile;
            w->major_ = v.major;
            w->minor_ = v.minor;
            break;
        }
        error = std::string("no GL context: ") + SDL_GetError();
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    PinGlDriver();
    // Adaptive vsync where the driver has it, else plain vsync; neither is fatal.
    if (s.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    w->fullscreen_ = s.fullscreen;
    error.clear();
    return w;
}

RenderWindow::~RenderWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL shuts it down whole: only that frees what video start-up took from the
    // desktop session libraries.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool RenderWindow::RecreateContext(std::string& error) {
    SDL_GL_MakeCurrent(window_, nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    SetContextAttributes({profile_, major_, minor_});
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no GL context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return true;
}

void RenderWindow::Swap() { SDL_GL_SwapWindow(window_); }

void RenderWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void RenderWindow::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        Log::Warning("fullscreen: {}", SDL_GetError());
}

}  // namespace bv
