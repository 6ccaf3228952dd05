/*
 * Translates SDL key symbols, controller buttons and controller axes into the engine's own codes
 * by searching constant tables. The public functions differ only in the table they hand to Look
 * and in the value they name for a miss, so supporting another control means adding a row, not
 * code. Nothing here keeps state, so calls may come in any order.
 */
#include "engine/input/SdlKeyMap.h"

namespace bv {
namespace {

// One table row. It is a plain aggregate, which is what lets the tables below be written as brace
// lists and built at compile time.
template <typename From, typename To>
struct Mapped {
    From from;
    To to;
};

// Walks the table from the top and returns the first match, so a second row with the same `from`
// would never be reached. N is deduced from the array, so a new row needs no count updated.
template <typename From, typename To, std::size_t N>
constexpr To Look(const Mapped<From, To> (&table)[N], From from, To none) {
    for (const auto& m : table)
        if (m.from == from) return m.to;
    return none;
}

// Each SDL symbol has one row, but an engine key may have several: SDLK_ESCAPE and SDLK_AC_BACK
// both give Escape, so the table has no unique inverse. Keypad keys stay apart from the main ones:
// SDLK_KP_1 gives Keypad1, not Alpha1, and code that wants either must ask for both.
constexpr Mapped<SDL_Keycode, KeyCode> kKeys[] = {
    {SDLK_a, KeyCode::A},
    {SDLK_b, KeyCode::B},
    {SDLK_c, KeyCode::C},
    {SDLK_d, KeyCode::D},
    {SDLK_e, KeyCode::E},
    {SDLK_f, KeyCode::F},
    {SDLK_g, KeyCode::G},
    {SDLK_h, KeyCode::H},
    {SDLK_i, KeyCode::I},
    {SDLK_j, KeyCode::J},
    {SDLK_k, KeyCode::K},
    {SDLK_l, KeyCode::L},
    {SDLK_m, KeyCode::M},
    {SDLK_n, KeyCode::N},
    {SDLK_o, KeyCode::O},
    {SDLK_p, KeyCode::P},
    {SDLK_q, KeyCode::Q},
    {SDLK_r, KeyCode::R},
    {SDLK_s, KeyCode::S},
    {SDLK_t, KeyCode::T},
    {SDLK_u, KeyCode::U},
    {SDLK_v, KeyCode::V},
    {SDLK_w, KeyCode::W},
    {SDLK_x, KeyCode::X},
    {SDLK_y, KeyCode::Y},
    {SDLK_z, KeyCode::Z},
    {SDLK_0, KeyCode::Alpha0},
    {SDLK_1, KeyCode::Alpha1},
    {SDLK_2, KeyCode::Alpha2},
    {SDLK_3, KeyCode::Alpha3},
    {SDLK_4, KeyCode::Alpha4},
    {SDLK_5, KeyCode::Alpha5},
    {SDLK_6, KeyCode::Alpha6},
    {SDLK_7, KeyCode::Alpha7},
    {SDLK_8, KeyCode::Alpha8},
    {SDLK_9, KeyCode::Alpha9},
    {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1},
    {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},
    {SDLK_KP_4, KeyCode::Keypad4},
    {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6},
    {SDLK_KP_7, KeyCode::Keypad7},
    {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_AC_BACK, KeyCode::Escape},  // the phone's back key
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_COMMA, KeyCode::Comma},
    {SDLK_PERIOD, KeyCode::Period},
    {SDLK_SLASH, KeyCode::Slash},
    {SDLK_SEMICOLON, KeyCode::Semicolon},
    {SDLK_QUOTE, KeyCode::Quote},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
    {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
    {SDLK_BACKSLASH, KeyCode::Backslash},
    {SDLK_BACKQUOTE, KeyCode::BackQuote},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
};

// SDL names the face buttons by letter, the engine by position, so X becomes West and Y becomes
// North. Buttons without a row, such as SDL's guide button, fall to the miss value.
constexpr Mapped<int, PadButton> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};

// Only the identity of an axis is translated here, not its value. SDL reports stick Y as positive
// when pushed down, while PadAxis counts up as positive, so the sign and the scaling belong to the
// code that handles the value.
constexpr Mapped<int, PadAxis> kPadAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger},
};

}  // namespace

KeyCode KeyFromSdl(SDL_Keycode sym) { return Look(kKeys, sym, KeyCode::None); }
// Count_ is one past the last real button, so test the result before using it as an index. SDL's
// invalid button, -1, has no row and ends there too.
PadButton PadButtonFromSdl(int button) { return Look(kPadButtons, button, PadButton::Count_); }
PadAxis PadAxisFromSdl(int axis) { return Look(kPadAxes, axis, PadAxis::Count_); }

}  // namespace bv
