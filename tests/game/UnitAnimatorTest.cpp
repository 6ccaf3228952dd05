// The unit animator: easing helpers, the push, animation events reaching the unit's combat component or
// logging their absence, the power effect's reuse, the projectile throw with an unknown name, the death fade,
// and the hero's root-motion transfer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/CombatWorld.h"
#include "engine/base/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/MathUtilities.h"
#include "game/Projectile.h"
#include "game/Weapon.h"
#include "world/EnemyActions.h"

namespace {

using Brawlvane::DIRECTION;
using Brawlvane::MathUtilities;
using Brawlvane::UnitAnimator;
using Brawlvane::UNITSTATE;

TEST(MathUtilitiesTest, EasingCurvesEndInAClampedLerp) {
    struct Case {
        const char* name;
        float (*fn)(float, float, float);
        float value;
        float expect;
    };
    const Case cases[] = {
        {"sinerp half way runs ahead", &MathUtilities::Sinerp, 0.5f, 10.0f * std::sqrt(0.5f)},
        {"sinerp end", &MathUtilities::Sinerp, 1.0f, 10.0f},
        {"sinerp past the end comes back", &MathUtilities::Sinerp, 2.0f, 0.0f},
        {"coserp half way lags", &MathUtilities::Coserp, 0.5f, 10.0f * (1.0f - std::sqrt(0.5f))},
        {"coserp end", &MathUtilities::Coserp, 1.0f, 10.0f},
        {"cosinlerp half way", &MathUtilities::CoSinLerp, 0.5f, 5.0f},
        {"cosinlerp quarter", &MathUtilities::CoSinLerp, 0.25f, 1.5625f},
        {"cosinlerp overshoot is clamped", &MathUtilities::CoSinLerp, 2.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.fn(0.0f, 10.0f, c.value), c.expect, 1e-4f) << c.name;
}

/// Records the body's x speed at every physics step.
class SpeedProbe : public bv::Behaviour {
public:
    // One entry per physics step, with zeros and repeated speeds included; the push test filters
    // them.
    std::vector<float> xs;
    void FixedUpdate() override { xs.push_back(GetComponent<bv::Rigidbody>()->velocity().x); }
};

/// Runs the model's death fade as one of its own routines, as the enemy's death does.
class FadeRunner : public bv::Behaviour {
public:
    void Fade(float delay) {
        // The animator sits on the model child, so it is looked up below this object. The routine
        // is started on the runner, which therefore owns it under the name "Fade".
        StartRoutine(GetComponentInChildren<UnitAnimator>()->FlickerRoutine(delay), "Fade");
    }
};

class UnitAnimatorTest : public bvtest::CombatWorld {
protected:
    /// A unit in code: body without gravity, a sphere, and a model child with the bridge. `setup` runs on
    /// the bridge before it wakes, like scene data.
    template <typename F>
    UnitAnimator* Unit(const char* tag, F&& setup) {
        // Body, collider, parent link and the fields from `setup` must all be in place before
        // EndBatch lets the components wake. A null tag leaves the object with the tag it was
        // created with.
        engine->BeginBatch();
        unit = bv::SceneObject::Create("Unit");
        if (tag) unit->SetTag(tag);
        auto* b = unit->AddComponent<bv::Rigidbody>();
        b->SetUseGravity(false);
        unit->AddComponent<bv::SphereCollider>();
        bv::SceneObject* m = bv::SceneObject::Create("Model");
        m->transform()->SetParent(unit->transform(), false);
        auto* bridge = m->AddComponent<UnitAnimator>();
        setup(*bridge);
        engine->EndBatch();
        return bridge;
    }
    UnitAnimator* Unit(const char* tag = nullptr) {
        return Unit(tag, [](UnitAnimator&) {});
    }
    // Root object of the latest Unit call, while the call itself returns the animator on the
    // child. Each call overwrites it, so tests that loop over cases must read it after their own
    // Unit call.
    bv::SceneObject* unit = nullptr;
};

TEST_F(UnitAnimatorTest, APushEasesFromItsForceToTheVerticalSpeedOverSevenSteps) {
    struct Case {
        const char* name;
        DIRECTION facing;
        float force;
        bool undirected;
        float firstSpeed;
    };
    // AddForce multiplies by the facing, where Left is 1 and Right is -1: -0.5 facing Left stays
    // -0.5, and 2 facing Right becomes -2. AddForce2 leaves the facing out, so 2 stays 2 even when
    // facing Right.
    const Case cases[] = {
        {"facing Left, pushed back", DIRECTION::Left, -0.5f, false, -0.5f},
        {"facing Right, pushed ahead", DIRECTION::Right, 2.0f, false, -2.0f},
        {"without direction", DIRECTION::Right, 2.0f, true, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        UnitAnimator* bridge = Unit();
        // The probe is attached before the push, so the first pushed step is recorded as well.
        auto* probe = unit->AddComponent<SpeedProbe>();
        engine->Frame();
        bridge->SetDirection(c.facing);
        if (c.undirected)
            bridge->AddForce2(c.force);
        else
            bridge->AddForce(c.force);
        // Twelve steps are more than the seven of the push, which leaves the routine time to end
        // before IsRoutineRunning is checked.
        Steps(12);
        // Distinct speeds in the order the body got them.
        std::vector<float> set;
        // Zeros from before the push are dropped and a speed held over several steps counts once:
        // 0, -2, -2, -1.5 becomes -2, -1.5.
        for (float x : probe->xs)
            if (x != 0.0f && (set.empty() || x != set.back())) set.push_back(x);
        ASSERT_EQ(set.size(), 7u);
        EXPECT_NEAR(set.front(), c.firstSpeed, 1e-4f);
        // Magnitudes are compared because the push may run along either sign of x. Each speed must
        // be strictly smaller than the one before, and the last under one percent of the force,
        // such as 0.02 for a force of 2. The body has no gravity, so the vertical speed it eases
        // towards is zero.
        for (size_t i = 1; i < set.size(); ++i) EXPECT_LT(std::fabs(set[i]), std::fabs(set[i - 1]));
        EXPECT_LT(std::fabs(set.back()), 0.01f * std::fabs(c.force));
        EXPECT_FALSE(bridge->IsRoutineRunning("AddForce"));
    }
}

TEST_F(UnitAnimatorTest, EventsReachTheUnitsCombatComponentOrSayItIsMissing) {
    struct Case {
        const char* name;
        const char* tag;
        bool enemy;
        const char* log;
    };
    // A null tag makes the unit an enemy, and a null log means that the component exists and the
    // event must reach it.
    const Case cases[] = {
        {"hero without combat", "Player", false, "no player combat component found on gameObject 'Unit'."},
        {"enemy without its component", nullptr, false, "no enemy AI component found on gameObject 'Unit'."},
        {"enemy", nullptr, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        UnitAnimator* bridge = Unit(c.tag);
        EXPECT_EQ(bridge->isplayer, c.tag != nullptr);
        Brawlvane::EnemyActions* enemy = nullptr;
        if (c.enemy) {
            // The component is added after the animator has woken, so the event handler has to
            // find it later than that.
            enemy = unit->AddComponent<Brawlvane::EnemyActions>();
            // Starting from ATTACK makes the change to IDLE visible as the work of Ready.
            enemy->enemyState = UNITSTATE::ATTACK;
        }
        bv::LogCapture log;
        bridge->gameObject()->SendMessage("Ready");
        if (enemy) {
            EXPECT_EQ(enemy->enemyState, UNITSTATE::IDLE) << "the enemy's Ready ran";
        } else {
            bridge->gameObject()->SendMessage("Check4Hit");
            // Ready and Check4Hit have both been sent by now, and together they must leave exactly
            // one warning with this text.
            EXPECT_EQ(log.Count(c.log, bv::LogLevel::Warning), 1);
        }
    }
}

TEST_F(UnitAnimatorTest, AnUnknownProjectileIsLoggedAndNothingIsThrown) {
    UnitAnimator* bridge = Unit("Player");
    engine->Frame();
    bv::LogCapture log;
    // Counts all live objects, so something spawned under any name would show up as a difference.
    auto objects = [&] {
        int n = 0;
        engine->ForEachLiveObject([&](bv::SceneObject*) { ++n; });
        return n;
    };
    const int before = objects();
    bridge->gameObject()->SendMessage("SpawnProjectile", std::string("NoSuchProjectile"));
    EXPECT_TRUE(log.Contains("NoSuchProjectile"));
    EXPECT_EQ(objects(), before);
}

TEST_F(UnitAnimatorTest, ThePowerEffectIsOneInstanceShownForItsTimeAndReturned) {
    bv::SceneObject* proto = bv::SceneObject::Create("Burst");
    proto->SetActive(false);
    // Efx is filled in before the animator wakes, because the instance is made from it without a
    // further call from the test.
    UnitAnimator* bridge = Unit("Player", [&](UnitAnimator& a) { a.Efx = bv::Template(proto, "Burst"); });
    auto* combat = unit->AddComponent<Brawlvane::PlayerCombat>();
    bv::SceneObject* start = bv::SceneObject::Create("PosEfx");
    start->transform()->SetParent(unit->transform(), false);
    start->transform()->SetLocalPosition({0, 1.2f, 0});
    // The effect point is a child of the unit and moves with it: with the unit at x = 3 it lies at
    // (3, 1.2, 0).
    combat->posEfx = start;
    engine->Frame();
    bv::SceneObject* efx = bridge->skillEfx.get();
    ASSERT_TRUE(efx);
    EXPECT_FALSE(efx->activeSelf()) << "kept inactive between uses";

    // Moving the unit after the instance was made shows that the effect is placed at the time of
    // use, not left where it was created.
    unit->transform()->SetPosition({3, 0, 0});
    bridge->gameObject()->SendMessage("PoweEfx", 0.5f);
    EXPECT_TRUE(efx->activeSelf());
    EXPECT_NEAR(efx->transform()->position().x, 3.0f, 1e-4f) << "starts at the effect point";
    EXPECT_NEAR(efx->transform()->position().y, 1.2f, 1e-4f);
    Wait(0.3f);
    // Resets are not cancelled by a new use. The first use starts at 0 and resets at 0.5; the
    // second starts at 0.3 and resets at 0.8. So at 0.6 the effect is already hidden, although the
    // second use has time left.
    bridge->PoweEfx(0.5f);  // the second use reuses the instance; the first reset still hides it
    EXPECT_EQ(bridge->skillEfx.get(), efx);
    Wait(0.3f);
    EXPECT_FALSE(efx->activeSelf());
    unit->transform()->SetPosition({-2, 0, 0});
    // The reset of the second use falls due inside this wait, after the unit has moved to -2.
    Wait(0.3f);
    EXPECT_FALSE(efx->activeSelf());
    EXPECT_NEAR(efx->transform()->position().x, -2.0f, 1e-4f) << "back at the effect point";
}

TEST_F(UnitAnimatorTest, TheHerosPowerEffectFliesFromItsPointWithThePowerAttackOrTheWeaponsBlow) {
    for (bool weapon : {false, true}) {
        SCOPED_TRACE(weapon ? "holding a weapon" : "bare hands");
        Fresh();
        Ground();
        ASSERT_TRUE(Fighter());
        auto* bridge = combat->animator.get();
        bv::SceneObject* efx = bridge->skillEfx.get();
        ASSERT_TRUE(efx) << "made from the template's Efx";
        auto* projectile = efx->GetComponent<Brawlvane::Projectile>();
        ASSERT_TRUE(projectile);
        // The record expected on the projectile: PowerData with bare hands, or the weapon's own
        // damageObject once one is equipped. It is compared by pointer before the flight and by
        // its damage after the hit.
        auto blow = combat->PowerData;
        if (weapon) {
            auto w = std::make_shared<Brawlvane::Weapon>();
            w->damageObject = Step("Swing");
            w->damageObject->damage = 9;
            combat->equipWeapon(w);
            blow = w->damageObject;
        }
        bv::SceneObject* target = Dummy(-3.0f)->gameObject();
        // The hero's projectile strikes only objects with the tag of the other side, so the dummy
        // needs "Enemy".
        target->SetTag("Enemy");
        bridge->SetDirection(DIRECTION::Right);
        Event("PoweEfx");  // without an argument the handler refuses it
        EXPECT_FALSE(efx->activeSelf());
        model->SendMessage("PoweEfx", 1.0f);
        EXPECT_TRUE(efx->activeSelf());
        EXPECT_EQ(projectile->damage, blow);
        EXPECT_EQ(projectile->direction, DIRECTION::Right);
        EXPECT_NEAR(efx->transform()->position().y, combat->posEfx->transform()->position().y, 1e-4f);
        ASSERT_TRUE(FramesUntil([&] { return dummies[0]->hitsTaken > 0; }, 40))
            << "flies screen-right into it";
        EXPECT_EQ(dummies[0]->damageTaken, blow->damage);
        // The use lasts 1.0, so a full second after the hit is past its reset however early the
        // hit came.
        Wait(1.0f);
        EXPECT_FALSE(efx->activeSelf());
        EXPECT_NEAR(efx->transform()->position().x, combat->posEfx->transform()->position().x, 1e-4f);
    }
}

TEST_F(UnitAnimatorTest, AThrownProjectileLeavesTheWeaponBoneFacingTheHerosWay) {
    Ground();
    ASSERT_TRUE(Fighter());
    auto* bridge = combat->animator.get();
    bridge->SetDirection(DIRECTION::Left);
    bv::LogCapture log;
    model->SendMessage("SpawnProjectile", std::string("Bottle"));
    Brawlvane::Projectile* thrown = nullptr;
    for (auto* p : bv::SceneObject::FindObjectsOfType<Brawlvane::Projectile>())
        if (p->gameObject() != bridge->skillEfx.get()) thrown = p;
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->direction, DIRECTION::Left);
    EXPECT_EQ(thrown->damage, combat->PowerData);
    const bv::Vector3 bone = combat->weaponBone->transform()->position();
    // No frame has run since the throw, so the projectile is still exactly at its start. Facing
    // Left, a bone at (1, 1, 0) would give (0.8, 1.2, 0).
    EXPECT_EQ(thrown->transform()->position(), bone + bv::Vector3(-0.2f, 0.2f, 0.0f));
    // The text is matched as written, so rewording the log breaks this check. Both numbers are the
    // value of Left, once for the projectile and once for the hero.
    EXPECT_TRUE(log.Contains("huong cua vu khi: 1 huong cua nguoi choi: 1"));
}

TEST_F(UnitAnimatorTest, TheDeathFadeBlinksFasterThenRemovesTheUnitOrRemovesItAtOnceWithoutRenderers) {
    for (bool renderers : {false, true}) {
        SCOPED_TRACE(renderers ? "with renderers" : "without renderers");
        Fresh();
        UnitAnimator* bridge = Unit();
        bv::MeshRenderer* part = nullptr;
        if (renderers) {
            bv::SceneObject* p = bv::SceneObject::Create("Part");
            p->transform()->SetParent(bridge->transform(), false);
            part = p->AddComponent<bv::MeshRenderer>();
        }
        auto* runner = unit->AddComponent<FadeRunner>();
        engine->Frame();
        // The raw `unit` pointer says nothing about destruction, while this reference turns false
        // once the object is gone.
        bv::Ref<bv::SceneObject> ref(unit);
        runner->Fade(0.5f);
        // The fade is asked to wait 0.5, so the unit must still exist at 0.45. The next wait goes
        // to 0.55, just past the delay.
        Wait(0.45f);
        ASSERT_TRUE(ref);
        Wait(0.1f);
        if (!renderers) {
            EXPECT_FALSE(ref) << "nothing to fade";
            continue;
        }
        int hidden = 0, shown = 0;
        // Sampling each frame and asking for more than five of both kinds tells blinking from a
        // part that is simply hidden or shown. The part is safe to read only while the unit
        // exists, so removal is awaited after the loop.
        for (int i = 0; i < 60; ++i) {
            engine->Frame();
            (part->enabled() ? shown : hidden) += 1;
        }
        EXPECT_GT(hidden, 5);
        EXPECT_GT(shown, 5);
        EXPECT_TRUE(ref);
        Wait(1.1f);
        EXPECT_FALSE(ref) << "gone after two seconds";
    }
}

TEST_F(UnitAnimatorTest, RootMotionOfTheModelMovesTheHero) {
    Ground();
    ASSERT_TRUE(Fighter());
    auto* engineAnimator = model->GetComponent<bv::Animator>();
    const bv::Vector3 start = hero->transform()->position();
    model->transform()->SetLocalPosition({0.25f, 0, 0});
    engine->Frame();
    EXPECT_NEAR(model->transform()->localPosition().x, 0.25f, 1e-5f) << "left alone without root motion";
    // The same offset serves both halves: it stays on the model while the flag is off, and moves
    // to the hero in the first frame after it is turned on. The model must return to zero, or the
    // offset would be added again each frame.
    engineAnimator->applyRootMotion = true;
    engine->Frame();
    EXPECT_EQ(model->transform()->localPosition(), bv::Vector3::zero());
    // Facing Right (-1): the offset times +1.
    EXPECT_NEAR(hero->transform()->position().x - start.x, 0.25f, 0.02f);
}

}  // namespace
