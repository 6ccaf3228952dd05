// The catalogue: stat rounding, the value at the last upgrade, the price schedule and the upgrade step
// with its save keys, the unlock rule, the pushes into a weapon's pickup template and the skin picker.
#include <gtest/gtest.h>

#include <memory>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Template.h"
#include "game/CacheUtils.h"
#include "game/CharacterStats.h"
#include "game/GlobalPlayerData.h"
#include "game/WeaponPickup.h"
#include "game/WeaponState.h"
#include "world/MatCreat.h"

namespace {

using namespace Brawlvane;

// Exercises the shop's arithmetic and its side effects on records built by hand, so that each
// expected number can be worked out from the lines above it. An upgrade changes three places: the
// record in memory, the save keys made from prefix, owner and stat, and for weapons the pickup
// template that later clones are made from. The tests follow a purchase through each of these,
// then check how hero stats are handed to the level and how a skin is drawn at random.
class CatalogueTest : public bvtest::EngineTest {
protected:
    static std::string Key(const char* prefix, const char* owner, const char* stat) {
        return CacheUtils::UpgradeKey(prefix, owner, stat);
    }
};

// Needs no engine, so it uses no fixture. Only fractions that binary can hold exactly are true
// halves: 0.125 is 12.5 hundredths and goes to 12, 0.375 is 37.5 and goes to 38. Decimal halves
// such as 0.165 are stored slightly off and simply go to the nearer side.
TEST(CatalogueRoundTest, TwoDecimalsHalvesToEven) {
    struct Case {
        float in, want;
    } cases[] = {
        {0.125f, 0.12f},  // exact half: down to even
        {0.375f, 0.38f},  // exact half: up to even
        {2.5f, 2.5f},    {1.0f, 1.0f},   {-0.125f, -0.12f}, {-0.375f, -0.38f},
        {0.165f, 0.17f},  // the float is a hair above the half
        {1.135f, 1.13f},  // and this one a hair below
        {1.005f, 1.0f},  {7.999f, 8.0f}, {0.004f, 0.0f},    {123.456f, 123.46f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(RoundStat(c.in), c.want) << c.in;
}

TEST_F(CatalogueTest, MaxWeighUsesEachRecordsOwnMaxCount) {
    CharacterUpgradeInfo hero;
    hero._weigh = 1.0f;
    hero.valueNext = 0.1f;
    // The maximum is the present value plus the step times the upgrade limit, 15 unless set: 1.0 +
    // 15 * 0.1 = 2.5. With a limit of 3 below it is 1.7 + 3 * 0.05 = 1.85. The call also stores
    // its result in _maxWeigh.
    EXPECT_FLOAT_EQ(hero.MaxWeigh(), 2.5f);
    EXPECT_FLOAT_EQ(hero._maxWeigh, 2.5f);
    hero.maxUpgrade = 3;
    hero._weigh = 1.7f;
    hero.valueNext = 0.05f;
    EXPECT_FLOAT_EQ(hero.MaxWeigh(), 1.85f);

    WeaponUpgradeInfo weapon;
    weapon._weigh = 4.0f;
    weapon.valueNext = 0.333f;
    weapon.maxUpgrade = 10;
    // 4.0 + 10 * 0.333 = 7.33, using the limit set on this record.
    EXPECT_FLOAT_EQ(weapon.MaxWeigh(), 7.33f);
    // Price is not a plain getter: each call raises the stored price by 5 and returns the new one,
    // so asking twice gives 5 and then 10. Calling it just to show a price would change what the
    // player pays.
    EXPECT_EQ(weapon.Price(), 5);
    EXPECT_EQ(weapon.Price(), 10);
}

TEST_F(CatalogueTest, UpgradePriceScheduleValuesAndSaveKeys) {
    PlayerName hero;
    hero._name = "Rex";
    CharacterUpgradeInfo speed;
    speed._name = "Speed";
    speed._priceUpgrade = 10;
    speed._weigh = 1.0f;
    speed.valueNext = 0.1f;
    hero.upgradeInfos = {speed};

    std::vector<int> charged;
    // Fifteen rounds use up the default limit exactly. The balance passed in is 1000 each time;
    // Upgrade reports the charge and leaves taking the coins to its caller.
    for (int i = 0; i < 15; ++i) {
        UpgradeOutcome out = hero.Upgrade(0, 1000);
        ASSERT_TRUE(out.bought) << i;
        charged.push_back(out.charged);
        if (i == 0) {
            EXPECT_FLOAT_EQ(out.value, 1.1f);
        }
        if (i == 4) {
            EXPECT_FLOAT_EQ(out.value, 1.5f);
        }
    }
    // The price goes up by 5 on the first, sixth and eleventh purchase and holds in between.
    // Starting from 10, the first one therefore already costs 15, and the last five cost 25.
    const std::vector<int> want = {15, 15, 15, 15, 15, 20, 20, 20, 20, 20, 25, 25, 25, 25, 25};
    EXPECT_EQ(charged, want);
    const CharacterUpgradeInfo& s = hero.upgradeInfos[0];
    EXPECT_FLOAT_EQ(s._weigh, 2.5f);
    EXPECT_EQ(s._coutUpgrade, 15);
    EXPECT_TRUE(s.isFirse);
    // The save keys are checked by their literal prefixes, so a change to a prefix constant fails
    // here instead of losing players' upgrades.
    EXPECT_TRUE(CacheUtils::GetBool(Key("IsFirst", "Rex", "Speed")));
    EXPECT_EQ(CacheUtils::GetInt(Key("CountUpgade", "Rex", "Speed")), 15);
    EXPECT_EQ(CacheUtils::GetInt(Key("PriceUpgade", "Rex", "Speed")), 25);
    EXPECT_FLOAT_EQ(CacheUtils::GetFloat(Key("Weigh", "Rex", "Speed")), 2.5f);

    // All bought: a further press charges nothing and changes nothing.
    UpgradeOutcome more = hero.Upgrade(0, 1000);
    EXPECT_FALSE(more.bought);
    EXPECT_EQ(more.charged, 0);
    EXPECT_FLOAT_EQ(hero.upgradeInfos[0]._weigh, 2.5f);
    EXPECT_EQ(hero.upgradeInfos[0]._priceUpgrade, 25);
    EXPECT_FALSE(hero.Upgrade(7, 1000).bought) << "a stat that is not there";

    // A fresh record of the same hero picks the saved values up.
    PlayerName again;
    again._name = "Rex";
    // The local speed record is still as first set up, price 10 and value 1.0, because the hero
    // upgraded a copy. Whatever differs after LoadSavedStats must have come from the store.
    again.upgradeInfos = {speed};
    again.LoadSavedStats();
    EXPECT_TRUE(again.upgradeInfos[0].isFirse);
    EXPECT_EQ(again.upgradeInfos[0]._coutUpgrade, 15);
    EXPECT_EQ(again.upgradeInfos[0]._priceUpgrade, 25);
    EXPECT_FLOAT_EQ(again.upgradeInfos[0]._weigh, 2.5f);
}

TEST_F(CatalogueTest, TheBalanceMustCoverTheRaisedPrice) {
    PlayerName hero;
    hero._name = "Rex";
    CharacterUpgradeInfo kick;
    kick._name = "Kick";
    kick._priceUpgrade = 10;
    kick._weigh = 5;
    kick.valueNext = 1;
    hero.upgradeInfos = {kick};
    // The first upgrade costs 15: 10 coins would have gone to -5.
    EXPECT_FALSE(hero.Upgrade(0, 10).bought);
    EXPECT_EQ(hero.upgradeInfos[0]._priceUpgrade, 10) << "no raise without a purchase";
    // A refused purchase must leave the store alone too, or the next load would show an upgrade
    // that was not paid for.
    EXPECT_FALSE(CacheUtils::GetBool(Key("IsFirst", "Rex", "Kick")));
    UpgradeOutcome out = hero.Upgrade(0, 15);
    EXPECT_TRUE(out.bought);
    EXPECT_EQ(out.charged, 15);
    // The second upgrade falls in the same price step and still costs 15, so 14 is refused and
    // exactly 15 is enough.
    EXPECT_FALSE(hero.Upgrade(0, 14).bought);
    EXPECT_TRUE(hero.Upgrade(0, 15).bought);
}

TEST_F(CatalogueTest, UnlockRuleAndMaxWeighKeys) {
    PlayerName freeHero;
    freeHero._name = "Free";
    EXPECT_TRUE(freeHero.RefreshUnlock()) << "price 0 needs no saved key";
    PlayerName paid;
    paid._name = "Paid";
    paid._price = 500;
    // A price above 0 needs the hero's bare name saved as true. RefreshUnlock returns the answer
    // and also keeps it in _unlocked, so the field is stale until the next call.
    EXPECT_FALSE(paid.RefreshUnlock());
    CacheUtils::SetBool("Paid", true);
    EXPECT_TRUE(paid.RefreshUnlock());
    EXPECT_TRUE(paid._unlocked);

    CharacterUpgradeInfo a, b;
    a._name = "Speed";
    a._weigh = 1;
    a.valueNext = 0.1f;
    b._name = "Health";
    b._coutUpgrade = 15;  // nothing left to buy: no maximum saved
    paid.upgradeInfos = {a, b};
    paid.StoreMaxWeighs();
    EXPECT_FLOAT_EQ(CacheUtils::GetFloat(Key("MaxWeigh", "Paid", "Speed")), 2.5f);
    // 0 is what an absent key reads as, so this shows that no maximum was written for the finished
    // stat.
    EXPECT_FLOAT_EQ(CacheUtils::GetFloat(Key("MaxWeigh", "Paid", "Health")), 0.0f);
}

TEST_F(CatalogueTest, HeroStatsReachTheLevelInOrder) {
    PlayerName hero;
    hero._name = "Rex";
    // The stats get no names here: HandToLevel goes by position, in the order speed, hit range,
    // health, punch, kick. Reordering a hero's list would hand the wrong numbers to the level.
    const float values[] = {2.1f, 1.4f, 40, 6, 7};
    for (float v : values) {
        CharacterUpgradeInfo s;
        s._weigh = v;
        hero.upgradeInfos.push_back(s);
    }
    hero.HandToLevel();
    EXPECT_EQ(GlobalPlayerData::name, "Rex");
    EXPECT_FLOAT_EQ(GlobalPlayerData::speed, 2.1f);
    EXPECT_FLOAT_EQ(GlobalPlayerData::hitrange, 1.4f);
    EXPECT_FLOAT_EQ(GlobalPlayerData::health, 40);
    EXPECT_FLOAT_EQ(GlobalPlayerData::punch, 6);
    EXPECT_FLOAT_EQ(GlobalPlayerData::kick, 7);
}

TEST_F(CatalogueTest, WeaponStatsAreWrittenIntoThePickupTemplate) {
    // A prototype as a template would hold it; later clones must see the pushed values.
    bv::SceneObject* proto = bv::SceneObject::Create("AxePickup", &engine->prototypeScene());
    proto->AddComponent<WeaponPickup>();
    WeaponName axe;
    axe._name = "Axe";
    axe._price = 100;
    axe.weaponPickup = bv::Template(proto, "AxePickup");
    const float base[] = {7.99f, 12, 0.3f};
    for (int i = 0; i < 3; ++i) {
        WeaponUpgradeInfo s;
        s._name = i == 0 ? "Damage" : i == 1 ? "Durability" : "SpawnRate";
        s._weigh = base[i];
        s.valueNext = i == 2 ? 0.05f : 1.0f;
        axe.upgradeInfo.push_back(s);
    }
    EXPECT_EQ(axe.SetDamage(), 7) << "truncated toward zero";
    EXPECT_FLOAT_EQ(axe.setDurability(), 12);
    EXPECT_FLOAT_EQ(axe.setSpawnRate(), 0.3f);
    // setUnlock pushes the answer that RefreshUnlock last found, so the refresh has to come first,
    // here and again after the key is saved.
    axe.RefreshUnlock();
    EXPECT_FALSE(axe.setUnlock());

    CacheUtils::SetBool("Axe", true);
    axe.RefreshUnlock();
    EXPECT_TRUE(axe.setUnlock());
    // 7.99 + 1 gives 8.99, which reaches the pickup as 8. No setter is called after the upgrades,
    // so the values found on the clone below were pushed by Upgrade itself.
    UpgradeOutcome out = axe.Upgrade(WeaponName::kDamage, 100);
    ASSERT_TRUE(out.bought);
    EXPECT_FLOAT_EQ(out.value, 8.99f);
    axe.Upgrade(WeaponName::kSpawnRate, 100);

    bv::SceneObject* dropped = bv::Instantiate(axe.weaponPickup);
    auto* pickup = dropped->GetComponent<WeaponPickup>();
    ASSERT_TRUE(pickup && pickup->weapon);
    EXPECT_EQ(pickup->weapon->damageObject->damage, 8);
    EXPECT_FLOAT_EQ(pickup->weapon->durability, 12);
    EXPECT_FLOAT_EQ(pickup->weapon->spawnRate, 0.35f);
    EXPECT_TRUE(pickup->weapon->isUnlock);
    // The clone has to own a separate record; with a shared one, wear on a dropped weapon would
    // reach the prototype and every later drop.
    EXPECT_NE(pickup->weapon, proto->GetComponent<WeaponPickup>()->weapon) << "each pickup its own record";

    // Negative damage truncates toward zero too; a weapon without its pickup or stats only logs.
    axe.upgradeInfo[0]._weigh = -3.7f;
    EXPECT_EQ(axe.SetDamage(), -3);
    WeaponName bare;
    bare._name = "Bare";
    EXPECT_EQ(bare.SetDamage(), 0);
    EXPECT_FLOAT_EQ(bare.setDurability(), 0);
}

TEST_F(CatalogueTest, SkinPickerChoosesAmongTheSkins) {
    bv::SceneObject* enemy = bv::SceneObject::Create("Thug");
    auto* body = enemy->AddComponent<bv::MeshRenderer>();
    auto* picker = enemy->AddComponent<MatCreat>();
    picker->ChangeSkin();  // no renderer set: nothing
    picker->skinChange = body;
    picker->ChangeSkin();  // no skins: the renderer keeps its own
    EXPECT_EQ(body->material, nullptr);

    bv::Material red, blue;
    picker->mat = {&red, &blue};
    bool seen[2] = {false, false};
    // With two skins drawn evenly, the chance that 64 draws miss one of them is 2 in 2^64, so the
    // final check will not fail by bad luck.
    for (int i = 0; i < 64; ++i) {
        picker->ChangeSkin();
        ASSERT_GE(picker->count, 0);
        // The range is asserted before count is used as an index into the skins and into seen.
        ASSERT_LT(picker->count, 2);
        EXPECT_EQ(body->material, picker->mat[static_cast<size_t>(picker->count)]);
        seen[picker->count] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
