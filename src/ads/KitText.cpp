/*
 * Trims text, changes its case, parses it and checks it by plain byte comparison, so the locale
 * has no say in the result. Trim returns a view into its argument, Lower and Upper return new
 * strings. ParseInt and ParseBool trim first and answer nullopt when the text does not fit.
 */
#include "ads/KitText.h"

#include <charconv>

namespace Brawlvane::Ads::KitText {
namespace {
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && Blank(s[b])) ++b;
    while (e > b && Blank(s[e - 1])) --e;
    // Text of blanks alone ends with b == e and gives an empty view. The result must not outlive
    // the characters behind s.
    return s.substr(b, e - b);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = LowerChar(c);
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = UpperChar(c);
    return out;
}

std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    // from_chars takes a leading minus but no plus, so one plus is dropped by hand: " +12 " gives
    // 12.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Both checks are needed: ec catches overflow and missing digits, end catches trailing text
    // such as "12x", where from_chars itself succeeds with 12.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<bool> ParseBool(std::string_view s) {
    const std::string l = Lower(Trim(s));
    if (l == "true") return true;
    if (l == "false") return false;
    return std::nullopt;
}

bool IsText(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
            ++i;
            continue;
        }
        int len = 0;
        unsigned cp = 0;
        // The lead byte gives the length and the first payload bits: C3 A9 starts with cp 3 and
        // ends as (3 << 6) | 0x29 = 0xE9.
        if ((c & 0xE0) == 0xC0)
            len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            len = 4, cp = c & 0x07;
        else
            return false;
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + static_cast<std::size_t>(len) > s.size()) return false;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past the last plane are not text.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        if (cp >= 0x80 && cp < 0xA0) return false;  // C1 control characters
        i += static_cast<std::size_t>(len);
    }
    return true;
}

}  // namespace Brawlvane::Ads::KitText
