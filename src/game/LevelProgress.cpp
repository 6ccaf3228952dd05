/*
 * Works out and stores the next playable level after a win.
 */
#include "game/LevelProgress.h"

#include <limits>

#include "game/CacheUtils.h"

namespace Brawlvane {

int SaveLevelProgress(std::string_view NameMap, int level, bool lastLevel) {
    if (lastLevel) {
        CacheUtils::SetInt(NameMap, level);
        return level;
    }
    const int stored = CacheUtils::GetInt(NameMap);
    if (level < stored) return stored;
    // Level 3 with 3 stored gives 4; the highest int is kept as it is, since adding 1 would
    // overflow.
    const int next = level == std::numeric_limits<int>::max() ? level : level + 1;
    CacheUtils::SetInt(NameMap, next);
    return next;
}

}  // namespace Brawlvane
