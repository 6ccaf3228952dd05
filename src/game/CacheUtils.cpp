/*
 * Wraps the Prefs store in typed access, where a missing key reads as 0, false or an empty string,
 * and builds compound keys. AddCoins keeps the coin balance within 0 and the largest int.
 * MergeLateOpen only computes the value to keep; storing it is up to the caller.
 */
#include "game/CacheUtils.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"

namespace Brawlvane {

std::string CacheUtils::ManaKey(std::string_view heroName) {
    std::string key(PrefixMana);
    key += heroName;
    return key;
}

// The parts are joined without separators, and their order is part of the key: changing it would
// orphan saved values.
std::string CacheUtils::UpgradeKey(std::string_view prefix, std::string_view owner, std::string_view stat) {
    std::string key(prefix);
    key += owner;
    key += stat;
    return key;
}

int CacheUtils::GetInt(std::string_view key) { return bv::Prefs::GetInt(key, 0); }
void CacheUtils::SetInt(std::string_view key, int value) { bv::Prefs::SetInt(key, value); }
float CacheUtils::GetFloat(std::string_view key) { return bv::Prefs::GetFloat(key, 0.0f); }
void CacheUtils::SetFloat(std::string_view key, float value) { bv::Prefs::SetFloat(key, value); }
// Only exactly 1 reads as true; a stored 2 reads as false.
bool CacheUtils::GetBool(std::string_view key) { return bv::Prefs::GetInt(key, 0) == 1; }
void CacheUtils::SetBool(std::string_view key, bool state) { bv::Prefs::SetInt(key, state ? 1 : 0); }
std::string CacheUtils::GetString(std::string_view key) { return bv::Prefs::GetString(key, ""); }
void CacheUtils::SetString(std::string_view key, std::string_view value) { bv::Prefs::SetString(key, value); }
void CacheUtils::DeleteKey(std::string_view key) { bv::Prefs::DeleteKey(key); }
void CacheUtils::DeleteAllKey() { bv::Prefs::DeleteAll(); }

int CacheUtils::AddCoins(long long delta) {
    const long long stored = GetInt(KeyCoins);
    // Bounding delta to 2^40 either way keeps the sum from overflowing, yet still exceeds the int
    // range by far.
    const long long sum = stored + std::clamp<long long>(delta, -(1LL << 40), 1LL << 40);
    // With 50 stored, a delta of -80 sums to -30; 0 is kept and a warning logged.
    const long long kept = std::clamp<long long>(sum, 0, std::numeric_limits<int>::max());
    if (kept != sum)
        bv::Log::Warning("Coins: {} {:+} leaves the balance's range; kept at {}", stored, delta, kept);
    SetInt(KeyCoins, static_cast<int>(kept));
    return static_cast<int>(kept);
}

int CacheUtils::MergeLateOpen(std::string_view key, int stored, int before, int now) {
    if (key == KeyCoins) {
        // The run started from 0 coins, not the real balance: what it changed is the difference.
        const long long merged = static_cast<long long>(stored) + now - before;
        // With 500 stored, 0 before and 30 now, the result is 530.
        return static_cast<int>(std::clamp<long long>(merged, 0, std::numeric_limits<int>::max()));
    }
    // Progress never drops: 7 stored against 3 now keeps 7. For other keys the run's value wins.
    if (key == KeyLevel || key == "Arena" || key.starts_with(PrefixCountUpgrade))
        return std::max(stored, now);
    return now;
}

}  // namespace Brawlvane
