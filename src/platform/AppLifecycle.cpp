#include "platform/AppLifecycle.h"

#include <SDL.h>

namespace bv {
namespace {

struct AppEventName {
    Uint32 type;
    AppEvent event;
};

constexpr AppEventName kAppEvents[] = {
    {SDL_APP_WILLENTERBACKGROUND, AppEvent::WillEnterBackground},
    {SDL_APP_DIDENTERBACKGROUND, AppEvent::DidEnterBackground},
    {SDL_APP_WILLENTERFOREGROUND, AppEvent::WillEnterForeground},
    {SDL_APP_DIDENTERFOREGROUND, AppEvent::DidEnterForeground},
    {SDL_APP_LOWMEMORY, AppEvent::LowMemory},
    {SDL_APP_TERMINATING, AppEvent::Terminating},
};

}  // namespace

AppEvent AppEventOf(const SDL_Event& e) {
    for (const AppEventName& n : kAppEvents)
        if (n.type == e.type) return n.event;
    return AppEvent::None;
}

void SetPhoneWindowHints() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // SDL would otherwise block inside the event pump on pause, before the game saw the events that
    // announce it; the window loop waits by itself while in the background.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
}

}  // namespace bv
