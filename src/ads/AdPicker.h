#pragma once
/// Choosing the network that serves a request: first ready in list order, rotating, or by weight.
#include <functional>
#include <memory>
#include <vector>

#include "ads/AdTypes.h"
#include "ads/IAdsManager.h"

namespace Brawlvane::Ads {

/// Position of the adapter last chosen per ad type in rotating order; -1 before the first.
struct PickCursors {
    int banner = -1;
    int inter = -1;
    int reward = -1;
};

class AdPicker {
public:
    using Adapters = std::vector<std::unique_ptr<IAdsManager>>;
    /// Draws a whole number from 0 to total - 1.
    using Draw = std::function<int(int total)>;

    /// The adapter's readiness for that ad type (None: never ready).
    static bool Ready(IAdsManager& a, SupportedAdTypes type);
    /// isNext false: the first ready adapter. True: the next ready one after the type's cursor,
    /// wrapping round; the cursor moves on even when none is ready.
    static IAdsManager* PickInOrder(const Adapters& adapters, SupportedAdTypes type, bool isNext,
                                    PickCursors& cursors);
    /// A ready adapter drawn with chances proportional to the weights; weight 0 is never drawn.
    static IAdsManager* PickByWeight(const Adapters& adapters, SupportedAdTypes type, const Draw& draw);
};

}  // namespace Brawlvane::Ads
