#pragma once
/// Text forms of colours used by content files: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and a few names.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace bv {

/// Parses and prints HTML-style colour strings.
struct ColorUtility {
    /// Parses "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" (the '#' is required for hex) or a lower-case name
    /// such as "red"; leaves out untouched and returns false on anything else.
    static bool TryParseHtmlString(std::string_view text, Color& out);
    /// Same as TryParseHtmlString, as an optional.
    static std::optional<Color> Parse(std::string_view text);
    /// "RRGGBB", upper case, no '#'.
    static std::string ToHtmlStringRGB(const Color& c);
    /// "RRGGBBAA", upper case, no '#'.
    static std::string ToHtmlStringRGBA(const Color& c);
};

}  // namespace bv
