#pragma once
/// RenderWindow: the game window with its GL context (GL 3.3 core on desktop, GLES 3.0 on phones).
#include <memory>
#include <string>

struct SDL_Window;

namespace bv {

/// Which GL the window asks for: desktop GL 3.3 core (GLES 3.0 when the driver has no desktop GL), or
/// GLES 3.0 only, as on the phone.
enum class GlApi { Desktop, Es };

struct WindowSettings {
    std::string title = "Brawlvane";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  ///< borderless at the desktop's size
    bool vsync = true;
    bool resizable = true;
    GlApi api = GlApi::Desktop;
};

class RenderWindow {
public:
    /// Starts SDL video, opens the window and makes its context current. Null with a reason when
    /// there is no display or no suitable GL.
    static std::unique_ptr<RenderWindow> Open(const WindowSettings& settings, std::string& error);
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    /// Shows the frame just drawn.
    void Swap();
    /// Size of the drawable area in pixels (differs from the window size on high-density screens).
    void DrawableSize(int& width, int& height) const;
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    /// Drops the context (its GL names are gone with it) and makes a new one of the same kind current:
    /// what a phone needs when it lost the context while in the background. False with a reason when no
    /// new context could be made.
    bool RecreateContext(std::string& error);
    void* glContext() const { return context_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    RenderWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    int profile_ = 0;
    int major_ = 0;
    int minor_ = 0;
};

}  // namespace bv
