#pragma once
// Translation of SDL key symbols and pad controls to the engine's codes (used by InputSystem only).
#include <SDL2/SDL.h>

#include "engine/input/InputTypes.h"
#include "engine/input/KeyCode.h"

namespace bv {

/// The engine key for an SDL key symbol (layout-aware, so the key marked Z is Z), or KeyCode::None.
KeyCode KeyFromSdl(SDL_Keycode sym);
/// The pad button for an SDL game-controller button, or PadButton::Count_ when it is not used.
PadButton PadButtonFromSdl(int button);
/// The pad axis for an SDL game-controller axis, or PadAxis::Count_.
PadAxis PadAxisFromSdl(int axis);

}  // namespace bv
