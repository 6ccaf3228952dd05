/*
 * Resolves the key of each action from the preferences, with a fixed table supplying the defaults.
 * Key reads the store on every call and keeps no copy, so Rebind and ResetToDefaults show at the
 * next read. Rebind writes only after its reserved, device and conflict checks have passed, and
 * the conflict check itself goes through Key. The help line is built from the same lookups.
 */
#include "game/ControlBindings.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {
namespace {

using bv::KeyCode;

// The row order is the order Actions() returns, and Actions() indexes kActions rows, so the table
// must hold at least that many.
struct ActionRow {
    ControlAction action;
    const char* name;   // in preference keys
    const char* label;  // on screen
    KeyCode key;
    KeyCode pad;
};

// The defaults players know from the help line; pad buttons in the usual face-button layout.
constexpr ActionRow kRows[] = {
    {ControlAction::Left, "Left", "Move left", KeyCode::LeftArrow, KeyCode::JoystickLeft},
    {ControlAction::Right, "Right", "Move right", KeyCode::RightArrow, KeyCode::JoystickRight},
    {ControlAction::Up, "Up", "Move up", KeyCode::UpArrow, KeyCode::JoystickUp},
    {ControlAction::Down, "Down", "Move down", KeyCode::DownArrow, KeyCode::JoystickDown},
    {ControlAction::Punch, "Punch", "Punch", KeyCode::Z, KeyCode::JoystickButton2},
    {ControlAction::Kick, "Kick", "Kick", KeyCode::X, KeyCode::JoystickButton3},
    {ControlAction::Jump, "Jump", "Jump", KeyCode::Space, KeyCode::JoystickButton0},
    {ControlAction::Defend, "Defend", "Guard", KeyCode::C, KeyCode::JoystickButton1},
    {ControlAction::Power, "Power", "Power", KeyCode::F, KeyCode::JoystickButton4},
};

// The search result is dereferenced unchecked, so every ControlAction needs a row in kRows; a new
// action must be added there as well.
const ActionRow& Row(ControlAction a) {
    return *std::find_if(std::begin(kRows), std::end(kRows),
                         [a](const ActionRow& r) { return r.action == a; });
}

// Relies on KeyCode keeping the pad codes in one run from JoystickButton0 to JoystickRight; a pad
// code outside it would pass for a keyboard key.
bool IsPadKey(KeyCode k) { return k >= KeyCode::JoystickButton0 && k <= KeyCode::JoystickRight; }

// Keys the game itself answers to whatever the bindings say.
bool IsReserved(KeyCode k) { return k == KeyCode::Escape || k == KeyCode::None; }

struct KeyLabel {
    KeyCode key;
    const char* text;
};

// Names that read better than the key code's own.
constexpr KeyLabel kLabels[] = {
    {KeyCode::LeftArrow, "Left"},
    {KeyCode::RightArrow, "Right"},
    {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"},
    {KeyCode::JoystickButton0, "A"},
    {KeyCode::JoystickButton1, "B"},
    {KeyCode::JoystickButton2, "X"},
    {KeyCode::JoystickButton3, "Y"},
    {KeyCode::JoystickButton4, "LB"},
    {KeyCode::JoystickButton5, "RB"},
    {KeyCode::JoystickButton6, "Back"},
    {KeyCode::JoystickButton7, "Start"},
    {KeyCode::JoystickButton10, "LT"},
    {KeyCode::JoystickButton11, "RT"},
    {KeyCode::JoystickLeft, "D-pad left"},
    {KeyCode::JoystickRight, "D-pad right"},
    {KeyCode::JoystickUp, "D-pad up"},
    {KeyCode::JoystickDown, "D-pad down"},
};

}  // namespace

const std::array<ControlAction, ControlBindings::kActions>& ControlBindings::Actions() {
    // Filled once, on the first call, and shared by reference afterwards.
    static const std::array<ControlAction, kActions> all = [] {
        std::array<ControlAction, kActions> a{};
        for (int i = 0; i < kActions; ++i) a[i] = kRows[i].action;
        return a;
    }();
    return all;
}

std::string_view ControlBindings::Label(ControlAction action) { return Row(action).label; }

std::string ControlBindings::PrefKey(ControlAction action, ControlDevice device) {
    // The device is part of the key, so Kick has two separate entries, "ControlKeyKick" and
    // "ControlPadKick". The row's name is used, not its label: a label can be reworded freely, but
    // a changed name would no longer find the bindings already saved.
    return std::string(device == ControlDevice::Keyboard ? "ControlKey" : "ControlPad") + Row(action).name;
}

KeyCode ControlBindings::Default(ControlAction action, ControlDevice device) {
    return device == ControlDevice::Keyboard ? Row(action).key : Row(action).pad;
}

KeyCode ControlBindings::Key(ControlAction action, ControlDevice device) {
    const std::string stored = bv::Prefs::GetString(PrefKey(action, device));
    // The checks below run in order: EnumFromName fills key, and only then can the reserved and
    // device tests judge it. A pad entry holding "Z" parses, but IsPadKey is false where the
    // device needs true, so the pad default is returned.
    KeyCode key = KeyCode::None;
    // An edited or stale store falls back to the default rather than leaving an action unplayable.
    if (stored.empty() || !bv::EnumFromName(stored, key) || IsReserved(key) ||
        IsPadKey(key) != (device == ControlDevice::Pad))
        return Default(action, device);
    return key;
}

RebindResult ControlBindings::Rebind(ControlAction action, ControlDevice device, KeyCode key) {
    RebindResult r;
    if (IsReserved(key)) {
        r.message = KeyName(key) + " is kept for the menu";
        return r;
    }
    if (IsPadKey(key) != (device == ControlDevice::Pad)) {
        r.message = device == ControlDevice::Pad ? "Press a pad button" : "Press a key";
        return r;
    }
    // Compares against the bindings in effect, defaults included: on an empty store, moving Punch
    // to X is refused because Kick holds X by default. The action itself is skipped, so binding it
    // to its present key succeeds. Two actions cannot trade keys directly; one has to move to a
    // free key first.
    for (ControlAction other : Actions()) {
        if (other == action || Key(other, device) != key) continue;
        r.conflictWith = other;
        r.message = KeyName(key) + " is already " + std::string(Label(other));
        return r;
    }
    // Stores the enum name, which Key can parse back, and not the KeyName text, which is for
    // display: JoystickButton4 reads "LB" on screen.
    bv::Prefs::SetString(PrefKey(action, device), bv::EnumName(key));
    r.ok = true;
    r.message = std::string(Label(action)) + ": " + KeyName(key);
    return r;
}

void ControlBindings::ResetToDefaults() {
    for (ControlAction a : Actions()) {
        // Deleting the entry, instead of storing the default, lets Key fall through to the table.
        bv::Prefs::DeleteKey(PrefKey(a, ControlDevice::Keyboard));
        bv::Prefs::DeleteKey(PrefKey(a, ControlDevice::Pad));
    }
}

std::string ControlBindings::KeyName(KeyCode key) {
    // A key without an entry in kLabels shows its enum name.
    for (const KeyLabel& l : kLabels)
        if (l.key == key) return l.text;
    return bv::EnumName(key);
}

std::string ControlBindings::HelpLine() {
    auto k = [](ControlAction a) { return KeyName(Key(a, ControlDevice::Keyboard)); };
    // "Arrows" needs all four directions on their arrow keys. With one moved, the four names are
    // joined without spaces in the order left, up, down, right: a left key named Q gives
    // "QUpDownRight move".
    const bool arrows = Key(ControlAction::Left, ControlDevice::Keyboard) == KeyCode::LeftArrow &&
                        Key(ControlAction::Right, ControlDevice::Keyboard) == KeyCode::RightArrow &&
                        Key(ControlAction::Up, ControlDevice::Keyboard) == KeyCode::UpArrow &&
                        Key(ControlAction::Down, ControlDevice::Keyboard) == KeyCode::DownArrow;
    const std::string move = arrows ? "Arrows"
                                    : k(ControlAction::Left) + k(ControlAction::Up) + k(ControlAction::Down) +
                                          k(ControlAction::Right);
    return move + " move  " + k(ControlAction::Punch) + " punch  " + k(ControlAction::Kick) + " kick  " +
           k(ControlAction::Jump) + " jump  " + k(ControlAction::Defend) + " guard  " +
           k(ControlAction::Power) + " power";
}

}  // namespace Brawlvane
