// Facing from input and the world-axis helpers, unit components and attack records read from files,
// and the animation-state finish hook.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "game/GlobalPlayerData.h"
#include "game/HealthSystem.h"
#include "game/ManaSystem.h"
#include "game/StateMachineFunctions.h"
#include "game/UnitModel.h"
#include "game/UnitState.h"

namespace Brawlvane {
namespace {

// Holds attack records the way attacking components do.
struct AttackHolder : bv::Behaviour {
    std::vector<std::shared_ptr<DamageObject>> attacks;
    // The visited name is the key in the JSON, so the "attacks" list of the test data lands in
    // this vector.
    void Fields(bv::FieldVisitor& f) override { f("attacks", attacks); }
};
// Makes the type known under its own name, which is how "type": "AttackHolder" in the loaded text
// finds it.
BV_REGISTER_COMPONENT(AttackHolder);

struct ReadyProbe : bv::Behaviour {
    int ready = 0;
    void Ready() { ++ready; }
    // Binds the message text "Ready" to the method, so a sender needs to know only the name and
    // not this type.
    static void Messages(bv::MessageTable<ReadyProbe>& m) { m.on("Ready", &ReadyProbe::Ready); }
};

struct DirectionCase {
    float x;
    DIRECTION current;
    DIRECTION expected;
};

// There is no dead zone: even -1e-6 turns the unit Left. Zero of either sign keeps the current
// facing, and so does NaN, which is neither above nor below zero.
TEST(UnitDirection, FromHorizontalInput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const DirectionCase cases[] = {
        {0.0f, DIRECTION::Left, DIRECTION::Left},    {0.0f, DIRECTION::Right, DIRECTION::Right},
        {-0.0f, DIRECTION::Right, DIRECTION::Right}, {0.3f, DIRECTION::Left, DIRECTION::Right},
        {-0.3f, DIRECTION::Right, DIRECTION::Left},  {1.0f, DIRECTION::Right, DIRECTION::Right},
        {-1e-6f, DIRECTION::Right, DIRECTION::Left}, {nan, DIRECTION::Left, DIRECTION::Left},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DirectionFromInput(c.x, c.current), c.expected)
            << "x " << c.x << " from " << bv::EnumName(c.current);
}

// The look direction lies along Z and the hit axis along X, so the two are never interchangeable.
// Only Left and Right turn a unit; Up and Down must leave its facing alone.
TEST(UnitDirection, WorldAxes) {
    // Screen-right is world -X: a unit facing Right looks along +Z and hits towards -X.
    EXPECT_EQ(FacingLookDirection(DIRECTION::Right), bv::Vector3(0, 0, 1));
    EXPECT_EQ(FacingLookDirection(DIRECTION::Left), bv::Vector3(0, 0, -1));
    EXPECT_EQ(HitBoxAxis(DIRECTION::Right), bv::Vector3(-1, 0, 0));
    EXPECT_EQ(HitBoxAxis(DIRECTION::Left), bv::Vector3(1, 0, 0));
    EXPECT_TRUE(TurnsUnit(DIRECTION::Left));
    EXPECT_TRUE(TurnsUnit(DIRECTION::Right));
    EXPECT_FALSE(TurnsUnit(DIRECTION::Up));
    EXPECT_FALSE(TurnsUnit(DIRECTION::Down));
}

class UnitModelFiles : public bvtest::EngineTest {
protected:
    // Returns the first root object, or null when loading fails or yields nothing. The EXPECT here
    // records the error but does not stop the test, so callers must assert on the result before
    // using it.
    bv::SceneObject* Load(const char* text) {
        std::string error;
        std::vector<bv::SceneObject*> roots;
        const bool ok = bv::SceneLoader::LoadObjects(bv::Json::parse(text), engine->activeScene(),
                                                     "unit.json", error, &roots);
        EXPECT_TRUE(ok) << error;
        return ok && !roots.empty() ? roots.front() : nullptr;
    }
};

TEST_F(UnitModelFiles, UnitComponentsLoadByName) {
    bv::SceneObject* o = Load(R"([{ "name": "Thug", "components": [
        { "type": "UnitState", "currentState": "KNOCKDOWNGROUNDED" },
        { "type": "HealthSystem", "MaxHp": 40, "CurrentHp": 35, "invulnerable": true, "Enemy": true },
        { "type": "ManaSystem", "MaxMp": 30, "CurrentMp": 4, "creatKey": "" } ] }])");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<UnitState>()->currentState, UNITSTATE::KNOCKDOWNGROUNDED);
    auto* h = o->GetComponent<HealthSystem>();
    // MaxHp and CurrentHp differ on purpose of the check: a refill to the maximum at load would
    // give 40 instead of 35.
    EXPECT_EQ(h->MaxHp, 40);
    EXPECT_EQ(h->CurrentHp, 35);  // enemies keep their scene values
    EXPECT_TRUE(h->invulnerable);
    EXPECT_EQ(o->GetComponent<ManaSystem>()->MaxMp, 30);
}

TEST_F(UnitModelFiles, StateByNumberMatchesItsName) {
    // A number in the data stands for the enumerator with that value. Inserting a state before
    // USEWEAPON would shift it away from 19 and change what such data means.
    bv::SceneObject* o =
        Load(R"([{ "name": "U", "components": [ { "type": "UnitState", "currentState": 19 } ] }])");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<UnitState>()->currentState, UNITSTATE::USEWEAPON);
}

TEST_F(UnitModelFiles, AttackRecordsReadEveryField) {
    // Every field gets a value other than its default, so one that is not read fails its check.
    // The inflictor is matched by the object's "id" and here points back to the object that holds
    // the record. The trailing {} must still produce a record of its own.
    bv::SceneObject* o = Load(R"([{ "name": "Hero", "id": "hero", "components": [ { "type": "AttackHolder",
        "attacks": [ { "animTrigger": "Punch1", "damage": 3, "duration": 0.4, "comboResetTime": 0.25,
                       "hitSFX": "PunchHit", "knockDown": true, "slowMotionEffect": true, "DefenceOverride": true,
                       "isGroundAttack": true, "CollSize": 0.8, "collDistance": 0.6, "collHeight": 1.1,
                       "knockBack": 4, "knockUp": 6, "inflictor": "hero" }, {} ] } ] }])");
    ASSERT_NE(o, nullptr);
    const auto& attacks = o->GetComponent<AttackHolder>()->attacks;
    // Stops the test before the two records are dereferenced if an entry was dropped.
    ASSERT_EQ(attacks.size(), 2u);
    const DamageObject& d = *attacks[0];
    EXPECT_EQ(d.animTrigger, "Punch1");
    EXPECT_EQ(d.damage, 3);
    EXPECT_FLOAT_EQ(d.duration, 0.4f);
    EXPECT_FLOAT_EQ(d.comboResetTime, 0.25f);
    EXPECT_EQ(d.hitSFX, "PunchHit");
    EXPECT_TRUE(d.knockDown && d.slowMotionEffect && d.DefenceOverride && d.isGroundAttack);
    EXPECT_FLOAT_EQ(d.CollSize, 0.8f);
    EXPECT_FLOAT_EQ(d.collDistance, 0.6f);
    EXPECT_FLOAT_EQ(d.collHeight, 1.1f);
    EXPECT_FLOAT_EQ(d.knockBack, 4.0f);
    EXPECT_FLOAT_EQ(d.knockUp, 6.0f);
    EXPECT_EQ(d.inflictor.get(), o);
    // An empty record starts at zero, false and empty.
    const DamageObject& e = *attacks[1];
    EXPECT_TRUE(e.animTrigger.empty() && e.damage == 0 && e.duration == 0.0f && !e.knockDown && !e.inflictor);
}

// Adds nothing to EngineTest, which provides the engine these tests create objects in, but gives
// them a suite name of their own.
class UnitStateMachine : public bvtest::EngineTest {};

// The flag starts off, so the first enter and exit must send nothing. With it on, entering still
// sends nothing and leaving sends exactly one Ready. A null object must be accepted and leave the
// count as it was.
TEST_F(UnitStateMachine, LeavingTheStateSendsReadyOnlyWhenAsked) {
    bv::SceneObject* animated = bv::SceneObject::Create("Hero");
    auto* probe = animated->AddComponent<ReadyProbe>();
    StateMachineFunctions hook;
    hook.OnStateEnter(animated);
    hook.OnStateExit(animated);
    EXPECT_EQ(probe->ready, 0);
    hook.NotifyAnimatorOnFinish = true;
    hook.OnStateEnter(animated);
    EXPECT_EQ(probe->ready, 0);
    hook.OnStateExit(animated);
    EXPECT_EQ(probe->ready, 1);
    hook.OnStateExit(nullptr);  // an animator whose object is gone
    EXPECT_EQ(probe->ready, 1);
}

// Hooks are looked up by a string, so the registered name must stay in step with the controllers
// that use it. The cast proves that the right type was made, and an unknown name gives null.
TEST_F(UnitStateMachine, ControllersCreateTheHookByName) {
    auto hook = bv::StateMachineBehaviourRegistry::Create("StateMachineFunctions");
    ASSERT_NE(hook, nullptr);
    EXPECT_NE(dynamic_cast<StateMachineFunctions*>(hook.get()), nullptr);
    EXPECT_EQ(bv::StateMachineBehaviourRegistry::Create("NoSuchHook"), nullptr);
}

}  // namespace
}  // namespace Brawlvane
