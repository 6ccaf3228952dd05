#include "ads/KitPrefs.h"

#include "engine/prefs/Prefs.h"

namespace Brawlvane::Ads {

std::string KitPrefs::StoredKey(std::string_view key) {
    std::string stored(kPrefix);
    stored += key;
    return stored;
}

std::string KitPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return bv::Prefs::GetString(StoredKey(key), defaultValue);
}

int KitPrefs::GetInt(std::string_view key, int defaultValue) {
    return bv::Prefs::GetInt(StoredKey(key), defaultValue);
}

void KitPrefs::SetString(std::string_view key, std::string_view value) {
    bv::Prefs::SetString(StoredKey(key), value);
}

void KitPrefs::SetInt(std::string_view key, int value) { bv::Prefs::SetInt(StoredKey(key), value); }

bool KitPrefs::HasKey(std::string_view key) { return bv::Prefs::HasKey(StoredKey(key)); }

void KitPrefs::DeleteKey(std::string_view key) { bv::Prefs::DeleteKey(StoredKey(key)); }

std::size_t KitPrefs::Count() { return bv::Prefs::KeysWithPrefix(kPrefix).size(); }

void KitPrefs::DeleteAll() {
    for (const std::string& key : bv::Prefs::KeysWithPrefix(kPrefix)) bv::Prefs::DeleteKey(key);
}

void KitPrefs::MigrateLegacyKeys() {
    // Only what the kit wrote itself moves; values a configuration once wrote at the top level cannot be
    // told from the game's keys and stay where they are.
    // The ad removal moves on its own, out of this space (Purchases).
    constexpr std::string_view kPlayed = "PLAYED";
    if (bv::Prefs::HasKey(kPlayed) && !HasKey(kPlayed)) {
        SetString(kPlayed, bv::Prefs::GetString(kPlayed));
        bv::Prefs::DeleteKey(kPlayed);
    }
}

}  // namespace Brawlvane::Ads
