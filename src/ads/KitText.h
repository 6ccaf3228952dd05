#pragma once
/// Text helpers of the ads kit: trimming, case, and the lenient number and bool parsing its preferences use.
#include <optional>
#include <string>
#include <string_view>

namespace Brawlvane::Ads::KitText {

/// Without leading and trailing blanks (space, tab, line breaks, vertical tab, form feed).
std::string_view Trim(std::string_view s);
std::string Lower(std::string_view s);
std::string Upper(std::string_view s);
/// A whole decimal integer with an optional sign, blanks around allowed; none on overflow or other text.
std::optional<int> ParseInt(std::string_view s);
/// "true" or "false" in any letter case, blanks around allowed.
std::optional<bool> ParseBool(std::string_view s);
/// "True" / "False", the way the kit writes booleans into texts and defaults.
inline const char* BoolText(bool b) { return b ? "True" : "False"; }
/// Valid UTF-8 without control characters other than tab: a line a person could have written.
bool IsText(std::string_view s);

}  // namespace Brawlvane::Ads::KitText
