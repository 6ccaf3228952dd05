// The enemy's body: attacks taken from the attack list, the hit check, taking hits, blocking, the knockdown
// and ground-hit reactions, death and the removal event, coins, random names and the walking probes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EnemyWorld.h"
#include "combat/PlayerMovement.h"
#include "engine/base/Log.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Template.h"

namespace {

using Brawlvane::DamageObject;
using Brawlvane::DIRECTION;
using Brawlvane::EnemyAI;
using Brawlvane::EnemyManager;
using Brawlvane::UNITSTATE;
using bv::Vector3;

// The fixture builds on EnemyWorld and gives the tests an enemy that does nothing by itself, so
// that calls such as ATTACK, Hit, Ready and CheckForHit can be made one at a time and their
// effects read from the enemy's fields, its health and the animator's triggers. Time moves only
// when a test runs frames, and the expected times are worked out at 60 frames a second.
class EnemyActionsTest : public bvtest::EnemyWorld {
protected:
    /// An enemy whose decision loop never acts, so only the calls of the test move it.
    EnemyAI* Passive(const Vector3& pos, std::function<void(EnemyAI&)> extra = {}) {
        // The state list is emptied before the extra setup runs, so a test may still change it
        // there.
        EnemyAI* ai = Enemy(pos, [&](EnemyAI& a) {
            a.ActiveAIStates.clear();
            if (extra) extra(a);
        });
        // One frame runs before the enemy is handed over, so the tests work with a unit that has
        // already been through its first update.
        Frames(1);
        return ai;
    }
    /// Seconds until the enemy is back in IDLE; -1 when it never is within the limit.
    float SecondsUntilIdle(EnemyAI* ai, float limit = 5.0f) {
        // The span is measured on the game clock, not counted in frames, while the limit becomes a
        // frame count: 5 seconds are 300 frames. The -1 of a timeout fails the callers' checks,
        // since they expect a positive time.
        const float start = bv::Time::time;
        if (!FramesUntil([&] { return ai->enemyState == UNITSTATE::IDLE; }, static_cast<int>(limit * 60.0f)))
            return -1.0f;
        return bv::Time::time - start;
    }
};

// Drives the attack list by hand. ATTACK picks the record and sets its trigger, and the timed
// recovery then returns the enemy to IDLE, from where the next attack can start.
TEST_F(EnemyActionsTest, AttacksFollowTheListInOrderEachWithItsOwnTriggerRecordAndRecovery) {
    Ground();
    Player({20, 0, 0});
    auto a = Attack("Punch1", 1, 0.3f);
    auto b = Attack("Punch2", 2, 0.5f);
    auto c = Attack("Kick1", 3, 0.8f);
    EnemyAI* ai = Passive({0, 0, 0}, [&](EnemyAI& e) { e.AttackList = {a, b, c}; });
    bv::Animator* anim = AnimatorOf(ai);

    // The fourth entry is the first record again, which proves that the list wraps round. After a,
    // b, c, a the counter stands at 1, the index of b, which would come next.
    const std::shared_ptr<DamageObject> expected[] = {a, b, c, a};
    for (const auto& d : expected) {
        ai->ATTACK();
        EXPECT_EQ(ai->enemyState, UNITSTATE::ATTACK);
        EXPECT_EQ(ai->lastAttack, d);
        EXPECT_EQ(d->inflictor.get(), ai->gameObject());
        EXPECT_FLOAT_EQ(ai->lastAttackTime, bv::Time::time);
        EXPECT_TRUE(anim->GetTrigger(d->animTrigger)) << d->animTrigger;
        // The first record is used twice. Were its trigger left set, the check in the fourth round
        // could pass on what the first round had set.
        anim->ResetTrigger(d->animTrigger);
        // The tolerance is one and a half frames, 0.025 s, because the recovery can only be
        // noticed on a frame boundary.
        EXPECT_NEAR(SecondsUntilIdle(ai), d->duration, 1.5f / 60.0f) << d->animTrigger;
    }
    EXPECT_EQ(ai->AttackCounter, 1);
    EXPECT_EQ(ai->currentDirection, DIRECTION::Left) << "turned toward the hero at +x";

    // With random picking the order is no longer known, so only the set of used records is
    // compared. With even draws, 30 attacks miss one of three records about once in 60,000 runs.
    // Equality of the sets also shows that nothing from outside the list was used.
    ai->PickRandomAttack = true;
    std::set<DamageObject*> used;
    for (int i = 0; i < 30; ++i) {
        ai->ATTACK();
        used.insert(ai->lastAttack.get());
        // Ends the attack at once instead of waiting for its recovery, so each draw starts from
        // IDLE.
        ai->Ready();
    }
    EXPECT_EQ(used, (std::set<DamageObject*>{a.get(), b.get(), c.get()}));
}

TEST_F(EnemyActionsTest, NoAttackStartsWhileTheHeroJumpsUnlessAllowedOrWithAnEmptyList) {
    Ground();
    Player({1, 0, 0});
    auto* movement = player->gameObject()->AddComponent<Brawlvane::PlayerMovement>();
    // The flag is set directly, without a real jump, and stays set to the end of the test. A
    // refused attack must leave no record behind, hence the null lastAttack.
    movement->jumpInProgress = true;
    EnemyAI* ai = Passive({0, 0, 0}, [](EnemyAI& e) { e.AttackList = {Attack("Punch1")}; });

    ai->ATTACK();
    EXPECT_EQ(ai->enemyState, UNITSTATE::IDLE);
    EXPECT_EQ(ai->lastAttack, nullptr);
    ai->AttackPlayerAirborne = true;
    ai->ATTACK();
    EXPECT_EQ(ai->enemyState, UNITSTATE::ATTACK);

    ai->Ready();
    // Airborne attacks are allowed by now, so the empty list is the one thing left that can hold
    // the attack back.
    ai->AttackList.clear();
    ai->ATTACK();
    EXPECT_EQ(ai->enemyState, UNITSTATE::IDLE) << "nothing to attack with";
}

// CheckForHit is called directly, so the strike does not depend on the timing of a clip. The 4
// points of damage take the other enemy from 20 to 16, while the attacker, whose own capsule lies
// within reach, keeps its 20.
TEST_F(EnemyActionsTest, TheHitCheckStrikesWhatIsInFrontOnTheHitLayersButNeverItself) {
    Ground();
    Player({0.8f, 0, 0});
    auto punch = Attack("Punch1", 4);
    punch->CollSize = 2.0f;  // reaches back over the attacker's own capsule
    EnemyAI* ai = Passive({0, 0, 0}, [&](EnemyAI& e) {
        e.AttackList = {punch};
        e.canHitEnemies = true;
    });
    EnemyAI* other = Passive({1.2f, 0, 0.5f});
    ai->ATTACK();
    ai->CheckForHit();
    // This has to be an ASSERT, because the next line reads the first element.
    ASSERT_EQ(player->blows.size(), 1u);
    EXPECT_EQ(player->blows[0], punch) << "the attacker's own record reaches the target";
    EXPECT_EQ(other->GetComponent<Brawlvane::HealthSystem>()->CurrentHp, 16);
    EXPECT_EQ(ai->GetComponent<Brawlvane::HealthSystem>()->CurrentHp, 20);

    // Without canHitEnemies, and with the hero behind, nothing is reached.
    EnemyAI* plain = Passive({3.0f, 0, 0}, [&](EnemyAI& e) { e.AttackList = {Attack("Punch1")}; });
    plain->ATTACK();  // faces the hero at lower x
    EXPECT_EQ(plain->currentDirection, DIRECTION::Right);
    // The hero moves only after ATTACK, because ATTACK turns the enemy toward him. The enemy at x
    // = 3 keeps looking toward lower x, and the hero at x = 4 is then behind it.
    player->transform()->SetPosition({4.0f, 0, 0});
    plain->CheckForHit();
    EXPECT_EQ(player->blows.size(), 1u);
    EXPECT_EQ(other->GetComponent<Brawlvane::HealthSystem>()->CurrentHp, 16);
}

}  // namespace

namespace Brawlvane {
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in the namespace of
// UNITSTATE, and the unnamed namespace is closed and opened again around it. Failure messages then
// show the name of a state.
void PrintTo(UNITSTATE s, std::ostream* os) { *os << bv::EnumName(s); }
}  // namespace Brawlvane

namespace {

// In these states a blow passes through: no damage, no change of state, no stagger.
class EnemyActionsIgnoredHit : public EnemyActionsTest, public ::testing::WithParamInterface<UNITSTATE> {};

// The state is written straight into the enemy, without playing the way that leads there. A hit
// that counts sets lastAttackTime to the current time, so the -5 put there beforehand would give
// away even a blow that did no damage.
TEST_P(EnemyActionsIgnoredHit, LeavesTheEnemyAsItWas) {
    const UNITSTATE s = GetParam();
    Ground();
    Player({1, 0, 0});
    EnemyAI* ai = Passive({0, 0, 0});
    ai->enemyState = s;
    ai->lastAttackTime = -5.0f;
    ai->Hit(Blow(5));
    EXPECT_EQ(ai->GetComponent<Brawlvane::HealthSystem>()->CurrentHp, 20);
    EXPECT_EQ(ai->enemyState, s);
    EXPECT_FLOAT_EQ(ai->lastAttackTime, -5.0f);
    EXPECT_FALSE(AnimatorOf(ai)->GetTrigger("Hit1") || AnimatorOf(ai)->GetTrigger("Hit2"));
}

// KNOCKDOWNGROUNDED is not in this list, because a ground attack does land on a lying enemy. The
// last argument names each case after its state.
INSTANTIATE_TEST_SUITE_P(States, EnemyActionsIgnoredHit,
                         ::testing::Values(UNITSTATE::KNOCKDOWN, UNITSTATE::GROUNDHIT, UNITSTATE::DEATH,
                                           UNITSTATE::JUMPING),
                         [](const ::testing::TestParamInfo<UNITSTATE>& i) { return bv::EnumName(i.param); });

// The attack would recover 0.3 s after its start and the blow comes at 0.1 s. A surviving recovery
// would thus show IDLE after 0.2 s, well apart from the expected 0.4 s even with the tolerance of
// 0.025 s.
TEST_F(EnemyActionsTest, APlainHitStaggersTurnsToTheAttackerAndReplacesAPendingRecovery) {
    Ground();
    Player({1, 0, 0});
    EnemyAI* ai = Passive({0, 0, 0}, [](EnemyAI& e) { e.AttackList = {Attack("Punch1", 1, 0.3f)}; });
    ai->ATTACK();
    ai->TurnToDir(DIRECTION::Right);  // looking away when the blow comes
    Frames(6);                        // 0.1 s into the attack
    ai->Hit(Blow(5));
    EXPECT_EQ(ai->enemyState, UNITSTATE::HIT);
    EXPECT_EQ(ai->GetComponent<Brawlvane::HealthSystem>()->CurrentHp, 15);
    EXPECT_FLOAT_EQ(ai->lastAttackTime, bv::Time::time);
    EXPECT_TRUE(AnimatorOf(ai)->GetTrigger("Hit1") || AnimatorOf(ai)->GetTrigger("Hit2"));
    // The unit's forward axis points along +z when it faces +x, so the z component is the one to
    // read here.
    EXPECT_GT(ai->transform()->forward().z, 0.99f) << "faces the attacker at +x";
    // The attack's own Ready (due 0.2 s from now) is gone; the hit's comes after hitRecoveryTime.
    EXPECT_NEAR(SecondsUntilIdle(ai), 0.4f, 1.5f / 60.0f);
}

// Chances of 0 and 100 take the luck out of the block roll, so each outcome can be stated exactly.
// Health shows which blows came through: 20 after the block, 15 after the override and 10 after
// the blow during the attack.
TEST_F(EnemyActionsTest, BlockingFollowsTheChanceTheDefendableStatesAndTheOverride) {
    Ground();
    Player({1, 0, 0});
    EnemyAI* never = Passive({0, 0, -3}, [](EnemyAI& e) { e.defendChance = 0.0f; });
    EnemyAI* always = Passive({0, 0, 3}, [](EnemyAI& e) {
        e.defendChance = 100.0f;
        e.AttackList = {Attack("Punch1", 1, 5.0f)};
    });
    for (int i = 0; i < 20; ++i) {
        // Blows without damage keep this enemy alive through twenty rounds, whatever its health.
        never->Hit(Blow(0));
        ASSERT_EQ(never->enemyState, UNITSTATE::HIT);
    }

    always->Hit(Blow(5));
    EXPECT_EQ(always->enemyState, UNITSTATE::DEFEND);
    EXPECT_TRUE(AnimatorOf(always)->GetTrigger("Defend"));
    auto* health = always->GetComponent<Brawlvane::HealthSystem>();
    EXPECT_EQ(health->CurrentHp, 20);
    Frames(120);
    EXPECT_EQ(always->enemyState, UNITSTATE::DEFEND) << "a block ends only by the animation's Ready";

    auto heavy = Blow(5);
    // The enemy is still in DEFEND and its chance is still 100, so only the override can bring
    // this blow through.
    heavy->DefenceOverride = true;
    always->Hit(heavy);
    EXPECT_EQ(always->enemyState, UNITSTATE::HIT);
    EXPECT_EQ(health->CurrentHp, 15);

    // Attacking is not a defendable state unless the enemy may block during attacks.
    always->Ready();
    always->ATTACK();
    always->Hit(Blow(5));
    EXPECT_EQ(health->CurrentHp, 10);
    // The same chance and the same attack as before, with only canDefendDuringAttack added, so the
    // different outcome comes from that flag.
    EnemyAI* guarded = Passive({0, 0, 6}, [](EnemyAI& e) {
        e.defendChance = 100.0f;
        e.canDefendDuringAttack = true;
        e.AttackList = {Attack("Punch1", 1, 5.0f)};
    });
    guarded->ATTACK();
    guarded->Hit(Blow(5));
    EXPECT_EQ(guarded->enemyState, UNITSTATE::DEFEND);
}

// Follows one knockdown from the blow to standing up. Health goes from 20 to 18 with the first
// blow and to 15 with the stomp, and the blows between them, in the air and on the ground, must
// change nothing.
TEST_F(EnemyActionsTest, AKnockdownFliesAwayLandsLiesTakesOnlyGroundAttacksAndStandsUp) {
    Ground();
    Player({1, 0, 0});
    EnemyAI* ai = Passive({0, 0, 0}, [](EnemyAI& e) {
        e.KnockdownTimeout = 0.5f;
        e.standUpTime = 0.3f;
    });
    bv::Animator* anim = AnimatorOf(ai);
    auto* health = ai->GetComponent<Brawlvane::HealthSystem>();
    auto blow = Blow(2);
    blow->knockDown = true;
    blow->knockUp = 4.0f;
    blow->knockBack = 2.0f;
    ai->Hit(blow);
    EXPECT_EQ(ai->enemyState, UNITSTATE::KNOCKDOWN);
    EXPECT_FLOAT_EQ(ai->KnockdownUpForce, 4.0f);

    float highest = 0.0f;
    // The condition is evaluated as the frames pass, so it also serves to record the greatest
    // height and to strike the enemy while it is in the air.
    ASSERT_TRUE(FramesUntil([&] {
        highest = std::max(highest, ai->transform()->position().y);
        if (ai->enemyState == UNITSTATE::KNOCKDOWN) {
            ai->Hit(Blow(1));  // airborne: no effect
            EXPECT_EQ(health->CurrentHp, 18);
        }
        return ai->enemyState == UNITSTATE::KNOCKDOWNGROUNDED;
    }));
    EXPECT_GT(highest, 0.3f);
    EXPECT_LT(ai->transform()->position().x, -0.3f) << "flew away from the hero at +x";
    for (const char* t : {"KnockDown_Up", "KnockDown_Down", "KnockDown_End"})
        EXPECT_TRUE(anim->GetTrigger(t)) << t;

    ai->Hit(Blow(3));
    EXPECT_EQ(health->CurrentHp, 18) << "ordinary attacks pass over a lying enemy";
    // 15 frames are 0.25 s, half of the 0.5 s timeout, so the stomp arrives while the first
    // stand-up clock is still running.
    Frames(15);
    auto stomp = Blow(3);
    stomp->isGroundAttack = true;
    ai->Hit(stomp);
    EXPECT_EQ(ai->enemyState, UNITSTATE::GROUNDHIT);
    EXPECT_EQ(health->CurrentHp, 15);
    EXPECT_TRUE(anim->GetTrigger("GroundHit"));
    // Cleared so that a trigger seen later must have been set after the stomp.
    anim->ResetTrigger("StandUp");
    // The stand-up clock starts again from the ground hit.
    Frames(27);
    // By now 0.45 s have passed since the stomp and 0.7 s since the landing. A clock still
    // counting from the landing would have run out at 0.5 s and set the trigger.
    EXPECT_FALSE(anim->GetTrigger("StandUp"));
    // Of the restarted 0.5 s, 0.05 s are left, and the 0.3 s of standing up follow.
    EXPECT_NEAR(SecondsUntilIdle(ai), 0.05f + 0.3f, 2.0f / 60.0f);
    EXPECT_TRUE(anim->GetTrigger("StandUp"));
}

// Without lift the enemy might never count as having landed and so stay in KNOCKDOWN. The wait of
// 180 frames, 3 s, catches that, and the last check rejects the -1 of a timeout.
TEST_F(EnemyActionsTest, AKnockdownWithoutLiftStillEndsOnTheGroundAndStandsUp) {
    Ground();
    Player({1, 0, 0});
    EnemyAI* ai = Passive({0, 0, 0}, [](EnemyAI& e) {
        e.KnockdownTimeout = 0.2f;
        e.standUpTime = 0.2f;
    });
    auto blow = Blow(1);
    blow->knockDown = true;  // no knockUp given
    ai->Hit(blow);
    ASSERT_TRUE(FramesUntil([&] { return ai->enemyState == UNITSTATE::STANDUP; }, 180));
    EXPECT_GT(SecondsUntilIdle(ai), 0.0f);
}

// OnUnitDestroy is static and outlives the test, while the handler holds a reference to a local
// vector. The address of owner is the key under which the handler is added and, at the end,
// removed, so that later deaths in other tests do not call it.
TEST_F(EnemyActionsTest, DeathRaisesTheRemovalOnceAndTheBodyStaysDead) {
    Ground();
    Player({1, 0, 0});
    std::vector<bv::SceneObject*> removed;
    int owner = 0;
    Brawlvane::EnemyActions::OnUnitDestroy.Add(&owner, [&](bv::SceneObject* g) { removed.push_back(g); });
    EnemyAI* ai = Passive({0, 0, 0}, [](EnemyAI& e) { e.AttackList = {Attack("Punch1")}; });
    EnemyAI* lying = Passive({0, 0, 4});

    // The damage equals the full health of 20, so this single blow is the exact limit at which the
    // enemy dies.
    ai->Hit(Blow(20));
    ASSERT_EQ(removed, (std::vector<bv::SceneObject*>{ai->gameObject()}));
    EXPECT_TRUE(ai->isDead);
    EXPECT_EQ(ai->enemyState, UNITSTATE::DEATH);
    EXPECT_EQ(ai->gameObject()->layer(), bvtest::EnemyWorld::Layer("Default"));
    EXPECT_TRUE(AnimatorOf(ai)->GetBool("isDead"));
    EXPECT_TRUE(AnimatorOf(ai)->GetTrigger("Death"));
    EXPECT_EQ(EnemyManager::enemyList.size(), 1u);

    // Health at 0 repeats "Death"; the target line, the loop and later blows leave the body as it is.
    ai->GetComponent<Brawlvane::HealthSystem>()->SubstractHealth(1);
    ai->enableAI = false;
    ai->target = nullptr;
    Frames(30);
    ai->Hit(Blow(1));
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_EQ(ai->enemyState, UNITSTATE::DEATH);

    // Dying on the ground plays the ground hit instead of the death animation.
    lying->enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    auto stomp = Blow(20);
    stomp->isGroundAttack = true;
    lying->Hit(stomp);
    EXPECT_TRUE(AnimatorOf(lying)->GetTrigger("GroundHit"));
    EXPECT_FALSE(AnimatorOf(lying)->GetTrigger("Death"));
    Frames(90);
    EXPECT_FALSE(AnimatorOf(lying)->GetTrigger("StandUp")) << "a dead unit stays down";
    EXPECT_EQ(removed.size(), 2u);
    Brawlvane::EnemyActions::OnUnitDestroy.Remove(&owner);
}

// With orangeCount at 0 the rows expect a tenth of the health, rounded down but at least one: 35
// gives 3, while 9 and 0 both give 1. A count of -1 means no coins, whatever the health.
TEST_F(EnemyActionsTest, CoinsFollowTheHealth) {
    struct Row {
        int hp, orangeCount, expected;
    };
    const Row rows[] = {{9, 0, 1}, {20, 0, 2}, {35, 0, 3}, {100, 0, 10}, {0, 0, 1}, {35, -1, 0}};
    // The coin objects can be checked only when their template is available. The count is checked
    // either way.
    const bool haveCoins = static_cast<bool>(bv::Resources::LoadTemplate("PickupCoins"));
    for (const Row& r : rows) {
        EnemyAI* ai = Enemy(
            {0, 0, 0}, [&](EnemyAI& e) { e.orangeCount = r.orangeCount; }, r.hp);
        EXPECT_EQ(ai->orangeCount, r.expected) << r.hp << " hp";
        if (haveCoins) {
            EXPECT_EQ(ai->oranges.size(), static_cast<size_t>(r.expected));
            // The coins already exist while the enemy lives, but are kept inactive.
            for (auto& coin : ai->oranges) EXPECT_FALSE(coin->activeSelf());
        }
    }
}

TEST_F(EnemyActionsTest, NamesComeFromTheTextAssetSkippingBlankLines) {
    Ground();
    Player({20, 0, 0});
    auto* shipped = bv::Resources::Load<bv::TextAsset>("EnemyNames.txt");
    ASSERT_TRUE(shipped);
    EnemyAI* named = Passive({0, 0, 0}, [&](EnemyAI& e) {
        e.pickARandomName = true;
        e.enemyNamesList = shipped;
    });
    // The name must be checked for being empty first, because searching a string for an empty one
    // succeeds at position 0 and would let the next check pass.
    EXPECT_FALSE(named->enemyName.empty());
    EXPECT_NE(shipped->text.find(named->enemyName), std::string::npos);

    auto sparse = std::make_unique<bv::TextAsset>();
    // Blank lines stand before and after the one name, with both kinds of line ending. The pick is
    // random, so ten enemies are made to give a wrongly kept blank line or a trailing carriage
    // return the chance to show.
    sparse->text = "\r\n\r\nGrub\r\n\n";
    // Ownership of the asset passes to Resources, so the returned pointer is the one to use from
    // here on.
    auto* list = static_cast<bv::TextAsset*>(bv::Resources::Add("SparseNames.txt", std::move(sparse)));
    for (int i = 0; i < 10; ++i) {
        EnemyAI* e = Passive({static_cast<float>(i), 0, 2}, [&](EnemyAI& a) {
            a.pickARandomName = true;
            a.enemyNamesList = list;
        });
        EXPECT_EQ(e->enemyName, "Grub");
    }

    // The capture must exist before the enemy does, because the message is logged while the enemy
    // is being set up.
    bv::LogCapture log;
    EnemyAI* unnamed = Passive({0, 0, -2}, [](EnemyAI& a) { a.pickARandomName = true; });
    EXPECT_EQ(unnamed->enemyName, "");
    EXPECT_TRUE(
        log.Contains("no list of names was found, please create 'EnemyNames.txt' that contains a list of "
                     "enemy names and put it "
                     "in the 'Resources' folder."));
}

TEST_F(EnemyActionsTest, AWalkStopsAtACliffEdgeAndAtAWall) {
    struct Row {
        bool wall;
    };
    for (const Row r : {Row{false}, Row{true}}) {
        // Each row needs a fresh world. GoogleTest has already called SetUp once, so the loop
        // first closes that world and opens its own, and the usual TearDown after the test closes
        // the last one.
        TearDown();
        SetUp();
        if (r.wall) {
            Ground();
            Block("Wall", "Wall", {2.0f, 1.0f, 0}, {0.2f, 2.0f, 10.0f});
        } else {
            Ground(-50.0f, 2.0f);
        }
        Player({6, 0, 0});
        // Enemy is used here and not Passive, because the decision loop itself has to do the
        // walking. The hero at x = 6 is beyond the obstacle at x = 2, so the enemy has a reason to
        // go on.
        EnemyAI* ai = Enemy({0, 0, 0}, [](EnemyAI& e) {
            e.lookaheadDistance = 0.4f;
            e.targetSpotted = true;
        });
        Frames(180);
        const float x = ai->transform()->position().x;
        EXPECT_GT(x, 1.0f) << (r.wall ? "wall" : "cliff") << ": it walked up to it";
        EXPECT_LT(x, 2.0f) << (r.wall ? "wall" : "cliff");
        EXPECT_EQ(r.wall ? ai->wallspotted : ai->cliffSpotted, true);
        // Zero velocity and zero animation speed show that the enemy really stands, and is not
        // walking on the spot against the wall.
        EXPECT_FLOAT_EQ(ai->fixedVelocity.x, 0.0f);
        EXPECT_FLOAT_EQ(AnimatorOf(ai)->GetFloat("MovementSpeed"), 0.0f);
    }
}

}  // namespace

namespace {

// The model is a child of the unit, and with root motion its offset is handed to the unit and then
// cleared. Facing Right, toward -x, the model's local 0.5 moves the unit to x = -0.5. If the
// offset were not cleared, it would be added again on the next frame.
TEST_F(EnemyActionsTest, RootMotionOfTheModelIsFoldedIntoTheUnitAlongItsFacing) {
    Ground();
    Player({-20, 0, 0});
    EnemyAI* ai = Passive({0, 0, 0});
    bv::Animator* anim = AnimatorOf(ai);
    bv::Transform* model = anim->transform();
    ai->currentDirection = DIRECTION::Right;

    model->SetLocalPosition({0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(model->localPosition(), Vector3(0.5f, 0, 0)) << "nothing moves without root motion";
    anim->applyRootMotion = true;
    Frames(1);
    EXPECT_EQ(model->localPosition(), Vector3::zero());
    EXPECT_NEAR(ai->transform()->position().x, -0.5f, 1e-4f);
}

}  // namespace
