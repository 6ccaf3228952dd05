// Save keys over the preferences store: the boolean rule, absent defaults, the exact key strings, wipes;
// and the game settings asset.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "EngineTest.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "game/CacheUtils.h"
#include "game/GameSettings.h"

namespace Brawlvane {
namespace {

// Checks what the save helpers put into the preferences store by going in through one side and
// reading through the other: values written with raw Prefs calls are read with CacheUtils, and the
// reverse. That pins both the key strings and the stored types, which existing saves depend on.
// The settings tests further down use a fixture of their own and switch the asset root before the
// first read, since that root decides whether values come from the asset or from built-in
// defaults.
class CacheUtilsTest : public bvtest::EngineTest {};

TEST_F(CacheUtilsTest, BoolIsTrueOnlyForTheIntOne) {
    struct Case {
        const char* what;
        void (*store)();
        bool expected;
    };
    // Each row writes the key by its literal name and with its own type, so the table covers wrong
    // types as well as wrong numbers. A float or string that looks like 1 still reads as false.
    const Case cases[] = {
        {"absent", [] {}, false},
        {"int 0", [] { bv::Prefs::SetInt("KeyMusic", 0); }, false},
        {"int 1", [] { bv::Prefs::SetInt("KeyMusic", 1); }, true},
        {"int 2", [] { bv::Prefs::SetInt("KeyMusic", 2); }, false},
        {"int -1", [] { bv::Prefs::SetInt("KeyMusic", -1); }, false},
        {"float 1", [] { bv::Prefs::SetFloat("KeyMusic", 1.0f); }, false},
        {"string 1", [] { bv::Prefs::SetString("KeyMusic", "1"); }, false},
    };
    for (const Case& c : cases) {
        // Clears what the previous row stored; without this the "absent" row would depend on its
        // place in the table.
        bv::Prefs::DeleteKey("KeyMusic");
        c.store();
        EXPECT_EQ(CacheUtils::GetBool(CacheUtils::KeyMusic), c.expected) << c.what;
    }
    CacheUtils::SetBool(CacheUtils::KeyMusic, true);
    // The fallback of -1 tells a stored 0 from a missing key, so the check on false below proves
    // that SetBool writes 0 and does not delete the key.
    EXPECT_EQ(bv::Prefs::GetInt("KeyMusic", -1), 1);
    CacheUtils::SetBool(CacheUtils::KeyMusic, false);
    EXPECT_EQ(bv::Prefs::GetInt("KeyMusic", -1), 0);
}

// The balance is an int in the store: a sum that leaves 0 … INT_MAX keeps the nearest end and says so.
TEST_F(CacheUtilsTest, CoinsAddAsChangesAndStayWithinTheBalancesRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int stored;
        long long delta;
        int expected;
        bool warned;
    };
    // The sum must be formed in a type wider than int: 2147483640 + 27 is 2147483667, which is 20
    // past the top and ends at 2147483647. The last row has a change that does not fit an int by
    // itself. At the other end 10 - 11 gives -1 and is kept at 0, while 500 - 500 lands exactly on
    // 0 and is no reason to warn.
    for (const Case& c :
         {Case{500, 30, 530, false}, Case{500, -500, 0, false}, Case{2147483640, 27, kMax, true},
          Case{kMax, 1, kMax, true}, Case{10, -11, 0, true}, Case{0, 3LL * kMax, kMax, true}}) {
        CacheUtils::SetInt(CacheUtils::KeyCoins, c.stored);
        // A new capture for each row, so the count below belongs to this one addition.
        bv::LogCapture log;
        EXPECT_EQ(CacheUtils::AddCoins(c.delta), c.expected) << c.stored << " " << c.delta;
        EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyCoins), c.expected);
        EXPECT_EQ(log.Count("Coins:", bv::LogLevel::Warning), c.warned ? 1 : 0) << c.stored << " " << c.delta;
    }
}

TEST_F(CacheUtilsTest, FreshStoreReadsDefaults) {
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyCoins), 0);
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyLevel), 0);
    EXPECT_EQ(CacheUtils::GetFloat("WeighKnightSpeed"), 0.0f);
    EXPECT_EQ(CacheUtils::GetString("TimeSpin"), "");
    EXPECT_FALSE(CacheUtils::GetBool(CacheUtils::GameOpenFirst));
    // A value of another type reads as absent.
    bv::Prefs::SetString(CacheUtils::KeyCoins, "500");
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyCoins), 0);
}

TEST_F(CacheUtilsTest, EquippedWeaponKeyIsSpelledAsSaved) {
    // The constant's name and its string differ by one letter. A value under the name's spelling
    // is not found, and a write through the constant lands under "KeWeaponEquid"; correcting the
    // string would lose the weapon that players have saved.
    bv::Prefs::SetInt("KeyWeaponEquid", 3);
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyWeaponEquid), 0);
    CacheUtils::SetInt(CacheUtils::KeyWeaponEquid, 2);
    EXPECT_EQ(bv::Prefs::GetInt("KeWeaponEquid", -1), 2);
    // Story progress shares the results screen's key.
    bv::Prefs::SetInt("Level", 4);
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyLevel), 4);
}

// Parts are joined as they are, so an empty owner leaves the bare prefix. The spelling "Upgade" is
// part of the saved key and has to stay.
TEST_F(CacheUtilsTest, CompositeKeysHaveNoSeparator) {
    EXPECT_EQ(CacheUtils::ManaKey("Knight"), "MPKnight");
    EXPECT_EQ(CacheUtils::ManaKey(""), "MP");
    EXPECT_EQ(CacheUtils::UpgradeKey(CacheUtils::PrefixCountUpgrade, "Axe", "Damage"),
              "CountUpgadeAxeDamage");
    EXPECT_EQ(CacheUtils::UpgradeKey(CacheUtils::PrefixPriceUpgrade, "Axe", "Damage"),
              "PriceUpgadeAxeDamage");
}

TEST_F(CacheUtilsTest, DeleteAllKeyWipesEveryKeyOfTheStore) {
    CacheUtils::SetInt(CacheUtils::KeyCoins, 300);
    CacheUtils::SetBool(CacheUtils::GameOpenFirst, true);
    bv::Prefs::SetString("AdsInterstitialCapping", "30");  // kept by the ads kit, not through CacheUtils
    bv::Prefs::SetFloat("WeighKnightSpeed", 2.1f);
    CacheUtils::DeleteAllKey();
    for (const char* key : {"KeyCoins", "GameOpenFirst", "AdsInterstitialCapping", "WeighKnightSpeed"})
        EXPECT_FALSE(bv::Prefs::HasKey(key)) << key;
}

class CacheSettingsAsset : public bvtest::EngineTest {};

TEST_F(CacheSettingsAsset, GameAssetLoadsItsValues) {
    bv::Resources::SetAssetRoot(BV_DEFAULT_ASSET_DIR);
    bv::LogCapture log;
    GameSettings& s = GameSettings::Get();
    EXPECT_EQ(log.Count("GameSettings", bv::LogLevel::Error), 0);
    // Both ways of asking give the same object, so a change made through one is seen through the
    // other.
    EXPECT_EQ(&s, bv::Resources::Load<GameSettings>("GameSettings"));
    EXPECT_FLOAT_EQ(s.timeScale, 1.0f);
    EXPECT_EQ(s.framerate, 60);
    EXPECT_FALSE(s.showFPSCounter);
    EXPECT_FLOAT_EQ(s.MusicVolume, 0.7f);
    EXPECT_FLOAT_EQ(s.SFXVolume, 0.9f);
}

TEST_F(CacheSettingsAsset, MissingAssetReadsDefaults) {
    bv::Resources::SetAssetRoot("/nonexistent-brawlvane-assets");
    bv::LogCapture log;
    GameSettings& s = GameSettings::Get();
    s.timeScale = 0.2f;  // a caller's write must not leak into the next read
    // With no asset to share, each Get hands out the default values again, so the 0.2 written
    // through the earlier reference does not show up here.
    EXPECT_FLOAT_EQ(GameSettings::Get().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(GameSettings::Get().SFXVolume, 0.9f);
    EXPECT_GE(log.Count("GameSettings", bv::LogLevel::Error), 1);
}

}  // namespace
}  // namespace Brawlvane
