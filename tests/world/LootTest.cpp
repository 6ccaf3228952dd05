// Crates and chests: one blow opens, the item is thrown on the drop step, each kind weighs and picks its
// loot its own way, removal follows the kind, and the odds listed match the draws.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ProjectSettings.h"
#include "game/GlobalPlayerData.h"
#include "game/LootWeapon.h"
#include "world/BreakableObject.h"
#include "world/GenericLootDropTable.h"
#include "world/LootItemHaveBuy.h"
#include "world/LootStats.h"
#include "world/TestChest.h"
#include "world/TreasureChest.h"

namespace {

using namespace Brawlvane;
using bv::Vector3;

/// A weapon pickup as loot tables see it.
class FakeWeapon : public bv::Behaviour, public ILootWeapon {
public:
    // Set on the prototype by Weapon(). The defaults describe a locked weapon with rate 0, which
    // no weighted draw can pick.
    bool unlocked = false;
    float rate = 0.0f;
    bool LootUnlocked() const override { return unlocked; }
    float LootSpawnRate() const override { return rate; }
};

class LootTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes first so that settings from an earlier test do not carry over. The time step is
        // copied only after the assets are in place, so it matches the settings in force.
        bv::ProjectSettings::Reset();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        bv::Time::fixedDeltaTime = bv::ProjectSettings::fixedTimestep;
        // A fixed seed repeats the same draws in every run, so the tolerances below either hold
        // each time or fail each time.
        bv::Random::InitState(7);
    }

    /// A dormant item template, with a body so throws can be read (many bodies in one spot are slow).
    bv::Template Item(const std::string& name, bool body = true) {
        // Kept in the prototype scene so that the template itself is not counted by Alive(), which
        // must see only the dropped copies.
        bv::SceneObject* proto = bv::SceneObject::Create(name, &engine->prototypeScene());
        // Without gravity, no fall mixes into the positions and speeds read after a throw.
        if (body) proto->AddComponent<bv::Rigidbody>()->SetUseGravity(false);
        return bv::Template(proto, name);
    }
    bv::Template Weapon(const std::string& name, bool unlocked, float rate, bool body = true) {
        bv::Template t = Item(name, body);
        auto* w = t.root()->AddComponent<FakeWeapon>();
        w->unlocked = unlocked;
        w->rate = rate;
        return t;
    }
    template <typename T>
    T* Container(const std::string& name = "Box") {
        // The component goes onto an active object and wakes with empty fields. Callers therefore
        // fill in the loot afterwards and usually run a frame or two before they use the
        // container.
        bv::SceneObject* o = bv::SceneObject::Create(name);
        o->transform()->SetPosition({2, 0, 1});
        return o->AddComponent<T>();
    }
    BreakableObject* Crate(const std::vector<bv::Template>& items) {
        auto* c = Container<BreakableObject>("Crate");
        for (const bv::Template& t : items) c->itemTab.push_back(ItemTab{t.name(), false, t});
        return c;
    }
    // Relies on a spawned copy having exactly its template's name, with nothing appended.
    static int Alive(const std::string& name) {
        int n = 0;
        bv::Engine::Get().ForEachLiveObject([&](bv::SceneObject* o) { n += o->name() == name ? 1 : 0; });
        return n;
    }
    // A blow with default values is enough, since opening does not depend on the damage dealt.
    static std::shared_ptr<DamageObject> Blow() { return std::make_shared<DamageObject>(); }
    /// Frames covering the given seconds of game time.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f)) + 1); }
};

TEST_F(LootTest, OneBlowOpensAndASecondBlowDuringTheOpeningAddsNothing) {
    BreakableObject* crate = Crate({Item("Coin")});
    Frames(2);
    EXPECT_EQ(crate->gameObject()->layer(), bv::ProjectSettings::NameToLayer("DestroyableObject"));

    crate->Hit(Blow());
    Frames(6);  // 0.1 s: still opening
    EXPECT_EQ(Alive("Coin"), 0) << "the item waits for the 0.3 s drop step";
    crate->Hit(Blow());
    // About 0.4 s after the first blow: its drop is due, and the second blow has not put it off.
    Seconds(0.3f);
    EXPECT_EQ(Alive("Coin"), 1);
    crate->Hit(Blow());
    // Longer than the 0.3 s drop step, so an item owed to the second or third blow would have
    // appeared by now.
    Seconds(0.5f);
    EXPECT_EQ(Alive("Coin"), 1) << "one container, one item";
    EXPECT_EQ(LootStats::Opened(), 1);
}

TEST_F(LootTest, ThrowFollowsTheDirectionAndDirectionZeroGoesStraightUp) {
    bv::Template coin = Item("Coin");
    auto* crate = Container<BreakableObject>();
    struct Case {
        float direction;
        float xMin, xMax;
    };
    // Positive directions throw towards -x at a speed between 1.5 and 2.5. For direction 0 both
    // limits are 0, which demands an x speed of exactly 0.
    for (const Case& c : {Case{0.0f, 0.0f, 0.0f}, Case{1.0f, -2.5f, -1.5f}, Case{-1.0f, 1.5f, 2.5f}}) {
        crate->direction = c.direction;
        // The sideways speed varies from throw to throw, hence the repeats. No frame runs in
        // between, so the velocity read is the one given at the throw.
        for (int i = 0; i < 20; ++i) {
            bv::SceneObject* o = crate->ThrowOut(coin, {0, 1, 0});
            const Vector3 v = o->GetComponent<bv::Rigidbody>()->velocity();
            EXPECT_GE(v.x, c.xMin) << "direction " << c.direction;
            EXPECT_LE(v.x, c.xMax) << "direction " << c.direction;
            EXPECT_FLOAT_EQ(v.y, 8.0f);
            EXPECT_LE(std::abs(v.z), 2.5f);
        }
    }
}

TEST_F(LootTest, CrateWeighsWeaponsByUnlockAndRateAndEverythingElseAtFifty) {
    BreakableObject* crate = Crate(
        {Weapon("Katana", false, 10), Item("Health"), Weapon("Club", true, 30), Weapon("Broken", true, 0)});
    Frames(2);
    struct Row {
        bool isSpawn;
        float chance;
        double weight;
    };
    // The weight column is a running total: the locked Katana adds nothing (0), Health adds 50
    // (50), the Club adds 30 (80) and Broken adds 0 (80). The Katana keeps its chance of 10 on
    // record, though it does not count.
    const Row want[] = {{false, 10, 0}, {true, 50, 50}, {true, 30, 80}, {true, 0, 80}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(crate->itemTab[i].isSpawn, want[i].isSpawn) << i;
        EXPECT_FLOAT_EQ(crate->itemTab[i].Chance, want[i].chance) << i;
        EXPECT_DOUBLE_EQ(crate->itemTab[i]._weight, want[i].weight) << i;
    }
    EXPECT_DOUBLE_EQ(crate->accumulatedWeight, 80.0);
    // The Katana is left out in spite of its chance of 10, because it is locked, and Broken
    // because its chance is 0.
    EXPECT_EQ(crate->nonZeroChancesIndices, (std::vector<int>{1, 2}));

    std::map<int, int> picks;
    for (int i = 0; i < 4000; ++i) ++picks[crate->PickEntry()];
    EXPECT_EQ(picks.count(0), 0u) << "a locked weapon never drops";
    EXPECT_EQ(picks.count(3), 0u) << "a weight of 0 never drops";
    // Health owns 50 of the 80 points, or 0.625. Over 4000 draws the usual spread is about 0.008,
    // so 0.03 leaves ample room.
    EXPECT_NEAR(picks[1] / 4000.0, 50.0 / 80.0, 0.03);
    const std::vector<LootChance> odds = crate->Odds();
    // Four entries give only three rows, the first being Health with 50 / 80 = 62.5 percent.
    ASSERT_EQ(odds.size(), 3u);
    EXPECT_FLOAT_EQ(odds[0].percent, 62.5f);
}

// With a total of 0 there is nothing to draw from, and entry 0 is dropped even though it is
// locked. The lock keeps a weapon out of the weighted draw, not out of this fallback.
TEST_F(LootTest, CrateOfLockedWeaponsOnlyDropsItsFirstEntry) {
    BreakableObject* crate = Crate({Weapon("Katana", false, 10), Weapon("Mace", false, 20)});
    Frames(2);
    EXPECT_DOUBLE_EQ(crate->accumulatedWeight, 0.0);
    crate->Hit(Blow());
    Seconds(0.35f);
    EXPECT_EQ(Alive("Katana"), 1);
    EXPECT_EQ(Alive("Mace"), 0);
}

TEST_F(LootTest, CrateDrawsRepeatForTheSameSeed) {
    auto draws = [&](std::uint32_t seed) {
        // Seeded before the crate exists, so random numbers used during its start-up would repeat
        // as well.
        bv::Random::InitState(seed);
        BreakableObject* crate = Crate({Item("A"), Item("B"), Item("C"), Item("D")});
        Frames(1);
        std::vector<int> out;
        for (int i = 0; i < 30; ++i) out.push_back(crate->PickEntry());
        return out;
    };
    EXPECT_EQ(draws(11), draws(11));
    // Four items of equal weight over 30 draws make 4^30 possible sequences, so two seeds agreeing
    // by chance is out of the question.
    EXPECT_NE(draws(11), draws(12));
}

TEST_F(LootTest, TableRangesPercentsAndANegativeWeightThatIsResetAndNeverDrops) {
    bv::LogCapture log;
    GenericLootDropTableGameObject table;
    auto entry = [](bv::Template t, float w) {
        GenericLootDropItemGameObject e;
        e.item = t;
        e.probabilityWeight = w;
        return e;
    };
    // Validation replaces the weights of weapons: the locked Mace loses its 99 and the unlocked
    // Club gets its rate of 10 in place of 0. With Cursed raised from -5 to 0, the total is 30 + 0
    // + 0 + 10 = 40.
    table.lootDropItems = {entry(Item("Coins"), 30), entry(Item("Cursed"), -5),
                           entry(Weapon("Mace", false, 40), 99), entry(Weapon("Club", true, 10), 0)};
    table.ValidateTable();
    EXPECT_EQ(log.Count("You can't have negative weight on an item. Reseting item's weight to 0."), 1);
    EXPECT_FLOAT_EQ(table.probabilityTotalWeight, 40.0f);
    const auto& e = table.lootDropItems;
    EXPECT_FLOAT_EQ(e[1].probabilityWeight, 0.0f);
    EXPECT_FLOAT_EQ(e[2].probabilityWeight, 0.0f) << "a locked weapon weighs nothing";
    EXPECT_FALSE(e[2].isUnlock);
    EXPECT_FLOAT_EQ(e[3].probabilityWeight, 10.0f) << "an unlocked weapon weighs its drop weight";
    // Ranges lie end to end in list order. Coins covers 0 to 30, Cursed and Mace are empty at 30,
    // and Club covers 30 to 40, so a draw of 35 gives the Club.
    EXPECT_FLOAT_EQ(e[3].probabilityRangeFrom, 30.0f);
    EXPECT_FLOAT_EQ(e[3].probabilityRangeTo, 40.0f);
    EXPECT_FLOAT_EQ(e[0].probabilityPercent, 75.0f);

    std::map<std::string, int> picks;
    for (int i = 0; i < 2000; ++i) ++picks[table.PickLootDropItem()->item.name()];
    EXPECT_EQ(picks.count("Cursed"), 0u);
    EXPECT_EQ(picks.count("Mace"), 0u);
    EXPECT_NEAR(picks["Coins"] / 2000.0, 0.75, 0.04);
}

TEST_F(LootTest, ChestWithAnAllZeroTableLogsThePickErrorAndDropsItsFirstEntry) {
    auto* chest = Container<TreasureChest>("Chest");
    for (const char* name : {"First", "Second"}) {
        GenericLootDropItemGameObject e;
        // The weight is left at its default on both entries, which makes the table's total 0.
        e.item = Item(name);
        chest->lootDropTable.lootDropItems.push_back(e);
    }
    chest->Awake();  // scene data arrives after creation here; the scene loader fills it before
    Frames(1);
    bv::LogCapture log;
    chest->Hit(Blow());
    Seconds(0.35f);
    EXPECT_EQ(log.Count("Item couldn't be picked... Be sure that all of your active loot drop tables have "
                        "assigned at least one item!",
                        bv::LogLevel::Error),
              1);
    EXPECT_EQ(Alive("First"), 1);
    EXPECT_EQ(Alive("Second"), 0);
    // The listed odds follow the fallback too: they name only the entry that drops, not both
    // entries with 0 percent.
    ASSERT_EQ(chest->Odds().size(), 1u);
    EXPECT_EQ(chest->Odds()[0].item, "First");
}

TEST_F(LootTest, TestChestFallsBackToItsFirstItemFortyTimesInAHundredAndOne) {
    // The roll r has 101 values, 0 to 100. The Spear's chance of 60 covers 0 to 60, which is 61 of
    // them; the 40 values from 61 to 100 match no entry and give the first fallback item.
    auto* chest = Container<TestChest>("Chest");
    chest->lootItem = {Item("Fallback", false), Item("Other", false)};
    chest->lootTab = {{Weapon("Spear", true, 60, false)}, {Weapon("Locked", false, 25, false)}};
    Frames(2);
    // The locked weapon's 25 is not in the total. The share of fallbacks expected below is right
    // only for 60, so a different total ends the test here.
    ASSERT_FLOAT_EQ(chest->totalChane, 60.0f);
    bv::LogCapture log;
    constexpr int kDraws = 5050;
    // Each call spawns its item at once, without a blow or an opening, so the live objects can be
    // counted as draws. 5050 draws should give about 2000 fallbacks.
    for (int i = 0; i < kDraws; ++i) chest->LoadLootItemData();
    const double fallback = Alive("Fallback") / static_cast<double>(kDraws);
    EXPECT_NEAR(fallback, 40.0 / 101.0, 0.02);
    EXPECT_EQ(log.Count("Restart randome:", bv::LogLevel::Error), Alive("Fallback"));
    // Because the two counts add up to all draws, the second fallback item cannot have appeared
    // either.
    EXPECT_EQ(Alive("Spear") + Alive("Fallback"), kDraws) << "the walk stops at the first entry covering r";
    EXPECT_EQ(Alive("Locked"), 0);

    const std::vector<LootChance> odds = chest->Odds();
    ASSERT_EQ(odds.size(), 2u);
    EXPECT_EQ(odds[0].item, "Fallback");
    EXPECT_NEAR(odds[0].percent, 4000.0 / 101.0, 1e-3);
    EXPECT_NEAR(odds[0].percent + odds[1].percent, 100.0, 1e-3);
}

TEST_F(LootTest, TestChestWithNothingUnlockedDropsEitherFallback) {
    auto* chest = Container<TestChest>("Chest");
    chest->lootItem = {Item("A"), Item("B")};
    chest->lootTab = {{Weapon("Locked", false, 25)}};
    Frames(2);
    bv::LogCapture log;
    for (int i = 0; i < 200; ++i) chest->LoadLootItemData();
    EXPECT_EQ(log.Count("????"), 200);
    EXPECT_EQ(Alive("A") + Alive("B"), 200);
    // Loose lower bounds, which show that both items come up regularly but not that the split is
    // even.
    EXPECT_GT(Alive("A"), 60);
    EXPECT_GT(Alive("B"), 60);
}

TEST_F(LootTest, WeaponCrateGivesTheEquippedWeaponFromAboveItsBase) {
    bv::Template scene = Item("SceneWeapon");
    auto* crate = Container<LootItemHaveBuy>("WeaponCrate");
    crate->lootItem = scene;
    // The equipped weapon takes precedence over the crate's own lootItem, which is set only to
    // show that it is not dropped.
    GlobalPlayerData::WeaponPrefab = Item("Bought");
    Frames(2);
    crate->Hit(Blow());
    // Checks after every frame, so the position is read right as the item appears. At an upward
    // speed of 8 a single frame adds about 0.13, still within the tolerance of 0.15.
    ASSERT_TRUE(FramesUntil([] { return Alive("Bought") == 1; }, 30));
    EXPECT_EQ(Alive("SceneWeapon"), 0);
    const Vector3 at = bv::SceneObject::Find("Bought")->transform()->position();
    EXPECT_NEAR(at.x, 2.0f, 0.1f);
    EXPECT_NEAR(at.y, 0.8f, 0.15f) << "thrown from 0.8 above the crate's base";
}

TEST_F(LootTest, RemovalAndOpeningFollowTheKind) {
    // Clip events aside, "Opening" is only looked up by name, so one short clip serves every kind.
    std::string error;
    // The clip lasts 2 s so that it is still running when checked at the drop, even for kinds that
    // start it at the blow.
    ASSERT_NE(
        bv::AnimationLibrary::AddClip("Test/Opening", R"({"clip": {"length": 2, "curves": []}})", error),
        nullptr)
        << error;
    struct Case {
        const char* kind;
        bool destroyOnHit;
        bool openAtHit;
        float gone;  // seconds after the drop; < 0 stays
    };
    // Crates and chests start the clip with the drop and are removed only if destroyOnHit is set.
    // The other two start it at the blow and are removed 0.2 s after the drop without being told
    // to.
    const Case cases[] = {{"crate", true, false, 1.0f}, {"crate", false, false, -1.0f},
                          {"chest", true, false, 1.0f}, {"chest", false, false, -1.0f},
                          {"test", false, true, 0.2f},  {"weapon", false, true, 0.2f}};
    for (const Case& c : cases) {
        const std::string label = std::string(c.kind) + (c.destroyOnHit ? " destroyOnHit" : "");
        LootContainer* box = nullptr;
        bv::Template coin = Item("Coin");
        if (std::string(c.kind) == "crate") {
            auto* k = Crate({coin});
            k->destroyOnHit = c.destroyOnHit;
            box = k;
        } else if (std::string(c.kind) == "chest") {
            auto* k = Container<TreasureChest>("Box");
            k->destroyOnHit = c.destroyOnHit;
            box = k;
        } else if (std::string(c.kind) == "test") {
            auto* k = Container<TestChest>("Box");
            // With no weapons listed, the chest picks one of its two fallback items, so both are
            // set to the same coin.
            k->lootItem = {coin, coin};
            box = k;
        } else {
            auto* k = Container<LootItemHaveBuy>("Box");
            k->lootItem = coin;
            box = k;
        }
        auto* anim = box->gameObject()->AddComponent<bv::Animation>();
        // Stops the clip from starting by itself, so isPlaying() can only mean that the container
        // started it.
        anim->playAutomatically = false;
        anim->clip = bv::AnimationLibrary::LoadClip("Test/Opening");
        bv::SceneObject* obj = box->gameObject();
        Frames(2);
        box->Hit(Blow());
        Frames(1);
        // One frame after the blow and well before the 0.3 s drop, which is what tells the two
        // opening styles apart.
        EXPECT_EQ(anim->isPlaying(), c.openAtHit) << label;
        Seconds(0.3f);
        EXPECT_TRUE(anim->isPlaying()) << label << ": opening by the drop";
        // Taken while the box still exists; after removal only this reference may be asked, since
        // the plain pointer would dangle.
        const bv::Ref<bv::SceneObject> ref(obj);
        if (c.gone < 0) {
            Seconds(1.5f);
            EXPECT_TRUE(ref) << label << " stays";
            bv::Destroy(obj);
        } else {
            // Brackets the removal: for a crate due at 1.0 s, the box must exist about 0.9 s after
            // the drop and be gone after about 1.1 s.
            Seconds(c.gone - 0.1f);
            EXPECT_TRUE(ref) << label << " is still there just before its time";
            Seconds(0.2f);
            EXPECT_FALSE(ref) << label << " is gone";
        }
        Frames(1);
    }
}

TEST_F(LootTest, DebugKeyMakesEveryCrateAndTestChestDropAgainWithoutOpening) {
    bv::InputSystem& input = bv::InputSystem::Ensure();
    BreakableObject* crate = Crate({Item("Coin")});
    auto* chest = Container<TestChest>("Chest");
    // Either fallback item may be picked on a press, so both share one name and the count does not
    // depend on the draw.
    chest->lootItem = {Item("Gift"), Item("Gift")};
    Frames(2);
    for (int press = 0; press < 3; ++press) {
        // Press and release each get a frame of their own, so every round counts as a new press. A
        // key held down throughout would not give three.
        input.QueueKey(bv::KeyCode::H, bv::InputSource::Keyboard, true);
        Frames(1);
        input.QueueKey(bv::KeyCode::H, bv::InputSource::Keyboard, false);
        Frames(1);
    }
    EXPECT_EQ(Alive("Coin"), 3);
    EXPECT_EQ(Alive("Gift"), 3);
    // A spent crate would ignore later blows, so the flag must stay false however often the key is
    // pressed.
    EXPECT_FALSE(crate->isOneHit) << "the debug drop neither opens nor spends the crate";
    EXPECT_EQ(LootStats::Opened(), 0);
}

}  // namespace
