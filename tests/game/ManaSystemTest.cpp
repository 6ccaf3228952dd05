// Mana: the per-hero save key, clamping, fullpower and the reset that only deletes the saved value.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "game/GlobalPlayerData.h"
#include "game/ManaSystem.h"

namespace Brawlvane {
namespace {

// Checks how ManaSystem loads, limits, saves and reports a hero's mana. The fixture records the
// static onManaChange as ManaEvents, and Hero sets the global name, adds the component and runs
// one frame, in which the saved value is loaded. The tests then change the mana and compare the
// component, the events and the number in Prefs. A saved value has to be in Prefs before Hero is
// called.
struct ManaEvent {
    float percentage;
    bool fullpower;
    bv::SceneObject* object;
};

class ManaSystemTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ManaSystem::onManaChange.Add(this, [this](float p, bool full, bv::SceneObject* o) {
            events.push_back({p, full, o});
        });
    }
    // The hero's mana after its first frame.
    ManaSystem* Hero(const std::string& name, int maxMp = 20) {
        // The name has to be set before the frame below, because the save key is built from it.
        GlobalPlayerData::name = name;
        hero = bv::SceneObject::Create("Hero");
        auto* m = hero->AddComponent<ManaSystem>();
        m->MaxMp = maxMp;
        Frames(1);
        return m;
    }

    std::vector<ManaEvent> events;
    bv::SceneObject* hero = nullptr;
};

// The key is "MP" followed by the hero's name. The saved 7 of 20 is reported as 0.35.
TEST_F(ManaSystemTest, FirstFrameLoadsTheHerosSavedMana) {
    bv::Prefs::SetInt("MPKnight", 7);
    ManaSystem* m = Hero("Knight");
    EXPECT_EQ(m->creatKey, "Knight");
    EXPECT_EQ(m->CurrentMp, 7);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].percentage, 0.35f);
    EXPECT_FALSE(events[0].fullpower);
    EXPECT_EQ(events[0].object, hero);
}

TEST_F(ManaSystemTest, EveryChangeIsClampedAndSaved) {
    ManaSystem* m = Hero("Knight");
    struct Step {
        int amount;
        bool spend;
        int expected;
    };
    // The steps build on each other: 0 + 5 is 5, 35 is held at 20, 17 is left after spending 3,
    // spending 40 stops at 0, and spending -4 gives 4.
    const Step steps[] = {{5, false, 5}, {30, false, 20}, {3, true, 17}, {40, true, 0}, {-4, true, 4}};
    for (const Step& s : steps) {
        if (s.spend)
            m->SubstractMana(s.amount);
        else
            m->AddMp(s.amount);
        EXPECT_EQ(m->CurrentMp, s.expected) << (s.spend ? "spend " : "gain ") << s.amount;
        EXPECT_EQ(bv::Prefs::GetInt("MPKnight", -1), s.expected);
        EXPECT_FLOAT_EQ(events.back().percentage, s.expected / 20.0f);
    }
}

TEST_F(ManaSystemTest, FullBarReportsFullpower) {
    ManaSystem* m = Hero("Knight");
    m->AddMp(20);
    EXPECT_TRUE(m->isFullMana());
    EXPECT_FLOAT_EQ(events.back().percentage, 1.0f);
    EXPECT_TRUE(events.back().fullpower);
    m->SubstractMana(1);
    EXPECT_FALSE(events.back().fullpower);
}

TEST_F(ManaSystemTest, HeroWithoutNameNeitherReadsNorWritesButResetDeletesMP) {
    bv::Prefs::SetInt("MP", 9);
    ManaSystem* m = Hero("");
    EXPECT_EQ(m->CurrentMp, 0);
    m->AddMp(5);
    EXPECT_EQ(m->CurrentMp, 5);
    EXPECT_EQ(bv::Prefs::GetInt("MP", -1), 9);
    m->ResetMp();
    EXPECT_FALSE(bv::Prefs::HasKey("MP"));
}

TEST_F(ManaSystemTest, ResetDeletesTheSavedValueOnly) {
    ManaSystem* m = Hero("Knight");
    m->AddMp(12);
    // ResetMp touches Prefs alone, so the bar keeps its 12 and listeners hear nothing of it.
    const size_t before = events.size();
    m->ResetMp();
    EXPECT_FALSE(bv::Prefs::HasKey("MPKnight"));
    EXPECT_EQ(m->CurrentMp, 12);
    EXPECT_EQ(events.size(), before);
}

// Prefs may hold more than the bar allows, so the value is clamped on loading as well: 50 becomes
// 20.
TEST_F(ManaSystemTest, SavedValueOutsideTheBarIsBroughtInside) {
    bv::Prefs::SetInt("MPKnight", 50);
    EXPECT_EQ(Hero("Knight")->CurrentMp, 20);
}

// With a maximum of 0 the mana equals the maximum, yet that must not count as full, and the share
// must come out as 0 rather than 0 / 0.
TEST_F(ManaSystemTest, NoBarMeansNoPower) {
    ManaSystem* m = Hero("Knight", 0);
    m->AddMp(5);
    EXPECT_EQ(m->CurrentMp, 0);
    EXPECT_FALSE(m->isFullMana());
    EXPECT_FLOAT_EQ(events.back().percentage, 0.0f);
    EXPECT_FALSE(events.back().fullpower);
}

}  // namespace
}  // namespace Brawlvane
