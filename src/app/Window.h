#pragma once
/// The windowed run: the game window (with a private virtual display for screenshots on machines
/// without one) and the frame loop that drives the engine in it.
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/VirtualDisplay.h"

namespace bv {
class Engine;
}

namespace Brawlvane {

/// The window and, when one had to be started, the virtual display under it (closed after it).
struct GameWindow {
    std::unique_ptr<bv::VirtualDisplay> display;
    std::unique_ptr<bv::RenderWindow> window;
};

/// Opens the window the options ask for (size, fullscreen, vsync). A --screenshot run without a
/// display starts a virtual one. Null with the reason in error when no window can be opened.
std::unique_ptr<GameWindow> OpenGameWindow(const AppOptions& options, std::string& error);

/// Runs the engine in the window: adds the renderer, measures real frame times (a --screenshot run
/// steps fixed 60ths instead), polls input through the engine's Input stage, stops after --frames
/// frames (0: until the window is closed) or once `stop` says so, and writes --screenshot from the
/// last frame. F11 or Alt+Enter switches fullscreen. Returns Done, or BadInput when the screenshot
/// could not be written.
int RunWindowed(bv::Engine& engine, GameWindow& window, const AppOptions& options,
                const std::function<bool()>& stop = nullptr);

}  // namespace Brawlvane
