#pragma once
/// KitPrefs: the ads kit's own key space in the preferences store. The kit's keys keep their names; they
/// are stored under a prefix, so nothing the kit writes, wipes or receives from its configuration server
/// can touch the game's progress.
#include <cstddef>
#include <string>
#include <string_view>

namespace Brawlvane::Ads {

class KitPrefs {
public:
    /// Prefix of every kit key in the store; no game key contains a '/'.
    static constexpr std::string_view kPrefix = "ads/";
    /// Keys the kit keeps at most; a configuration cannot grow the store without bound.
    static constexpr std::size_t kMaxKeys = 512;

    /// The key as stored: kPrefix + key.
    static std::string StoredKey(std::string_view key);

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Keys in the kit's space.
    static std::size_t Count();
    /// Deletes every kit key (the configuration's "CLEAR_CACHE"); the game's keys stay.
    static void DeleteAll();
    /// Moves the launch count from where earlier builds kept it, beside the game's keys, into the kit's
    /// space. Runs once per store; later calls do nothing.
    static void MigrateLegacyKeys();
};

}  // namespace Brawlvane::Ads
