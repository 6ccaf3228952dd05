#pragma once
/// RenderWindow: the game window with its GL context (GL 3.3 core on desktop, GLES 3.0 on phones).
#include <memory>
#include <string>

struct SDL_Window;

namespace bv {

struct WindowSettings {
    std::string title = "Brawlvane";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  ///< borderless at the desktop's size
    bool vsync = true;
    bool resizable = true;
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
    SDL_Window* sdlWindow() const { return window_; }

private:
    RenderWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace bv
