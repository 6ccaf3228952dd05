#pragma once
// Save keys and typed accessors over the preferences store. Every call goes straight to the store.
#include <string>
#include <string_view>

namespace Brawlvane {

class CacheUtils {
public:
    CacheUtils() = delete;

    // Fixed keys; the stored strings are what older saves hold, so they never change.
    static constexpr const char* KeyModelCharIndex = "KeyModelCharIndex";
    static constexpr const char* KeyModelWeaponIndex = "KeyModelWeaponIndex";
    static constexpr const char* KeyWeaponEquid = "KeWeaponEquid";
    static constexpr const char* KeyCoins = "KeyCoins";
    static constexpr const char* KeyLevel = "Level";
    static constexpr const char* KeyMusic = "KeyMusic";
    static constexpr const char* KeySound = "KeySound";
    static constexpr const char* GameOpenFirst = "GameOpenFirst";

    // Prefixes of the upgrade keys: prefix + owner name + stat name, no separator.
    static constexpr const char* PrefixIsFirst = "IsFirst";
    static constexpr const char* PrefixCountUpgrade = "CountUpgade";
    static constexpr const char* PrefixPriceUpgrade = "PriceUpgade";
    static constexpr const char* PrefixWeigh = "Weigh";
    static constexpr const char* PrefixMaxWeigh = "MaxWeigh";
    /// Prefix of a hero's mana key: "MP" + hero name.
    static constexpr const char* PrefixMana = "MP";

    /// "MP" + hero name.
    static std::string ManaKey(std::string_view heroName);
    /// prefix + owner + stat, the composite upgrade keys.
    static std::string UpgradeKey(std::string_view prefix, std::string_view owner, std::string_view stat);

    /// Absent reads 0.
    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    /// Absent reads 0.
    static float GetFloat(std::string_view key);
    static void SetFloat(std::string_view key, float value);
    /// True only when the key holds the int 1; absent, 0, 2 or a value of another type read false.
    static bool GetBool(std::string_view key);
    /// Stores 1 or 0.
    static void SetBool(std::string_view key, bool state);
    /// Absent reads "".
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    /// Wipes the whole store, the ads kit's keys included.
    static void DeleteAllKey();

    /// Adds delta to the stored balance and returns the new one. A change, not an absolute, so coins
    /// a late store open brought back are never overwritten; the balance stays within 0 and the int
    /// limit, with a warning when a sum leaves it.
    static int AddCoins(long long delta);

    /// How a value this run changed before the store could be opened joins what the store held by
    /// then (see Prefs::SetLateOpenMerge): coins add what the run earned or spent, progress and upgrade
    /// counts keep the higher, anything else takes the run's value.
    static int MergeLateOpen(std::string_view key, int stored, int before, int now);
};

}  // namespace Brawlvane
