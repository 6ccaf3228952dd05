/*
 * Computes, charges and saves stat upgrades under an owner's name. StatFields is passed by value
 * but holds references, so writes to count, price, weigh, maxWeigh and isFirse land in the
 * caller's record. UpgradeStat changes record and store together, and LoadSavedStat later reads
 * the same composite keys back. The coin balance is only tested here; the caller has to take
 * out.charged from it.
 */
#include "game/Catalogue.h"

#include <cmath>

#include "game/CacheUtils.h"

namespace Brawlvane {

float RoundStat(float x) {
    const double scaled = static_cast<double>(x) * 100.0;
    // Floor keeps frac within [0, 1) for negative input too: -1.125 scales to -112.5, floors to
    // -113, and as -113 is odd it moves up to -112, giving -1.12.
    double r = std::floor(scaled);
    const double frac = scaled - r;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return static_cast<float>(r / 100.0);
}

float ComputeMaxWeigh(StatFields s) {
    // Two single-precision steps, as the stored values were always made.
    const float added = s.valueNext * static_cast<float>(s.maxCount);
    const float top = s.weigh + added;
    s.maxWeigh = RoundStat(top);
    return s.maxWeigh;
}

int PriceToCharge(int count, int savedPrice) {
    // Counts 0, 5 and 10 are price steps: with 20 saved, count 5 charges 25, and count 6 charges
    // the 25 saved by that purchase.
    return count % kUpgradesPerPriceStep == 0 ? savedPrice + kUpgradePriceStep : savedPrice;
}

UpgradeOutcome UpgradeStat(StatFields s, std::string_view owner, int balance) {
    UpgradeOutcome out;
    out.value = s.weigh;
    // The balance must cover what is charged, the raised price at a price step included; testing the old
    // price there would let a press drive the balance below zero.
    const int price = PriceToCharge(s.count, s.price);
    const bool raise = price != s.price;
    if (balance < price) return out;
    if (s.count >= s.maxCount) return out;

    // Count 0 is a price step, so the first upgrade from 0 writes the price key that LoadSavedStat
    // will read.
    if (raise) {
        s.price += kUpgradePriceStep;
        CacheUtils::SetInt(CacheUtils::UpgradeKey(CacheUtils::PrefixPriceUpgrade, owner, s.name), s.price);
    }
    const float next = s.weigh + s.valueNext;
    s.weigh = RoundStat(next);
    s.isFirse = true;
    CacheUtils::SetBool(CacheUtils::UpgradeKey(CacheUtils::PrefixIsFirst, owner, s.name), true);
    CacheUtils::SetFloat(CacheUtils::UpgradeKey(CacheUtils::PrefixWeigh, owner, s.name), s.weigh);
    s.count += 1;
    CacheUtils::SetInt(CacheUtils::UpgradeKey(CacheUtils::PrefixCountUpgrade, owner, s.name), s.count);

    out.bought = true;
    out.charged = s.price;
    out.value = s.weigh;
    return out;
}

void LoadSavedStat(StatFields s, std::string_view owner) {
    s.isFirse = s.count < 1
                    ? CacheUtils::GetBool(CacheUtils::UpgradeKey(CacheUtils::PrefixIsFirst, owner, s.name))
                    : true;
    // Without this return a stat never upgraded would have its scene values replaced by the 0 that
    // absent keys read.
    if (!s.isFirse) return;
    s.count = CacheUtils::GetInt(CacheUtils::UpgradeKey(CacheUtils::PrefixCountUpgrade, owner, s.name));
    s.price = CacheUtils::GetInt(CacheUtils::UpgradeKey(CacheUtils::PrefixPriceUpgrade, owner, s.name));
    // UpgradeStat does not write this key; it holds what StoreMaxWeigh saved, or reads 0.
    s.maxWeigh = CacheUtils::GetFloat(CacheUtils::UpgradeKey(CacheUtils::PrefixMaxWeigh, owner, s.name));
    s.weigh = CacheUtils::GetFloat(CacheUtils::UpgradeKey(CacheUtils::PrefixWeigh, owner, s.name));
}

void StoreMaxWeigh(StatFields s, std::string_view owner) {
    if (s.count >= s.maxCount) return;
    CacheUtils::SetFloat(CacheUtils::UpgradeKey(CacheUtils::PrefixMaxWeigh, owner, s.name),
                         ComputeMaxWeigh(s));
}

bool SavedUnlock(std::string_view name, int price) { return price == 0 || CacheUtils::GetBool(name); }

}  // namespace Brawlvane
