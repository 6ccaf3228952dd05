/*
 * Turns colour text into Color and back. Parsing splits on the first character: without '#' the
 * text is looked up in a name table, otherwise its digits are checked, joined into bytes and
 * converted through Color32. Printing goes through Color32 as well, so both directions work in
 * 8-bit steps.
 */
#include "engine/math/ColorUtility.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "engine/math/Color32.h"

namespace bv {

namespace {

// Returns 0..15, or -1 for a character that is not a hex digit, which the parser uses to reject
// the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names are compared exactly, so "Red" is not found.
constexpr std::array<std::pair<std::string_view, Color>, 12> kNamed{{
    {"white", Color::white()},
    {"black", Color::black()},
    {"red", Color::red()},
    {"green", Color::green()},
    {"blue", Color::blue()},
    {"yellow", Color::yellow()},
    {"cyan", Color::cyan()},
    {"magenta", Color::magenta()},
    {"gray", Color::gray()},
    {"grey", Color::gray()},
    {"clear", Color::clear()},
    {"orange", Color(1.0f, 0.64705884f, 0.0f, 1.0f)},
}};

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const auto& [name, color] : kNamed) {
            if (name == text) {
                out = color;
                return true;
            }
        }
        return false;
    }
    std::string_view hex = text.substr(1);
    // This check must precede the loop below, since it also keeps the index within the eight
    // entries of digits.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    int digits[8] = {};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    // Alpha starts at 255, so forms without an alpha part are opaque.
    std::uint8_t ch[4] = {0, 0, 0, 255};
    bool shortForm = hex.size() <= 4;
    std::size_t channels = shortForm ? hex.size() : hex.size() / 2;
    for (std::size_t c = 0; c < channels; ++c) {
        // Short forms repeat each digit: "#F80" is "#FF8800".
        int v = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
        // Both forms peak at 255 (15 * 17 and 15 * 16 + 15), so the cast loses nothing.
        ch[c] = static_cast<std::uint8_t>(v);
    }
    out = Color32(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

std::optional<Color> ColorUtility::Parse(std::string_view text) {
    Color c;
    if (!TryParseHtmlString(text, c)) return std::nullopt;
    return c;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& c) {
    // Color32 clamps and rounds, so each channel fits two digits: 0.5 becomes 128 and prints as
    // "80".
    Color32 c32(c);
    return fmt::format("{:02X}{:02X}{:02X}", c32.r, c32.g, c32.b);
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& c) {
    Color32 c32(c);
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", c32.r, c32.g, c32.b, c32.a);
}

}  // namespace bv
