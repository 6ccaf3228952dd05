/*
 * Builds lists of timed input changes in code or from text, and writes them back as text. Parse
 * reads line by line into a local script through the same builder methods that code uses, and
 * hands it over only when the whole text is good. ToText produces the form Parse accepts: header
 * lines first, then changes in frame order. Load and Save add the file access and put the path
 * into their errors.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/io/AssetFiles.h"
#include "engine/scene/Fields.h"

namespace bv {
namespace {

// Replays and scripts stay small; a bigger file is a mistake, not input.
constexpr std::size_t kMaxScriptBytes = std::size_t{64} * 1024 * 1024;
// Bounds both the start frame and the length of a hold, so their sum is at most 200,000,000 and
// fits an int.
constexpr int kMaxFrame = 100'000'000;
// A day of play pressing keys at every frame would not come near it.
constexpr std::size_t kMaxEvents = 2'000'000;

// The words are views into the line, not copies. Parse depends on that: it rebuilds names with
// spaces from the addresses of their first and last words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be a number that fits an int: "12x", an empty word and an overflowing value
// all fail.
bool ParseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    // strtof needs a terminated string, which a view into the text does not give. The finite check
    // turns away "nan", "inf" and values too large for a float.
    std::string copy(s);
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && !copy.empty() && std::isfinite(out);
}

// The default format is the shortest text that reads back as the same float, so saving and parsing
// keep axis values exact.
std::string FormatFloat(float v) { return fmt::format("{}", v); }

// The first character must be a letter, so a line that starts with a frame number is never taken
// for a header. The casts to unsigned char are needed because the character tests are undefined
// for negative values.
bool IsHeaderKey(std::string_view w) {
    if (w.empty() || !std::isalpha(static_cast<unsigned char>(w[0]))) return false;
    return std::all_of(w.begin(), w.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

}  // namespace

InputScript& InputScript::Down(int frame, KeyCode key) {
    events_.push_back({frame, InputScriptEvent::Kind::KeyDown, key, {}, 0.0f});
    return *this;
}

InputScript& InputScript::Up(int frame, KeyCode key) {
    events_.push_back({frame, InputScriptEvent::Kind::KeyUp, key, {}, 0.0f});
    return *this;
}

InputScript& InputScript::Hold(int frame, KeyCode key, int frames) {
    Down(frame, key);
    // The release comes at least one frame after the press: Hold(10, key, 0) gives down at 10 and
    // up at 11.
    return Up(frame + std::max(frames, 1), key);
}

InputScript& InputScript::Axis(int frame, std::string name, float value) {
    events_.push_back({frame, InputScriptEvent::Kind::Axis, KeyCode::None, std::move(name), value});
    return *this;
}

InputScript& InputScript::Click(int frame, std::string objectName) {
    events_.push_back({frame, InputScriptEvent::Kind::Click, KeyCode::None, std::move(objectName), 0.0f});
    return *this;
}

std::vector<InputScriptEvent> InputScript::Sorted() const {
    std::vector<InputScriptEvent> out = events_;
    // The sort has to be stable: an up and a down of the same key in one frame mean different
    // things in the other order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return out;
}

bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
    if (text.size() > kMaxScriptBytes) {
        error = "input script is too large";
        return false;
    }
    InputScript result;
    int lineNo = 0;
    std::size_t pos = 0;
    int lastFrame = 0;
    // The last line needs no newline: end becomes the text size, pos goes one past it and the loop
    // stops.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Cuts the comment before splitting into words, so no name in the text form can contain
        // '#'.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = Words(line);
        if (w.empty()) continue;
        auto fail = [&](std::string_view why) {
            error = fmt::format("input script line {}: {}", lineNo, why);
            return false;
        };
        // Only a line of exactly two words can be a header; a change needs at least three.
        if (w.size() == 2 && IsHeaderKey(w[0])) {
            // Header lines say how the recorded run was started; they come before every change.
            if (!result.events_.empty())
                return fail(fmt::format("header line '{}' after the first change", w[0]));
            if (result.Header(w[0])) return fail(fmt::format("header line '{}' given twice", w[0]));
            result.SetHeader(std::string(w[0]), std::string(w[1]));
            continue;
        }
        if (result.events_.size() >= kMaxEvents) return fail(fmt::format("more than {} changes", kMaxEvents));
        int frame = 0;
        if (w.size() < 3 || !ParseInt(w[0], frame) || frame < 0 || frame > kMaxFrame)
            return fail("expected '<frame> <down|up|tap|hold|axis|click> ...'");
        // A recording (a script with a header) is written in time order: a line before the one above it
        // is a damaged or spliced file. Hand-written scripts may list changes in any order.
        if (!result.header_.empty() && frame < lastFrame)
            return fail(fmt::format("frame {} after frame {}: lines go in frame order", frame, lastFrame));
        lastFrame = frame;
        const std::string_view verb = w[1];
        if (verb == "axis") {
            float value = 0.0f;
            if (w.size() < 4 || !ParseFloat(w.back(), value))
                return fail("expected '<frame> axis <Name> <value>'");
            // Axis names may contain spaces: the name runs up to the last word.
            const char* first = w[2].data();
            // For "10 axis Joypad Left-Right 0.5" the name runs from the start of "Joypad" to the
            // end of "Left-Right", with the spacing between them kept as written.
            const char* last = w[w.size() - 2].data() + w[w.size() - 2].size();
            result.Axis(frame, std::string(first, static_cast<std::size_t>(last - first)), value);
            continue;
        }
        if (verb == "click") {
            // Object names may contain spaces: the name is the rest of the line.
            const char* first = w[2].data();
            const char* last = w.back().data() + w.back().size();
            result.Click(frame, std::string(first, static_cast<std::size_t>(last - first)));
            continue;
        }
        KeyCode key = KeyCode::None;
        // The key is looked up before the verb is checked, so a line with both wrong reports the
        // key.
        if (!EnumFromName(w[2], key) || key == KeyCode::None)
            return fail(fmt::format("unknown key '{}'", w[2]));
        if (verb == "down" && w.size() == 3) {
            result.Down(frame, key);
        } else if (verb == "up" && w.size() == 3) {
            result.Up(frame, key);
        } else if (verb == "tap" && w.size() == 3) {
            result.Hold(frame, key, 1);
        } else if (verb == "hold" && w.size() == 4) {
            int frames = 0;
            if (!ParseInt(w[3], frames) || frames < 1 || frames > kMaxFrame)
                return fail("expected '<frame> hold <Key> <frames>' with frames of 1 or more");
            result.Hold(frame, key, frames);
        } else {
            return fail(fmt::format("unknown or malformed change '{}'", verb));
        }
    }
    // Reached only when no line failed; until here the caller's script has not been touched.
    out = std::move(result);
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    std::string text, why;
    if (!AssetFiles::Read(path, text, why)) {
        error = fmt::format("cannot open input script {}", path);
        return false;
    }
    if (!Parse(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Replacing a value keeps the entry's place, so the header is written back in its first order.
void InputScript::SetHeader(const std::string& key, std::string value) {
    for (auto& [k, v] : header_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    header_.emplace_back(key, std::move(value));
}

// The pointer leads into the script's own storage; changing the header or destroying the script
// can make it dangle.
const std::string* InputScript::Header(std::string_view key) const {
    for (const auto& [k, v] : header_)
        if (k == key) return &v;
    return nullptr;
}

std::string InputScript::ToText() const {
    std::string out;
    for (const auto& [k, v] : header_) out += fmt::format("{} {}\n", k, v);
    // Sorting here lets a script with a header pass Parse's frame-order check even when its
    // changes were added out of order. Taps and holds appear as the down and up they were stored
    // as.
    for (const auto& e : Sorted()) {
        switch (e.kind) {
            case InputScriptEvent::Kind::KeyDown:
                out += fmt::format("{} down {}\n", e.frame, EnumName(e.key));
                break;
            case InputScriptEvent::Kind::KeyUp:
                out += fmt::format("{} up {}\n", e.frame, EnumName(e.key));
                break;
            case InputScriptEvent::Kind::Axis:
                out += fmt::format("{} axis {} {}\n", e.frame, e.axis, FormatFloat(e.value));
                break;
            case InputScriptEvent::Kind::Click:
                out += fmt::format("{} click {}\n", e.frame, e.axis);
                break;
        }
    }
    return out;
}

bool InputScript::Save(const std::string& path, std::string& error) const {
    // Binary mode keeps each newline a single byte on every platform.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = fmt::format("cannot write input script {}", path);
        return false;
    }
    f << ToText();
    // Flushes before the second check, since a full disk may only show once the buffered text is
    // really written.
    f.flush();
    if (!f) {
        error = fmt::format("writing input script {} failed", path);
        return false;
    }
    return true;
}

}  // namespace bv
