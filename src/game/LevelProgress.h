#pragma once
// Progress in a family of maps ("Level", "Arena"): the number of the level the player may play next.
#include <string_view>

namespace Brawlvane {

/// Stores progress after a win under the family's key. The last level of a family stores its own
/// number; any other level stores level + 1 unless the saved progress is already higher.
/// Returns the value the key holds afterwards.
int SaveLevelProgress(std::string_view NameMap, int level, bool lastLevel);

}  // namespace Brawlvane
