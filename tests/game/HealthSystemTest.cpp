// Health: clamping, the "Death" message, the update event, the hero's health from the menu's choice.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneLoader.h"
#include "game/GlobalPlayerData.h"
#include "game/HealthSystem.h"

namespace Brawlvane {
namespace {

// Runs HealthSystem inside a live engine and checks what it keeps, what it announces and whom it
// tells of a death. The fixture listens to the static onHealthChange and records the calls in
// events, while a DeathProbe on the same object counts "Death" messages. Unit builds such an
// object, lets its first frame pass and empties the record, so a test then makes one change and
// compares CurrentHp, deaths and events. The last test loads a hero from JSON instead and looks at
// the health it was given.
struct DeathProbe : bv::Behaviour {
    int deaths = 0;
    void Death() { ++deaths; }
    static void Messages(bv::MessageTable<DeathProbe>& m) { m.on("Death", &DeathProbe::Death); }
};

struct HealthEvent {
    float percentage;
    bv::SceneObject* object;
};

class HealthSystemTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Subscribes before a unit exists, so the event of a unit's first frame is recorded too;
        // FirstFrameReportsOnce counts on that.
        HealthSystem::onHealthChange.Add(this, [this](float p, bv::SceneObject* o) {
            events.push_back({p, o});
        });
    }
    // An enemy unit with a death listener; Start has run, its event is discarded.
    HealthSystem* Unit(int maxHp, int currentHp) {
        unit = bv::SceneObject::Create("Thug");
        auto* h = unit->AddComponent<HealthSystem>();
        probe = unit->AddComponent<DeathProbe>();
        // Set ahead of the first frame, so that Start already works with these values.
        h->MaxHp = maxHp;
        h->CurrentHp = currentHp;
        Frames(1);
        // An empty record lets a test expect exactly one event per call, and drops what the
        // previous case of a loop left behind.
        events.clear();
        return h;
    }

    std::vector<HealthEvent> events;
    bv::SceneObject* unit = nullptr;
    // Belongs to the unit made last, so in a loop over cases the deaths count from zero each time.
    DeathProbe* probe = nullptr;
};

TEST_F(HealthSystemTest, DamagePastZeroStopsAtZeroAndSendsDeathOnEveryHit) {
    HealthSystem* h = Unit(20, 3);
    h->SubstractHealth(5);
    EXPECT_EQ(h->CurrentHp, 0);
    EXPECT_TRUE(h->isDead());
    EXPECT_EQ(probe->deaths, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].percentage, 0.0f);
    EXPECT_EQ(events[0].object, unit);
    h->SubstractHealth(1);  // receivers ignore repeats, but they are told again
    EXPECT_EQ(probe->deaths, 2);
    EXPECT_EQ(events.size(), 2u);
}

// Both calls take negative amounts. A heal of -10 at 2 ends at 0 without a "Death"; damage of -15
// at 10 would make 25 and is held at the maximum of 20.
TEST_F(HealthSystemTest, ChangesStayWithinZeroAndMax) {
    struct Case {
        int start;
        int amount;
        bool damage;
        int expected;
        int deaths;
    };
    // The two ends of int show that the sum may not overflow before it is clamped: 20 plus the
    // largest int, or 1 minus the smallest, does not fit in an int, yet both must give 20.
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    const Case cases[] = {
        {18, 5, false, 20, 0},   {5, -3, false, 2, 0},    {2, -10, false, 0, 0},  // heal: never Death
        {20, big, false, 20, 0}, {0, small, false, 0, 0}, {10, 4, true, 6, 0},
        {10, -15, true, 20, 0},  {10, big, true, 0, 1},   {1, small, true, 20, 0},
    };
    for (const Case& c : cases) {
        HealthSystem* h = Unit(20, c.start);
        if (c.damage)
            h->SubstractHealth(c.amount);
        else
            h->AddHealth(c.amount);
        SCOPED_TRACE(::testing::Message()
                     << (c.damage ? "damage " : "heal ") << c.amount << " at " << c.start);
        EXPECT_EQ(h->CurrentHp, c.expected);
        EXPECT_EQ(probe->deaths, c.deaths);
        // An event comes even when the value stays as it was, as with a heal at a full 20.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_FLOAT_EQ(events[0].percentage, c.expected / 20.0f);
    }
}

TEST_F(HealthSystemTest, InvulnerableKeepsHealthButStillReports) {
    HealthSystem* h = Unit(20, 10);
    h->invulnerable = true;
    h->SubstractHealth(100);
    EXPECT_EQ(h->CurrentHp, 10);
    EXPECT_EQ(probe->deaths, 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].percentage, 0.5f);
}

// With a maximum of 0 the heal of 5 is clamped back to 0, and a plain 0 / 0 in floats would be
// NaN, which a health bar could not show.
TEST_F(HealthSystemTest, ZeroMaxHpReportsZero) {
    HealthSystem* h = Unit(0, 0);
    h->AddHealth(5);
    EXPECT_EQ(h->CurrentHp, 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].percentage, 0.0f);
    EXPECT_FALSE(std::isnan(events[0].percentage));
}

TEST_F(HealthSystemTest, FirstFrameReportsOnce) {
    unit = bv::SceneObject::Create("Thug");
    auto* h = unit->AddComponent<HealthSystem>();
    h->CurrentHp = 5;
    // Adding the component reports nothing yet; the event belongs to the first frame, and the
    // second frame run below must not repeat it. MaxHp keeps its default, and 5 giving 0.25 means
    // that this is 20.
    EXPECT_TRUE(events.empty());
    Frames(2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].percentage, 0.25f);
}

TEST_F(HealthSystemTest, HeroTakesTheChosenHealthTruncated) {
    struct Case {
        float health;
        int expected;
    };
    const Case cases[] = {{31.9f, 31},
                          {25.0f, 25},
                          {0.5f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {1e20f, std::numeric_limits<int>::max()}};
    for (const Case& c : cases) {
        GlobalPlayerData::health = c.health;
        std::string error;
        std::vector<bv::SceneObject*> roots;
        ASSERT_TRUE(bv::SceneLoader::LoadObjects(bv::Json::parse(R"([{ "name": "Hero", "components": [
            { "type": "HealthSystem", "MaxHp": 7, "CurrentHp": 3, "Enemy": false } ] }])"),
                                                 engine->activeScene(), "hero.json", error, &roots))
            << error;
        // No frame runs between loading and this check, so the hero's health has to be in place as
        // soon as LoadObjects returns.
        auto* h = roots.front()->GetComponent<HealthSystem>();
        EXPECT_EQ(h->MaxHp, c.expected) << c.health;
        EXPECT_EQ(h->CurrentHp, c.expected) << c.health;
    }
}

}  // namespace
}  // namespace Brawlvane
