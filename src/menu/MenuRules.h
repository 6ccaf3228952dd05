#pragma once
// The menu's index arithmetic: carousel wrap, the level chooser's wrap and saved indexes brought back
// inside their lists.
#include <optional>
#include <string_view>

namespace Brawlvane {

/// index + step; below 0 becomes the last index, past the last becomes 0. 0 for an empty list.
int WrapIndex(int index, int step, int count);
/// level + step; below 1 becomes last, past last becomes 1.
int StepLevel(int level, int step, int last);
/// The whole number a button's text argument holds ("-1", "+2", "3"); nothing for other text.
std::optional<int> WholeNumber(std::string_view text);
/// A saved index outside 0..count-1 (an old or edited store) becomes 0, with a warning naming the key.
int ClampSavedIndex(int index, int count, std::string_view key);

}  // namespace Brawlvane
