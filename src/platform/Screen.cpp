#include "platform/Screen.h"

#include <SDL.h>

namespace Brawlvane {
namespace {
bool& NeverSleep() {
    static bool never = false;
    return never;
}
}  // namespace

void Screen::SetNeverSleep(bool never) {
    NeverSleep() = never;
    // Only a window run has a screen saver to hold off; headless runs just keep the setting.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (never)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Screen::neverSleep() { return NeverSleep(); }

}  // namespace Brawlvane
