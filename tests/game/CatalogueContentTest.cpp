// The shipped catalogue and item content: the nine weapons in their fixed order, each pickup template with
// its record, landing model, hand model and sounds; the health pickups, the coin and the thrown bottle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "game/CacheUtils.h"
#include "game/CoinsRotate.h"
#include "game/HealthPickup.h"
#include "game/OrangePickup.h"
#include "game/Projectile.h"
#include "game/TimeToLive.h"
#include "game/WeaponCatalogue.h"
#include "game/WeaponPickup.h"

namespace {

using namespace Brawlvane;

// Checks the real asset files against each other instead of made-up data, so a failure here
// usually points at content and not at code. SetUp switches to the game's assets and gathers the
// sound names listed in the AudioPlayer template; Sound then tests names against that list and the
// disk. Load turns a template name into a live clone, and the tests compare catalogue entries, the
// prototypes they refer to and such clones. Content that is renamed or reordered has to change in
// all of these places together.
class CatalogueContentTest : public bvtest::EngineTest {
protected:
    // The asset switch is wrapped because a fatal failure inside a helper returns from that helper
    // alone; the wrapper makes SetUp stop as well, before files are read from the wrong place.
    void SetUp() override {
        EngineTest::SetUp();
        bv::ProjectSettings::Reset();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        std::ifstream in(std::string(BV_DEFAULT_ASSET_DIR) + "/resources/AudioPlayer.json");
        const auto j = nlohmann::json::parse(in);
        for (const auto& c : j["template"]["components"])
            if (c["type"] == "AudioPlayer")
                for (const auto& e : c["AudioList"]) sounds.insert(e["name"].get<std::string>());
    }
    // A sound counts as present when the player lists it and its description file exists. Either
    // one alone is not enough: a listed name may have no file, and a file may not be listed.
    bool Sound(const std::string& name) const {
        return sounds.count(name) &&
               std::filesystem::exists(std::string(BV_DEFAULT_ASSET_DIR) + "/audio/" + name + ".json");
    }
    // Reports a missing template with the loader's own message and returns null, so callers assert
    // on the result before using it. Each call makes a new clone.
    static bv::SceneObject* Load(const std::string& name) {
        std::string error;
        bv::Template t = bv::Resources::LoadTemplate(name, error);
        EXPECT_TRUE(t) << name << ": " << error;
        return t ? bv::Instantiate(t) : nullptr;
    }
    std::set<std::string> sounds;
};

TEST_F(CatalogueContentTest, NineWeaponsInTheirOrderWithPickupsModelsAndSounds) {
    auto* catalogue = bv::Resources::Load<WeaponCatalogue>("WeaponCatalogue");
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->weapons.size(), 9u);
    // The positions are spelled out since they are the weapons' ids, as the loop checks for each
    // entry. Moving an entry would give its id to another weapon.
    EXPECT_EQ(catalogue->IndexOf("Dagger"), 1);
    EXPECT_EQ(catalogue->IndexOf("Mace"), 3);
    EXPECT_EQ(catalogue->IndexOf("BloodSword"), 4);
    EXPECT_EQ(catalogue->IndexOf("DragonStaff"), 8);
    for (WeaponName& w : catalogue->weapons) {
        SCOPED_TRACE(w._name);
        EXPECT_EQ(w._id, catalogue->IndexOf(w._name));
        // Stops here if a stat is missing, because the three are then read by index: damage,
        // durability, spawn rate.
        ASSERT_EQ(w.upgradeInfo.size(), 3u);
        EXPECT_EQ(w.upgradeInfo[2]._name, WeaponName::kSpawnRateStat);
        // This is the prototype inside the template, not a clone, so the record read here is what
        // later clones start from.
        WeaponPickup* proto = w.Pickup();
        ASSERT_TRUE(proto && proto->weapon);
        const Weapon& rec = *proto->weapon;
        EXPECT_EQ(rec.weaponName, w._name);
        // The record holds damage as an int while the stat is a float, so the comparison drops the
        // fraction in the same way as the push into the pickup does.
        EXPECT_EQ(rec.damageObject->damage, static_cast<int>(w.upgradeInfo[0]._weigh))
            << "scene base = stat base";
        EXPECT_FLOAT_EQ(rec.durability, w.upgradeInfo[1]._weigh);
        EXPECT_FLOAT_EQ(rec.spawnRate, w.upgradeInfo[2]._weigh);
        EXPECT_EQ(rec.damageObject->animTrigger, "WeaponAttack");
        EXPECT_TRUE(Sound(rec.useSound)) << rec.useSound;
        EXPECT_TRUE(Sound(rec.breakSound)) << rec.breakSound;
        EXPECT_TRUE(Sound(rec.damageObject->hitSFX));
        EXPECT_TRUE(Sound(proto->SFX));
        EXPECT_TRUE(rec.WeaponEndState);
        ASSERT_TRUE(rec.playerHandModel);
        EXPECT_GE(rec.playerHandModel.root()->GetComponentsInChildren<bv::MeshRenderer>(true).size(), 3u);

        // Loads the template by the name of the prototype's root object, so that name and the
        // template's name have to agree.
        bv::SceneObject* pickup = Load(proto->gameObject()->name());
        ASSERT_TRUE(pickup);
        ASSERT_GE(pickup->transform()->childCount(), 2);
        EXPECT_FALSE(pickup->transform()->GetChild(0)->gameObject()->activeSelf()) << "hidden while falling";
        EXPECT_FALSE(pickup->transform()->GetChild(1)->gameObject()->activeSelf());
        // The first child was just found inactive, so the search must take in inactive objects; a
        // plain search could come back empty for a good model.
        EXPECT_FALSE(pickup->transform()
                         ->GetChild(0)
                         ->gameObject()
                         ->GetComponentsInChildren<bv::MeshRenderer>(true)
                         .empty());
    }
    // Free weapons drop in a level even before the menu was ever opened.
    EXPECT_TRUE(catalogue->weapons[0].Pickup()->weapon->isUnlock);
    // The last weapon stays locked on a fresh store, which shows that the push-free default is not
    // simply "unlocked" for all.
    EXPECT_FALSE(catalogue->weapons[8].Pickup()->weapon->isUnlock);
}

TEST_F(CatalogueContentTest, PushedProgressReachesPickupsMadeAfterwards) {
    auto* catalogue = bv::Resources::Load<WeaponCatalogue>("WeaponCatalogue");
    ASSERT_TRUE(catalogue);
    WeaponName& mace = catalogue->weapons[3];
    CacheUtils::SetBool(mace._name, true);
    // Taken before the purchase, since Upgrade raises _weigh in place and the old value would be
    // gone.
    const int base = static_cast<int>(mace.upgradeInfo[0]._weigh);
    ASSERT_TRUE(mace.Upgrade(WeaponName::kDamage, 10000).bought);
    // Writes unlock state and stats into the prototypes, so it has to come before the Load below:
    // the clone copies what the prototype holds when it is made.
    catalogue->PushAllIntoPickups();
    bv::SceneObject* dropped = Load("PickupMace");
    ASSERT_TRUE(dropped);
    const auto& rec = dropped->GetComponent<WeaponPickup>()->weapon;
    EXPECT_TRUE(rec->isUnlock);
    // One purchase is worth one whole point of damage here. A step smaller than 1 could vanish
    // when the stat is cut to an int.
    EXPECT_EQ(rec->damageObject->damage, base + 1);
}

TEST_F(CatalogueContentTest, HealthCoinAndBottleTemplates) {
    for (const char* name : {"HealthPack", "HealthFood"}) {
        bv::SceneObject* o = Load(name);
        ASSERT_TRUE(o);
        auto* h = o->GetComponent<HealthPickup>();
        ASSERT_TRUE(h) << name;
        EXPECT_TRUE(h->pickupEffect);
        EXPECT_TRUE(Sound(h->pickupSFX));
    }
    bv::SceneObject* coin = Load("PickupCoins");
    ASSERT_TRUE(coin);
    auto* orange = coin->GetComponent<OrangePickup>();
    ASSERT_TRUE(orange);
    EXPECT_TRUE(Sound(orange->pickupSFX));
    ASSERT_TRUE(orange->pickupEffect);
    // The effect must be the clone's own child. A reference still pointing into the template would
    // show the glint on an object that is not in the scene.
    EXPECT_EQ(orange->pickupEffect->transform()->parent(), coin->transform()) << "the clone's own glint";
    EXPECT_FALSE(orange->pickupEffect->activeSelf());
    EXPECT_TRUE(coin->GetComponentInChildren<CoinsRotate>());
    EXPECT_TRUE(coin->GetComponent<bv::Rigidbody>()) << "droppers fling it up";

    bv::SceneObject* bottle = Load("Bottle");
    ASSERT_TRUE(bottle);
    auto* p = bottle->GetComponent<Projectile>();
    ASSERT_TRUE(p);
    // A bottle is thrown at the player, so it must not count as the player's own projectile.
    EXPECT_FALSE(p->isPlayer);
    EXPECT_TRUE(p->isOneDestroy);
    EXPECT_TRUE(Sound(p->damage->hitSFX));
    EXPECT_TRUE(bottle->GetComponent<TimeToLive>());
}

}  // namespace
