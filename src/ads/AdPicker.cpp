/*
 * Chooses which ad adapter serves a request, either by list order or by a weighted random draw.
 * Both ways skip adapters that have no ad of the wanted type loaded, and both give null when
 * nothing can be picked. Ordered picks can rotate, with the position kept in cursors the caller
 * owns, so the same cursors must come back on each call. Weighted picks keep no state here and
 * take their random number from the caller. The result is a plain pointer into the adapter list
 * and does not keep the adapter alive.
 */
#include "ads/AdPicker.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ads/LogUtils.h"
#include "engine/scene/Fields.h"

namespace Brawlvane::Ads {
namespace {

const char* RotationText(SupportedAdTypes t) {
    switch (t) {
        case SupportedAdTypes::Banner:
            return "AdsManager Got banner loaded from index: ";
        case SupportedAdTypes::Interstitial:
            return "AdsManager Got Inter loaded from index: ";
        default:
            // Only Rewarded gets here, since PickInOrder returns early for a type without a
            // cursor.
            return "AdsManager Got Reward loaded from index: ";
    }
}

int* CursorOf(PickCursors& c, SupportedAdTypes t) {
    switch (t) {
        case SupportedAdTypes::Banner:
            return &c.banner;
        case SupportedAdTypes::Interstitial:
            return &c.inter;
        case SupportedAdTypes::Rewarded:
            return &c.reward;
        default:
            return nullptr;
    }
}

}  // namespace

bool AdPicker::Ready(IAdsManager& a, SupportedAdTypes type) {
    switch (type) {
        case SupportedAdTypes::Banner:
            return a.BannerLoaded();
        case SupportedAdTypes::Interstitial:
            return a.InterLoaded();
        case SupportedAdTypes::Rewarded:
            return a.RewardLoaded();
        default:
            return false;
    }
}

IAdsManager* AdPicker::PickInOrder(const Adapters& adapters, SupportedAdTypes type, bool isNext,
                                   PickCursors& cursors) {
    const int count = static_cast<int>(adapters.size());
    // Without rotation the first ready adapter wins every time and the cursors stay untouched.
    if (!isNext) {
        if (type == SupportedAdTypes::None) return nullptr;
        for (int i = 0; i < count; ++i) {
            if (!Ready(*adapters[i], type)) continue;
            LogUtils::Log("AdsManager Got {} loaded from index: {}", bv::EnumName(type), i);
            return adapters[i].get();
        }
        return nullptr;
    }
    // Every cursor that reached the last position starts over, whichever type is asked.
    for (int* c : {&cursors.banner, &cursors.inter, &cursors.reward})
        if (*c >= count - 1) *c = -1;
    int* cursor = CursorOf(cursors, type);
    if (!cursor) return nullptr;
    IAdsManager* remembered = nullptr;
    for (int i = 0; i < count; ++i) {
        IAdsManager* a = adapters[i].get();
        if (!Ready(*a, type)) continue;
        // Only a ready adapter past the cursor counts as next; one at or before it is just a
        // fallback.
        if (i > *cursor) {
            *cursor = i;
            LogUtils::Log("{}{} ads: {}", RotationText(type), i, bv::EnumName(a->IsAdsType()));
            return a;
        }
        remembered = a;
    }
    // Stepping on even without a new pick lets the rotation wrap. With three adapters, 0 and 1
    // ready and the cursor at 1, this call returns 1 and moves the cursor to 2; the next call
    // resets it to -1 and picks 0.
    ++*cursor;
    LogUtils::Log("AdsManager Use current {} ads: {}", *cursor, bv::EnumName(type));
    return remembered;
}

IAdsManager* AdPicker::PickByWeight(const Adapters& adapters, SupportedAdTypes type, const Draw& draw) {
    // Small fixed buffer: the pick runs on every request and must not allocate.
    constexpr int kMax = 32;
    IAdsManager* ready[kMax];
    int sums[kMax];
    int n = 0;
    // Weights come from the configuration file: the running sum saturates instead of wrapping, so two
    // huge weights cannot turn into a negative total.
    long long total = 0;
    constexpr long long kMaxTotal = std::numeric_limits<int>::max();
    for (const auto& a : adapters) {
        if (n == kMax) break;
        if (!Ready(*a, type)) continue;
        // A negative weight counts as zero.
        total = std::min(kMaxTotal, total + std::max(0, a->Weight()));
        ready[n] = a.get();
        sums[n] = static_cast<int>(total);
        ++n;
    }
    // The draw should be from 0 to total - 1; a result of total or more selects nothing.
    const int r = total > 0 ? draw(static_cast<int>(total)) : 0;
    if (LogUtils::Enabled())
        for (int i = 0; i < n; ++i)
            LogUtils::Log("{} weight {}", bv::EnumName(ready[i]->IsAdsType()), sums[i]);
    for (int i = 0; i < n; ++i) {
        // Weights 10, 0, 30 give sums 10, 10, 40: draws 0 to 9 take the first, 10 to 39 the third.
        // A zero weight adds no range, so it is never picked, and if all are zero the result is
        // null.
        if (sums[i] > r) {
            LogUtils::Log("AdsManager SHOW AD FROM: {} weight {}", bv::EnumName(ready[i]->IsAdsType()), r);
            return ready[i];
        }
    }
    return nullptr;
}

}  // namespace Brawlvane::Ads
