#pragma once
/// InputScript: key presses and axis values at given frames, for headless runs, the bot and replays.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/KeyCode.h"

namespace bv {

/// One timed input change. Frames count from the frame the script starts playing in (0).
struct InputScriptEvent {
    enum class Kind { KeyDown, KeyUp, Axis, Click };
    int frame = 0;
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    std::string axis;  ///< axis name for Kind::Axis, object name for Kind::Click
    float value = 0.0f;
};

/// A list of timed input changes. Text form, one change per line ('#' starts a comment):
///   `<frame> down <Key>`, `<frame> up <Key>`, `<frame> tap <Key>` (up one frame later),
///   `<frame> hold <Key> <frames>` (up that many frames later), `<frame> axis <Name> <value>`,
///   `<frame> click <ObjectName>` (the pointer pressed and released at the centre of that UI object,
///   through the UI's event system).
/// Before the first change, header lines `<key> <value>` (two words, the key starting with a letter) describe
/// the run the script belongs to; the script keeps them in order and does not interpret them. A header key
/// appears once, and the changes of a script with a header (a recording) go in frame order.
class InputScript {
public:
    /// Sets (or replaces) a header entry.
    void SetHeader(const std::string& key, std::string value);
    /// The header entry's value, or null.
    const std::string* Header(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& header() const { return header_; }

    InputScript& Down(int frame, KeyCode key);
    InputScript& Up(int frame, KeyCode key);
    InputScript& Hold(int frame, KeyCode key, int frames);
    InputScript& Axis(int frame, std::string name, float value);
    InputScript& Click(int frame, std::string objectName);

    /// Events sorted by frame, in insertion order within a frame.
    std::vector<InputScriptEvent> Sorted() const;
    const std::vector<InputScriptEvent>& events() const { return events_; }
    bool empty() const { return events_.empty(); }
    void Add(InputScriptEvent e) { events_.push_back(std::move(e)); }

    /// Parses the text form; on a bad line returns false with the line number in error and leaves out
    /// unchanged.
    static bool Parse(std::string_view text, InputScript& out, std::string& error);
    static bool Load(const std::string& path, InputScript& out, std::string& error);
    std::string ToText() const;
    bool Save(const std::string& path, std::string& error) const;

private:
    std::vector<std::pair<std::string, std::string>> header_;
    std::vector<InputScriptEvent> events_;
};

}  // namespace bv
