// The hero on the receiving end: the blow threshold, the guard (front, back, override), the hit reaction,
// the knockdown after three quick blows or one heavy or airborne blow, and death with its ordering.
#include <gtest/gtest.h>

#include <string>

#include "CombatWorld.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

using Brawlvane::DIRECTION;
using Brawlvane::INPUTACTION;
using Brawlvane::UNITSTATE;

class PlayerDamageTest : public bvtest::CombatWorld {
protected:
    /// Hit effects alive now.
    int Effects() {
        // Matches the start of the name only, so copies whose name carries a suffix are counted as
        // well.
        int n = 0;
        engine->ForEachLiveObject(
            [&](bv::SceneObject* o) { n += o->name().rfind("HitEffect", 0) == 0 ? 1 : 0; });
        return n;
    }
};

TEST_F(PlayerDamageTest, BlowsCloserThanTheThresholdAreIgnored) {
    Ground();
    ASSERT_TRUE(Fighter());
    auto blow = Blow(-1.0f, 5);
    combat->Hit(blow);
    EXPECT_EQ(health->CurrentHp, 95);
    EXPECT_EQ(St(), UNITSTATE::HIT);
    Wait(0.1f);
    combat->Hit(blow);
    EXPECT_EQ(health->CurrentHp, 95) << "0.1 s after the first";
    Wait(0.15f);
    // This blow comes 0.25 s after the first but only 0.15 s after the ignored one, and it still
    // lands. An ignored blow therefore must not restart the 0.2 s threshold, or a fast attacker
    // could keep the hero from being hurt at all.
    combat->Hit(blow);
    EXPECT_EQ(health->CurrentHp, 90) << "past the 0.2 s threshold";
    Wait(0.5f);
    EXPECT_EQ(St(), UNITSTATE::IDLE) << "the hit recovery ends in Ready";
}

TEST_F(PlayerDamageTest, AHitStaggersAwayFromTheAttackerAndCancelsThePendingAttack) {
    Ground();
    ASSERT_TRUE(Fighter());
    Press(INPUTACTION::PUNCH);
    engine->Frame();
    ASSERT_EQ(St(), UNITSTATE::PUNCH);
    combat->Hit(Blow(-1.0f));  // in front: pushed toward +X
    EXPECT_EQ(St(), UNITSTATE::HIT);
    // Either trigger will do, as the hero has two hit reactions and the test does not fix which
    // one plays.
    EXPECT_TRUE(animator->GetTrigger("Hit1") || animator->GetTrigger("Hit2"));
    EXPECT_EQ(Effects(), 1) << "the hit effect";
    Steps(2);
    EXPECT_GT(body->velocity().x, 0.3f);
    // Goes past the 0.3 s at which the punch would have ended. Had its timer survived the hit, the
    // hero would be back in IDLE here, in the middle of the stagger.
    Wait(0.3f);
    EXPECT_EQ(St(), UNITSTATE::HIT) << "the punch's own end was cancelled";
    Wait(0.2f);
    EXPECT_EQ(St(), UNITSTATE::IDLE);
}

TEST_F(PlayerDamageTest, TheGuardBlocksFromTheFrontOnlyUnlessToldOtherwise) {
    struct Case {
        const char* name;
        float attackerX;  // the hero faces Right: in front is -X
        // Copied to the blow's DefenceOverride. It beats the guard from either side, even with
        // blockAttacksFromBehind set.
        bool override_;
        bool fromBehindToo;
        bool blocked;
    };
    const Case cases[] = {
        {"front", -1.0f, false, false, true},
        {"behind", 1.0f, false, false, false},
        {"behind, blocking all round", 1.0f, false, true, true},
        {"front, guard-breaking blow", -1.0f, true, false, false},
        {"behind, blocking all round, guard-breaking blow", 1.0f, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ground();
        // The guard follows defendKeyDown, so these cases need the input manager, and a frame has
        // to run before the key shows in the state.
        ASSERT_TRUE(Fighter(/*withInputManager=*/true));
        combat->blockAttacksFromBehind = c.fromBehindToo;
        Brawlvane::InputManager::defendKeyDown = true;
        engine->Frame();
        ASSERT_EQ(St(), UNITSTATE::DEFEND);
        EXPECT_TRUE(animator->GetBool("Defend"));
        auto blow = Blow(c.attackerX, 5);
        blow->DefenceOverride = c.override_;
        // Remembered so that a blocked blow can be shown not to touch LastHitTime. If it did, a
        // real blow right after a block would be swallowed by the threshold.
        const float lastHit = combat->LastHitTime;
        combat->Hit(blow);
        EXPECT_EQ(health->CurrentHp, c.blocked ? 100 : 95);
        EXPECT_EQ(St(), c.blocked ? UNITSTATE::DEFEND : UNITSTATE::HIT);
        if (c.blocked) {
            EXPECT_FLOAT_EQ(combat->LastHitTime, lastHit) << "a block leaves the threshold alone";
            // Pushed by 1.5 away from the attacker, while the guard holds.
            const float away = c.attackerX < 0 ? 1.0f : -1.0f;
            const float x0 = hero->transform()->position().x;
            Steps(2);
            EXPECT_NEAR(body->velocity().x * away, 1.5f, 0.3f);
            Steps(10);
            EXPECT_GT((hero->transform()->position().x - x0) * away, 0.1f);
            EXPECT_EQ(St(), UNITSTATE::DEFEND);
        } else {
            EXPECT_FALSE(animator->GetBool("Defend"));
        }
    }
}

TEST_F(PlayerDamageTest, AGuardingHeroAttackedFromBothSidesTakesDamage) {
    Ground();
    ASSERT_TRUE(Fighter(true));
    Brawlvane::InputManager::defendKeyDown = true;
    engine->Frame();
    ASSERT_EQ(St(), UNITSTATE::DEFEND);
    // The hero faces Right (-X): one attacker in front, one behind, taking turns.
    for (int round = 0; round < 2; ++round) {
        combat->Hit(Blow(-1.0f, 5));
        EXPECT_EQ(St(), UNITSTATE::DEFEND) << "the front blow is blocked";
        Wait(0.5f);
        combat->Hit(Blow(1.0f, 5));
        EXPECT_EQ(St(), UNITSTATE::HIT) << "the one behind gets through";
        Wait(0.5f);
        // The key is held throughout, so the guard returns by itself once the hit recovery is
        // over, without a new press.
        EXPECT_EQ(St(), UNITSTATE::DEFEND) << "the guard is back up";
    }
    EXPECT_EQ(health->CurrentHp, 90);
}

TEST_F(PlayerDamageTest, TheGuardBreaksUnderRepeatedBlowsOrWhenHeldTooLong) {
    struct Case {
        const char* name;
        float blowEvery;  // seconds between front blows; 0: none, the guard is only held
        // Upper limit in seconds, which also ends the loop if the guard never gives way; the
        // assertion after it then fails instead of the test hanging.
        float breaksWithin;
    };
    const Case cases[] = {{"hit often", 0.5f, 2.0f}, {"held long", 0.0f, 16.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ground();
        ASSERT_TRUE(Fighter(true));
        Brawlvane::InputManager::defendKeyDown = true;
        engine->Frame();
        ASSERT_EQ(St(), UNITSTATE::DEFEND);
        float t = 0.0f;
        int blocked = 0;
        while (St() == UNITSTATE::DEFEND && t < c.breaksWithin) {
            if (c.blowEvery > 0.0f) {
                combat->Hit(Blow(-1.0f, 5));
                // Full health means the blow was blocked. The blow that breaks the guard costs no
                // health either and is counted too, so a count of 2 means at least one was held
                // before it.
                if (health->CurrentHp == 100) ++blocked;
                if (St() != UNITSTATE::DEFEND) break;
            }
            // With no blows to space out, the loop only looks at the state every 0.25 s, so t is
            // that coarse when the guard gives way.
            const float step = c.blowEvery > 0.0f ? c.blowEvery : 0.25f;
            Wait(step);
            t += step;
        }
        ASSERT_EQ(St(), UNITSTATE::HIT) << "the guard gave way";
        // In an ordinary hit Ready ends the stagger. During a guard break it must not, or a short
        // clip would cut the stun off early.
        combat->Ready();  // the stagger clip's own end
        EXPECT_EQ(St(), UNITSTATE::HIT) << "open for the whole stun";
        EXPECT_EQ(health->CurrentHp, 100) << "the blow that breaks it is still blocked";
        EXPECT_FALSE(animator->GetBool("Defend"));
        if (c.blowEvery > 0.0f)
            EXPECT_GE(blocked, 2) << "a few blows are held first";
        else
            EXPECT_GT(t, 8.0f) << "a guard lasts a while when nothing hits it";
        // Open: the next front blow lands.
        Wait(0.25f);
        combat->Hit(Blow(-1.0f, 5));
        EXPECT_EQ(health->CurrentHp, 95);
        // Counted from the blow just landed, so the whole stun has passed for certain. With the
        // key still down the guard comes up again below its full points.
        Wait(combat->guardBreakStun + 0.1f);
        EXPECT_EQ(St(), UNITSTATE::DEFEND) << "still held: the guard comes back up, partly refilled";
        EXPECT_LT(combat->guard, combat->guardPoints);
    }
}

TEST_F(PlayerDamageTest, ALoweredGuardRefills) {
    Ground();
    ASSERT_TRUE(Fighter(true));
    Brawlvane::InputManager::defendKeyDown = true;
    engine->Frame();
    combat->Hit(Blow(-1.0f, 5));
    const float worn = combat->guard;
    ASSERT_LT(worn, combat->guardPoints);
    Brawlvane::InputManager::defendKeyDown = false;
    // Half the delay must change nothing: the refill starts only after guardRegenDelay has passed.
    Wait(combat->guardRegenDelay * 0.5f);
    EXPECT_FLOAT_EQ(combat->guard, worn) << "not at once";
    // The missing points divided by the refill rate give the seconds needed, and the delay and 0.2
    // s come on top. This is more time than a full refill takes, so the exact match below also
    // shows that the guard stops at guardPoints.
    Wait(combat->guardRegenDelay + (combat->guardPoints - worn) / combat->guardRegen + 0.2f);
    EXPECT_FLOAT_EQ(combat->guard, combat->guardPoints);
}

TEST_F(PlayerDamageTest, TheGuardTakesTheSideTheBodyFacesAndReleases) {
    Ground();
    ASSERT_TRUE(Fighter(true));
    Hold({-1, 0});  // turn toward +X (Left)
    // Turning by walking takes some frames, unlike the instant turn of an attack, so the body is
    // given 20 to face Left.
    engine->Run(20);
    Hold({0, 0});
    // Makes the stored direction disagree with the body on purpose. Raising the guard must set it
    // from the body, because front and back are judged by it.
    combat->currentDirection = DIRECTION::Right;  // the last push, not the body
    Brawlvane::InputManager::defendKeyDown = true;
    engine->Frame();
    EXPECT_EQ(St(), UNITSTATE::DEFEND);
    EXPECT_EQ(combat->currentDirection, DIRECTION::Left);
    Press(INPUTACTION::JUMP);
    engine->Frame();
    EXPECT_EQ(St(), UNITSTATE::DEFEND) << "no jump from the guard";
    Brawlvane::InputManager::defendKeyDown = false;
    engine->Frame();
    EXPECT_EQ(St(), UNITSTATE::IDLE);
    EXPECT_FALSE(animator->GetBool("Defend"));
}

TEST_F(PlayerDamageTest, KnockdownOnTheThirdQuickBlowOrAHeavyOrAirborneBlow) {
    struct Case {
        const char* name;
        // Each gap is measured from the previous blow. With 0.5 and 1.5 the three blows count
        // together; with 0.5 and 2.2 the last one starts a new count at one and only staggers.
        float gaps[2];  // seconds before the second and third blow; < 0: no such blow
        bool knockDownFlag;
        bool airborne;
        bool knockedDown;
    };
    const Case cases[] = {
        {"three blows, each within 2 s", {0.5f, 1.5f}, false, false, true},
        {"a pause of over 2 s starts the count again", {0.5f, 2.2f}, false, false, false},
        {"two blows", {0.5f, -1.0f}, false, false, false},
        {"a knock-down blow", {-1.0f, -1.0f}, true, false, true},
        {"a blow in mid-air", {-1.0f, -1.0f}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ground();
        ASSERT_TRUE(Fighter());
        auto blow = Blow(-1.0f, 5);
        blow->knockDown = c.knockDownFlag;
        if (c.airborne) {
            Press(INPUTACTION::JUMP);
            // Takes the hero off the ground first, as a blow in mid-air knocks him down even if it
            // is the only one and carries no flag.
            Steps(8);
            ASSERT_EQ(St(), UNITSTATE::JUMPING);
        }
        combat->Hit(blow);
        for (float gap : c.gaps) {
            if (gap < 0.0f) break;
            Wait(gap);
            combat->Hit(blow);
        }
        EXPECT_EQ(St(), c.knockedDown ? UNITSTATE::KNOCKDOWN : UNITSTATE::HIT);
    }
}

TEST_F(PlayerDamageTest, AKnockdownFliesAwayLandsCannotBeHitAndStandsUp) {
    Ground();
    ASSERT_TRUE(Fighter());
    auto blow = Blow(-1.0f, 5);  // attacker in front (-X): the hero flies toward +X
    blow->knockDown = true;
    blow->knockBack = 3.0f;
    blow->knockUp = 4.0f;
    blow->hitSFX = "KickHit";
    const float x0 = hero->transform()->position().x;
    combat->Hit(blow);
    EXPECT_EQ(St(), UNITSTATE::KNOCKDOWN);
    EXPECT_FLOAT_EQ(combat->KnockbackForce, 3.0f);
    EXPECT_FLOAT_EQ(combat->KnockdownUpForce, 4.0f);
    // The count goes back to zero with the knockdown, so earlier blows do not add to the next one.
    EXPECT_EQ(combat->hitKnockDownCount, 0);

    float top = 0.0f;
    Wait(0.3f);
    EXPECT_EQ(combat->currentDirection, DIRECTION::Right) << "turned toward the attacker";
    Wait(0.2f);
    // Comes 0.5 s after the first blow, well past the 0.2 s threshold. It is the knocked-down
    // state that turns it away, not the timing.
    combat->Hit(Blow(-1.0f, 5));
    EXPECT_EQ(health->CurrentHp, 95) << "no blow lands while knocked down";
    // The condition runs every frame, so it is also used to record the highest point while waiting
    // for the landing.
    ASSERT_TRUE(FramesUntil([&] {
        top = std::max(top, hero->transform()->position().y);
        return St() == UNITSTATE::STANDUP;
    }));
    EXPECT_GT(top, 0.4f);
    EXPECT_GT(hero->transform()->position().x, x0 + 0.8f) << "away from the attacker";
    EXPECT_TRUE(animator->GetTrigger("StandUp"));
    combat->Hit(Blow(-1.0f, 5));
    EXPECT_EQ(health->CurrentHp, 95) << "nor while standing up";
    ASSERT_TRUE(FramesUntil([&] { return St() == UNITSTATE::IDLE; }, 60));
    EXPECT_NEAR(body->velocity().x, 0.0f, 0.05f);
}

TEST_F(PlayerDamageTest, AKnockdownBlowWithoutLiftKeepsTheHerosOwnForcesAndEnds) {
    Ground();
    ASSERT_TRUE(Fighter());
    auto blow = Blow(-1.0f, 5);
    blow->knockDown = true;  // knockBack and knockUp left at 0
    combat->Hit(blow);
    // A blow with 0 for knockBack and knockUp leaves the hero's own 4 and 5 in place. Taking the
    // zeros over would leave him without the lift that the flight and landing build on.
    EXPECT_FLOAT_EQ(combat->KnockdownUpForce, 5.0f);
    EXPECT_FLOAT_EQ(combat->KnockbackForce, 4.0f);
    ASSERT_TRUE(FramesUntil([&] { return St() == UNITSTATE::IDLE; }, 400));
}

// Crates are solid to the hero: a landing on one is a landing, in a knock-down as in a jump.
TEST_F(PlayerDamageTest, AHeroOnACrateLandsFromAKnockdownOrAJump) {
    Ground();
    // The box is 1.3 high with its centre at 0.65, so its top lies at 1.3, which is where the hero
    // is placed.
    Block("Crate", "DestroyableObject", {0, 0.65f, 0}, {3, 1.3f, 3});
    ASSERT_TRUE(Fighter(false, {0, 1.3f, 0}));
    ASSERT_NEAR(hero->transform()->position().y, 1.3f, 0.05f) << "standing on the crate";

    auto blow = Blow(-1.0f, 5);
    blow->knockDown = true;
    // Kept small so that he comes down on the crate again, whose edge is 1.5 from its centre.
    blow->knockBack = 0.5f;
    blow->knockUp = 4.0f;
    combat->Hit(blow);
    ASSERT_EQ(St(), UNITSTATE::KNOCKDOWN);
    // IDLE is reached through the landing, so if the crate did not count as ground he would stay
    // in the knockdown and this would run out of frames.
    ASSERT_TRUE(FramesUntil([&] { return St() == UNITSTATE::IDLE; }, 200)) << "got up on the crate";
    EXPECT_NEAR(hero->transform()->position().y, 1.3f, 0.05f);

    Press(INPUTACTION::JUMP);
    engine->Frame();
    ASSERT_EQ(St(), UNITSTATE::JUMPING);
    ASSERT_TRUE(FramesUntil([&] { return St() == UNITSTATE::IDLE; }, 200)) << "landed back on the crate";
    EXPECT_FALSE(movement->jumpInProgress);
}

TEST_F(PlayerDamageTest, DeathEndsEverythingInOrderAndLaterBlowsChangeNothing) {
    Ground();
    Brawlvane::GlobalPlayerData::name = "Tester";
    ASSERT_TRUE(Fighter());
    mana->creatKey = "Tester";
    mana->AddMp(4);
    // The saved mana sits under "MP" followed by creatKey. The default of -1 cannot be mistaken
    // for a stored value, so after death -1 means that the key is gone.
    ASSERT_EQ(bv::Prefs::GetInt("MPTester", -1), 4);
    bv::SceneObject* enemy = bv::SceneObject::Create("Enemy");
    Brawlvane::EnemyManager::enemyList.emplace_back(enemy);
    health->CurrentHp = 5;

    // Death is made to strike during a punch, so that the test can see the punch's pending end
    // being cancelled.
    Press(INPUTACTION::PUNCH);
    engine->Frame();
    ASSERT_EQ(St(), UNITSTATE::PUNCH);
    combat->Hit(Blow(-1.0f, 5));
    EXPECT_EQ(health->CurrentHp, 0);
    EXPECT_TRUE(combat->isDead);
    EXPECT_TRUE(movement->isDead);
    EXPECT_EQ(Effects(), 1) << "the blow still shows";
    EXPECT_FALSE(animator->GetTrigger("Hit1") || animator->GetTrigger("Hit2")) << "no hit reaction";
    EXPECT_EQ(St(), UNITSTATE::PUNCH) << "death is a flag, not a state";
    EXPECT_TRUE(animator->GetBool("Death"));
    EXPECT_EQ(bv::Prefs::GetInt("MPTester", -1), -1) << "the saved mana is gone";
    EXPECT_EQ(mana->CurrentMp, 4) << "the bar itself is not touched";
    EXPECT_TRUE(Brawlvane::EnemyManager::enemyList.empty()) << "the registry heard of it";
    EXPECT_TRUE(combat->IsRoutineRunning("ReStartLevel"));

    Wait(0.5f);
    EXPECT_EQ(St(), UNITSTATE::PUNCH) << "the punch's end was cancelled";
    // Half a second on, the threshold no longer protects the hero. The blow is refused because he
    // is dead, and health stays at 0 instead of going below it.
    combat->Hit(Blow(-1.0f, 5));
    EXPECT_EQ(health->CurrentHp, 0);
    EXPECT_EQ(St(), UNITSTATE::PUNCH);
    EXPECT_FALSE(combat->IsRoutineRunning("KnockDownSequence"));
    // Death left the state at PUNCH, which would refuse a kick anyway. Forcing IDLE leaves isDead
    // as the reason why nothing starts.
    state->currentState = UNITSTATE::IDLE;
    Press(INPUTACTION::KICK);
    engine->Frame();
    EXPECT_EQ(St(), UNITSTATE::IDLE) << "no attacks after death";

    // Without a UI manager the end-of-level sequence stops after its first wait.
    Wait(2.0f);
    EXPECT_FALSE(combat->IsRoutineRunning("ReStartLevel"));
}

TEST_F(PlayerDamageTest, ARevivedHeroStandsUpWithFullHealthAndTheEnemiesFightAgain) {
    Ground();
    ASSERT_TRUE(Fighter());
    bv::SceneObject* enemy = bv::SceneObject::Create("Enemy");
    Brawlvane::EnemyManager::enemyList.emplace_back(enemy);
    health->CurrentHp = 5;
    combat->Hit(Blow(-1.0f, 5));
    ASSERT_TRUE(combat->isDead);
    ASSERT_TRUE(Brawlvane::EnemyManager::enemyList.empty());

    hero->SendMessage("Revive");
    EXPECT_FALSE(combat->isDead);
    EXPECT_FALSE(movement->isDead);
    EXPECT_EQ(health->CurrentHp, health->MaxHp);
    EXPECT_FALSE(animator->GetBool("Death"));
    // Death started this sequence. Left running, it would carry on to the end of the level under a
    // hero who is alive again.
    EXPECT_FALSE(combat->IsRoutineRunning("ReStartLevel")) << "no second game over on the way";
    // Death emptied the list, so the revival has to put the same enemies back; the next check
    // compares the pointer, not just the count.
    ASSERT_EQ(Brawlvane::EnemyManager::enemyList.size(), 1U) << "the enemies know of the hero again";
    EXPECT_EQ(Brawlvane::EnemyManager::enemyList[0].get(), enemy);
    ASSERT_TRUE(FramesUntil([&] { return St() == UNITSTATE::IDLE; }, 120)) << "up again";
    Press(INPUTACTION::PUNCH);
    engine->Frame();
    EXPECT_EQ(St(), UNITSTATE::PUNCH) << "and fighting";

    // Sent in the middle of a punch: a revival that did not check isDead first would break off the
    // attack and make him stand up again.
    hero->SendMessage("Revive");
    EXPECT_EQ(St(), UNITSTATE::PUNCH) << "a living hero is left alone";
}

}  // namespace
