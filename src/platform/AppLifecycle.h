#pragma once
/// The app's life on a phone as SDL reports it: going to the background and coming back, low memory,
/// termination; and the window hints the phone build needs before its window opens.
union SDL_Event;

namespace bv {

enum class AppEvent {
    None,
    WillEnterBackground,
    DidEnterBackground,
    WillEnterForeground,
    DidEnterForeground,
    LowMemory,
    Terminating,
};

/// Which lifecycle event an SDL event is (None for every other event).
AppEvent AppEventOf(const SDL_Event& e);

/// Landscape only, the back button delivered as a key, and the main loop left running while the app is
/// in the background (so the game handles backgrounding on its own thread). Call before the window opens.
void SetPhoneWindowHints();

}  // namespace bv
