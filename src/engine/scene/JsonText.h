#pragma once
/// Reading content JSON safely: syntax, number range and nesting errors with their line and column,
/// and bounded previews of values for messages.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bv {

using Json = nlohmann::json;

/// Deepest nesting of lists and objects a content file may use. Real files stay far below it; the
/// limit keeps every recursive walk over loaded values (loading, cloning, messages) off the stack's end.
inline constexpr int kMaxJsonDepth = 64;

/// Parses text into out. On failure error is "<file>: malformed JSON at line L, column C: <why>", for
/// bad syntax, a number out of the double range or nesting deeper than kMaxJsonDepth.
bool ParseJson(std::string_view text, const std::string& file, Json& out, std::string& error);

/// At most about maxChars characters of a value for a message; never serialises more than it shows.
std::string JsonPreview(const Json& j, size_t maxChars = 60);

}  // namespace bv
