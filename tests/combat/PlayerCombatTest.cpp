// The hero's attacks: combo steps and their windows, queued steps, what a punch does with a weapon or an
// item about, the power attack and its mana, one mana point per target, the jump kick striking each target
// once, ground attacks only on a downed enemy the hero faces, and weapon wear.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CombatWorld.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/base/Log.h"
#include "game/Weapon.h"
#include "world/EnemyActions.h"

namespace {

using Brawlvane::DIRECTION;
using Brawlvane::INPUTACTION;
using Brawlvane::UNITSTATE;

/// Writes down each attack start (its trigger) and each return to IDLE ("-"), once per frame.
class AttackLog : public bv::Behaviour {
public:
    Brawlvane::PlayerCombat* combat = nullptr;
    Brawlvane::UnitState* state = nullptr;
    std::string text;
    // An attack counts as new when it is another object or when its time has grown. The same step
    // started twice is one object, so only the time tells the two starts apart: in "P0 - P0" the
    // second P0 is written because its lastAttackTime lies above seenTime_. The attack is checked
    // before the return to IDLE, so if both fall in one frame the trigger comes before the "-".
    void LateUpdate() override {
        // A closed window rewinds lastAttackTime to 0; only a later start counts.
        if (combat->lastAttack && (combat->lastAttack != seen_ || combat->lastAttackTime > seenTime_)) {
            Add(combat->lastAttack->animTrigger);
            seen_ = combat->lastAttack;
            seenTime_ = combat->lastAttackTime;
        }
        const bool idle = state->currentState == UNITSTATE::IDLE;
        if (idle && !wasIdle_) Add("-");
        wasIdle_ = idle;
    }

private:
    void Add(const std::string& s) { text += (text.empty() ? "" : " ") + s; }
    // Held as a shared_ptr, so the remembered step stays alive and its address cannot be reused by
    // another step that would then compare equal.
    std::shared_ptr<Brawlvane::DamageObject> seen_;
    float seenTime_ = -1.0f;
    // Starts true so that a hero already idle when the log is added writes no leading "-".
    bool wasIdle_ = true;
};

/// Answers the pickup's "OnPickup" with who picked it up.
class PickupProbe : public bv::Behaviour {
public:
    bv::SceneObject* by = nullptr;
    int calls = 0;
    static void Messages(bv::MessageTable<PickupProbe>& m) { m.on("OnPickup", &PickupProbe::OnPickup); }
    void OnPickup(bv::SceneObject* player) {
        by = player;
        ++calls;
    }
};

class PlayerCombatTest : public bvtest::CombatWorld {
protected:
    // Copies the fixture's combat and state pointers at the moment of the call, so it has to come
    // after Fighter() in each case; a log made earlier would watch the wrong hero.
    AttackLog* Log() {
        auto* log = bv::SceneObject::Create("AttackLog")->AddComponent<AttackLog>();
        log->combat = combat;
        log->state = state;
        return log;
    }
    /// P / K press punch / kick (one frame), H is the clip's hit moment, w<seconds> waits.
    void Play(const std::string& script) {
        std::istringstream in(script);
        for (std::string token; in >> token;) {
            if (token == "P" || token == "K") {
                Press(token == "P" ? INPUTACTION::PUNCH : INPUTACTION::KICK);
                engine->Frame();
            } else if (token == "H") {
                Event("Check4Hit");
            } else if (token[0] == 'w') {
                // Whatever follows the 'w' is read as seconds, so "w0.35" waits 0.35 s. A bare "w"
                // makes std::stof throw.
                Wait(std::stof(token.substr(1)));
            } else {
                FAIL() << "bad token " << token;
            }
        }
    }
    // The enemy gets whatever state is passed, so the same helper also makes the standing ones. It
    // must be put in enemyList by hand here, and the tests then rely on that list being emptied
    // between cases by Fresh().
    bv::SceneObject* DownedEnemy(float x, UNITSTATE s) {
        bv::SceneObject* o = bv::SceneObject::Create("Enemy");
        o->transform()->SetPosition({x, 0, 0});
        o->AddComponent<Brawlvane::EnemyActions>()->enemyState = s;
        Brawlvane::EnemyManager::enemyList.emplace_back(o);
        return o;
    }
};

TEST_F(PlayerCombatTest, CombosFollowTheirStepsWindowsAndQueues) {
    struct Case {
        const char* name;
        // Puts a dummy 0.7 in front of the hero. Without one, an H in the script finds nothing and
        // the swing stays a miss.
        bool target;
        // When true, a queued step needs a hit to follow. With no target, "P P w0.4 P" drops the
        // queued P1 at 0.3 s and also closes the window: the press at 0.4 s gives P0, although a
        // hit would have kept the chain open until 0.6 s. When false, the queued P1 starts after
        // the miss.
        bool continueOnHit;
        // Decides what a kick inside a punch's window becomes: K1, the next index carried over
        // from P0, or K0, the start of its own chain.
        bool resetOnChange;
        const char* script;
        const char* expect;
    };
    // Steps last 0.3 s and keep a 0.3 s window after their end.
    const Case cases[] = {
        {"three steps, a fourth press ignored, then a fresh chain inside the last window", true, true, false,
         "P H P w0.35 H P w0.35 H P w0.5 P", "P0 P1 P2 - P0"},
        {"a press after a step ended but inside its window continues", true, true, false, "P H w0.4 P",
         "P0 - P1"},
        {"a press after the window starts over", true, true, false, "P H w0.7 P", "P0 - P0"},
        {"a queued step after a miss is dropped and the window closes", false, true, false, "P P w0.4 P",
         "P0 - P0"},
        {"without continue-on-hit a miss still chains", false, false, false, "P P w0.35", "P0 P1"},
        {"a kick in the window takes the next index of the kick chain", true, true, false, "P H w0.4 K",
         "P0 - K1"},
        {"switching chains restarts when asked", true, true, true, "P H w0.4 K", "P0 - K0"},
        {"a kick pressed during a punch does nothing", true, true, false, "P H K w0.35", "P0 -"},
        {"kicks queue like punches", true, true, false, "K H K w0.4", "K0 K1"},
    };
    // The waits are chosen around two limits. A step pressed at 0 ends at 0.3 s and its window
    // closes at 0.6 s, so after "P H" a press at 0.4 s continues with P1 and one at 0.7 s starts
    // again at P0. Keep new scripts clear of both limits, since each press adds a frame to the
    // clock.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ground();
        ASSERT_TRUE(Fighter());
        if (c.target) Dummy(-0.7f);
        combat->comboContinueOnHit = c.continueOnHit;
        combat->resetComboChainOnChangeCombo = c.resetOnChange;
        AttackLog* log = Log();
        Play(c.script);
        EXPECT_EQ(log->text, c.expect);
    }
}

// No Event("Check4Hit") is sent in this test. The hits have to come from the hero's own clips,
// which shows that the animation data and the chains in code fit together.
TEST_F(PlayerCombatTest, TheHerosOwnClipsLandEveryStepOfItsChains) {
    Ground();
    ASSERT_TRUE(Hero());
    auto* c = movement->GetComponent<Brawlvane::PlayerCombat>();
    // Points the fixture at the real hero's model instead of the one Fighter() would use, before
    // any clip is loaded or played.
    model = c->animator->gameObject();
    animator->SetController(bv::AnimationLibrary::LoadController("Hero"));
    ASSERT_TRUE(animator->controller);
    EXPECT_TRUE(c->weaponBone) << "found in the model";
    engine->Run(20);
    auto* dummy = Dummy(-0.75f);
    // Runs on across both chains because the dummy's hitsTaken is not set back. With three punches
    // landed, the first kick waits for a total of 4.
    int started = 0;
    for (INPUTACTION press : {INPUTACTION::PUNCH, INPUTACTION::KICK}) {
        const auto& chain = press == INPUTACTION::PUNCH ? c->PunchCombo : c->KickCombo;
        for (size_t step = 0; step < chain.size(); ++step) {
            SCOPED_TRACE(chain[step]->animTrigger);
            // Pressed during the step before, as a player would.
            Press(press);
            // Compares the step object itself, not its trigger. For the steps after the first, the
            // press falls while the previous one is still playing, so this waits for the queued
            // step to take over; the first press starts from IDLE.
            ASSERT_TRUE(FramesUntil([&] { return c->lastAttack == chain[step]; }, 60));
            ++started;
            ASSERT_TRUE(FramesUntil([&] { return dummy->hitsTaken == started; }, 40))
                << "the clip's hit moment";
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(chain[step]->animTrigger));
        }
        // The chain must end before the other button is pressed, or the kick would fall into a
        // running punch and be ignored.
        ASSERT_TRUE(FramesUntil([&] { return St() == UNITSTATE::IDLE; }, 60));
        Wait(1.0f);  // past the window: the next chain starts at its first step
    }
}

TEST_F(PlayerCombatTest, AnAttackFacesThePushStopsTheHeroAndEndsOnTime) {
    Ground();
    ASSERT_TRUE(Fighter());
    // Input and world run opposite ways along X: a push of -1 moves the hero toward +X, which is
    // DIRECTION::Left and a forward z of -1.
    Hold({-1, 0});  // walking left, toward +X
    engine->Run(10);
    // The hero must really be walking here, otherwise the zero velocity further down would prove
    // nothing.
    ASSERT_EQ(St(), UNITSTATE::WALK);
    Hold({0, 0});
    Press(INPUTACTION::PUNCH);
    engine->Frame();
    EXPECT_EQ(St(), UNITSTATE::PUNCH);
    // The stick was already released when punch was pressed, so the direction comes from the last
    // push and not from the current input.
    EXPECT_EQ(combat->lastAttackDirection, DIRECTION::Left);
    EXPECT_NEAR(hero->transform()->forward().z, -1.0f, 1e-4f) << "turned at once";
    EXPECT_TRUE(animator->GetTrigger("P0"));
    EXPECT_EQ(combat->lastAttack->inflictor.get(), hero);
    // The velocity is read after two physics steps, not right after the press. The 0.35 s wait
    // that follows then outlasts the 0.3 s step.
    Steps(2);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f) << "attacks stop the hero";
    Wait(0.35f);
    EXPECT_EQ(St(), UNITSTATE::IDLE);
}

TEST_F(PlayerCombatTest, APunchSwingsAHeldWeaponBeforeAnythingElse) {
    struct Case {
        const char* name;
        bool weapon;
        bool item;
        UNITSTATE expect;
    };
    const Case cases[] = {
        {"bare hands", false, false, UNITSTATE::PUNCH},
        {"an item in reach is picked up", false, true, UNITSTATE::PICKUPITEM},
        {"a weapon swings", true, false, UNITSTATE::USEWEAPON},
        {"a weapon swings even with an item in reach", true, true, UNITSTATE::USEWEAPON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ground();
        ASSERT_TRUE(Fighter());
        PickupProbe* item = nullptr;
        if (c.item) {
            item = bv::SceneObject::Create("Pickup")->AddComponent<PickupProbe>();
            hero->SendMessage("ItemInRange", item->gameObject());
        }
        if (c.weapon) {
            auto w = std::make_shared<Brawlvane::Weapon>();
            w->durability = 10;
            // The swing lasts 0.4 s, so the 0.5 s wait below covers it to its end.
            w->damageObject = Step("Swing", 0.4f, 0.0f);
            combat->equipWeapon(w);
            EXPECT_EQ(w->damageObject->inflictor.get(), hero);
        }
        Press(INPUTACTION::PUNCH);
        engine->Frame();
        EXPECT_EQ(St(), c.expect);
        // This wait does two jobs: it lets the state run out, and it lets the pickup moment pass.
        // OnPickup is sent some time after the press, so counting calls straight after the frame
        // would be too early.
        Wait(0.5f);
        EXPECT_EQ(St(), UNITSTATE::IDLE);
        if (item) {
            EXPECT_EQ(item->calls, c.weapon ? 0 : 1);
            if (!c.weapon) {
                EXPECT_EQ(item->by, hero);
            }
        }
        if (c.weapon) {
            // The press was PUNCH, but the swing is recorded as WEAPONATTACK. Code that reads
            // lastAttackInput cannot expect the button that was pressed.
            EXPECT_EQ(combat->lastAttackInput, INPUTACTION::WEAPONATTACK);
        }
    }
}

TEST_F(PlayerCombatTest, AnItemLeavingReachIsForgottenOnlyWhenItIsTheOneHeld) {
    Ground();
    ASSERT_TRUE(Fighter());
    bv::SceneObject* a = bv::SceneObject::Create("A");
    bv::SceneObject* b = bv::SceneObject::Create("B");
    hero->SendMessage("ItemInRange", a);
    // B was never the item in reach, so its leaving must not clear A. With two pickups lying close
    // together, an unconditional clear would lose the one still at the hero's feet.
    hero->SendMessage("ItemOutOfRange", b);
    EXPECT_EQ(combat->itemInRange.get(), a);
    hero->SendMessage("ItemOutOfRange", a);
    EXPECT_FALSE(combat->itemInRange);
    // Gone before the pickup moment: nothing is sent.
    auto* probe = a->AddComponent<PickupProbe>();
    hero->SendMessage("ItemInRange", a);
    Press(INPUTACTION::PUNCH);
    engine->Frame();
    // Sent after the pickup has begun but before its moment comes. The state is already committed
    // and runs out to IDLE, yet the item must be looked up again at the pickup moment, or the
    // probe would count a call.
    hero->SendMessage("ItemOutOfRange", a);
    Wait(0.4f);
    EXPECT_EQ(probe->calls, 0);
    EXPECT_EQ(St(), UNITSTATE::IDLE);
}

TEST_F(PlayerCombatTest, WeaponsWearPerSwingOrPerHitAndBreakAfterTheLastSwing) {
    struct Case {
        const char* name;
        Brawlvane::DEGENERATETYPE type;
        bool target;
        // Both cases reach 3 by different routes from a durability of 3. On use, the swings leave
        // 2, 1 and 0, and the third starts the break. On hit, two blows leave 1, and the third
        // swing starts the break.
        int swingsBeforeBreak;  // the swing that starts the break
    };
    const Case cases[] = {
        {"wears on use: the third swing of three breaks it", Brawlvane::DEGENERATETYPE::DEGENERATEONUSE,
         false, 3},
        {"wears on hit: two hits leave one, the next swing breaks it",
         Brawlvane::DEGENERATETYPE::DEGENERATEONHIT, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ground();
        ASSERT_TRUE(Fighter());
        if (c.target) Dummy(-0.7f);
        bv::SceneObject* proto = bv::SceneObject::Create("Blade");
        // A new Weapon for each case: wear lowers its durability, and the last hit rewrites hitSFX
        // on its damage object, so a shared one would carry both into the next case.
        auto w = std::make_shared<Brawlvane::Weapon>();
        w->playerHandModel = bv::Template(proto, "Blade");
        w->degenerateType = c.type;
        w->durability = 3;
        w->damageObject = Step("Swing", 0.4f, 0.0f);
        w->damageObject->hitSFX = "WeaponHit";
        w->breakSound = "WeaponBreak";
        combat->equipWeapon(w);
        bv::SceneObject* hand = w->HandModel();
        ASSERT_TRUE(hand);
        EXPECT_EQ(hand->transform()->parent(), combat->weaponBone->transform());

        for (int swing = 1; swing <= c.swingsBeforeBreak; ++swing) {
            SCOPED_TRACE(swing);
            ASSERT_TRUE(combat->currentWeapon);
            Press(INPUTACTION::PUNCH);
            engine->Frame();
            ASSERT_EQ(St(), UNITSTATE::USEWEAPON);
            // Sent in the wear-on-use case too, where it finds no target; the weapon must wear
            // there all the same.
            Event("Check4Hit");
            // Splits the 0.4 s swing in two. At 0.2 s even the breaking swing must still hold the
            // weapon; after 0.5 s in total the swing is over, the break has happened if it was
            // due, and the next press starts from IDLE.
            Wait(0.2f);
            EXPECT_TRUE(combat->currentWeapon) << "breaks only the swing's duration after it started";
            Wait(0.3f);
        }
        EXPECT_FALSE(combat->currentWeapon);
        // The test's own shared_ptr keeps the weapon alive after the hero lets go of it, so it can
        // still be asked about its hand model and its sound.
        EXPECT_FALSE(w->HandModel()) << "the hand model is gone";
        if (c.target) {
            EXPECT_EQ(w->damageObject->hitSFX, "WeaponBreak") << "the last hit sounded like breaking";
        }
        // Bare hands again.
        Press(INPUTACTION::PUNCH);
        engine->Frame();
        EXPECT_EQ(St(), UNITSTATE::PUNCH);
    }
}

// A late clip event cuts the last swing short and the hero swings again before the break: still one break,
// one set of splinters, and no complaint about a missing hand model.
TEST_F(PlayerCombatTest, ASwingAgainBeforeTheBreakBreaksTheWeaponOnce) {
    for (auto type :
         {Brawlvane::DEGENERATETYPE::DEGENERATEONUSE, Brawlvane::DEGENERATETYPE::DEGENERATEONHIT}) {
        SCOPED_TRACE(static_cast<int>(type));
        Fresh();
        Ground();
        ASSERT_TRUE(Fighter());
        bv::SceneObject* blade = bv::SceneObject::Create("Blade");
        bv::SceneObject* splinters = bv::SceneObject::Create("Splinters");
        auto w = std::make_shared<Brawlvane::Weapon>();
        w->weaponName = "Blade";
        w->playerHandModel = bv::Template(blade, "Blade");
        w->WeaponEndState = bv::Template(splinters, "Splinters");
        w->degenerateType = type;
        // One point of durability means the first swing already starts the break.
        w->durability = 1;
        w->damageObject = Step("Swing", 0.5f, 0.0f);
        combat->equipWeapon(w);

        bv::LogCapture log;
        Press(INPUTACTION::PUNCH);
        engine->Frame();
        ASSERT_EQ(St(), UNITSTATE::USEWEAPON);
        // Ends the swing early while its break is still pending. The hero can then swing a weapon
        // that is already worn out, which is the overlap this test is about.
        Event("Ready");  // the end of a clip that started before the swing
        ASSERT_EQ(St(), UNITSTATE::IDLE);
        ASSERT_TRUE(combat->currentWeapon) << "the break is still to come";
        Press(INPUTACTION::PUNCH);
        engine->Frame();
        ASSERT_EQ(St(), UNITSTATE::USEWEAPON);
        // Longer than two 0.5 s swings together, so a second break started by the second swing
        // would have shown itself by now.
        Wait(1.2f);

        EXPECT_FALSE(combat->currentWeapon);
        int left = 0;
        // Counts objects whose name begins with "Splinters", leaving out the one the template was
        // made from. One left over means one break; two would mean both swings broke the weapon.
        engine->ForEachLiveObject(
            [&](bv::SceneObject* o) { left += o != splinters && o->name().rfind("Splinters", 0) == 0; });
        EXPECT_EQ(left, 1);
        EXPECT_FALSE(log.Contains("without a hand model"));
    }
}

TEST_F(PlayerCombatTest, ThePowerAttackNeedsAFullBarAndAlwaysEmptiesIt) {
    struct Case {
        const char* name;
        int mp;
        bool trigger;
        UNITSTATE before;
        UNITSTATE expect;
        int mpAfter;
    };
    const Case cases[] = {
        {"full bar", 20, true, UNITSTATE::IDLE, UNITSTATE::PUNCH, 0},
        {"full bar, nothing to play: still paid", 20, false, UNITSTATE::IDLE, UNITSTATE::IDLE, 0},
        {"one point short", 19, true, UNITSTATE::IDLE, UNITSTATE::IDLE, 19},
        {"not during a punch", 20, true, UNITSTATE::PUNCH, UNITSTATE::PUNCH, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ground();
        ASSERT_TRUE(Fighter());
        mana->MaxMp = 20;
        mana->CurrentMp = c.mp;
        // CurrentMp is written directly here, so the flag is brought into line by hand. The press
        // is judged with both of them agreeing.
        combat->isFullPower = mana->isFullMana();
        // With no trigger there is no animation to play and the hero stays IDLE, but the 20 points
        // are still spent.
        if (!c.trigger) combat->PowerData->animTrigger.clear();
        // Sets the state without a real attack, so no timer is running that could end the punch
        // within the frame.
        state->currentState = c.before;
        Press(INPUTACTION::POWERSKILL);
        engine->Frame();
        EXPECT_EQ(St(), c.expect);
        EXPECT_EQ(mana->CurrentMp, c.mpAfter);
        EXPECT_EQ(combat->isFullPower, c.mpAfter == 20);
        // Only the first case goes from IDLE to PUNCH. The last one is in PUNCH before and after,
        // and there the power attack was refused.
        if (c.expect == UNITSTATE::PUNCH && c.before == UNITSTATE::IDLE) {
            EXPECT_EQ(combat->lastAttackInput, INPUTACTION::POWERSKILL);
        }
    }
}

TEST_F(PlayerCombatTest, EachTargetInTheBoxEarnsOneManaPointAndOneBlow) {
    Ground();
    ASSERT_TRUE(Fighter());
    mana->MaxMp = 20;
    mana->CurrentMp = 0;
    auto* a = Dummy(-0.7f, -0.3f);
    auto* b = Dummy(-0.7f, 0.0f);
    auto* c = Dummy(-0.7f, 0.3f);
    // Stands at +X, behind a hero who faces -X, to show that the hit box reaches to one side only.
    auto* behind = Dummy(0.7f);
    Press(INPUTACTION::PUNCH);
    engine->Frame();
    Event("Check4Hit");
    // Three dummies in the box give 3 points from a single swing: mana is counted per target
    // struck, not per punch.
    EXPECT_EQ(mana->CurrentMp, 3);
    for (auto* d : {a, b, c}) EXPECT_EQ(d->hitsTaken, 1) << d->gameObject()->name();
    EXPECT_EQ(behind->hitsTaken, 0);
    EXPECT_EQ(a->damageTaken, 2);
    EXPECT_TRUE(combat->targetHit);

    // A swing at nothing clears the result.
    for (auto* d : dummies) bv::Destroy(d->gameObject());
    Wait(0.5f);
    Press(INPUTACTION::PUNCH);
    engine->Frame();
    Event("Check4Hit");
    EXPECT_FALSE(combat->targetHit);
    // Still 3: the miss earns nothing, and it takes nothing away.
    EXPECT_EQ(mana->CurrentMp, 3);
}

TEST_F(PlayerCombatTest, TheJumpKickStrikesEachTargetOnceAndEndsWithTheLanding) {
    Ground();
    ASSERT_TRUE(Fighter());
    mana->MaxMp = 20;
    mana->CurrentMp = 0;
    auto* near = Dummy(-0.7f, -0.3f);
    auto* far = Dummy(-0.7f, 0.3f);
    Press(INPUTACTION::JUMP);
    Steps(6);
    ASSERT_EQ(St(), UNITSTATE::JUMPING);
    Press(INPUTACTION::PUNCH);
    // No Event is sent after this press. The kick looks for targets by itself during the flight,
    // so it needs its own memory of whom it has struck; without that, each dummy would be hit
    // again while the hero passes.
    engine->Frame();
    EXPECT_EQ(St(), UNITSTATE::JUMPKICK);
    EXPECT_TRUE(animator->GetBool("JumpKickActive"));
    EXPECT_TRUE(animator->GetTrigger("JumpKick"));
    ASSERT_TRUE(FramesUntil([&] { return St() == UNITSTATE::LAND; }));
    EXPECT_EQ(near->hitsTaken, 1);
    EXPECT_EQ(far->hitsTaken, 1);
    EXPECT_EQ(mana->CurrentMp, 0) << "jump-kick blows earn no mana";
    EXPECT_FALSE(animator->GetBool("JumpKickActive"));
    ASSERT_TRUE(FramesUntil([&] { return St() == UNITSTATE::IDLE; }, 30));
}

TEST_F(PlayerCombatTest, GroundAttacksNeedADownedEnemyTheHeroFacesWithNothingNearerInFront) {
    struct Case {
        const char* name;
        float downedX;
        // As 0 stands for no second enemy, a case cannot place one at x = 0.
        float standingX;  // 0: none
        INPUTACTION press;
        UNITSTATE expect;
    };
    // The hero faces Right: in front is world -X.
    const Case cases[] = {
        {"kick on a downed enemy in front", -1.0f, 0.0f, INPUTACTION::KICK, UNITSTATE::GROUNDKICK},
        {"punch on a downed enemy in front", -1.0f, 0.0f, INPUTACTION::PUNCH, UNITSTATE::GROUNDPUNCH},
        {"a downed enemy behind gets a normal kick", 1.0f, 0.0f, INPUTACTION::KICK, UNITSTATE::KICK},
        {"a downed enemy out of reach", -1.6f, 0.0f, INPUTACTION::KICK, UNITSTATE::KICK},
        {"a nearer standing enemy hides the downed one", -1.2f, -0.8f, INPUTACTION::KICK, UNITSTATE::KICK},
        {"a standing enemy farther away does not", -0.8f, -1.2f, INPUTACTION::PUNCH, UNITSTATE::GROUNDPUNCH},
    };
    // What counts is which enemy comes first in front of the hero. With the standing one at -0.8
    // and the downed one at -1.2 the kick is a normal one; with the two places exchanged the punch
    // goes to the ground. The reach ends between 1.2 and 1.6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ground();
        ASSERT_TRUE(Fighter());
        DownedEnemy(c.downedX, UNITSTATE::KNOCKDOWNGROUNDED);
        if (c.standingX != 0.0f) DownedEnemy(c.standingX, UNITSTATE::IDLE);
        Press(c.press);
        engine->Frame();
        EXPECT_EQ(St(), c.expect);
    }
}

TEST_F(PlayerCombatTest, StartUpTakesTheHerosStatsAndReportsMissingParts) {
    Ground();
    // The stats are set before Hero() because the attacks take their damage from them at start-up.
    // Damage is a whole number although punch is 4.7 here: the first punch deals 5 and the third
    // 7.
    Brawlvane::GlobalPlayerData::punch = 4.7f;
    Brawlvane::GlobalPlayerData::kick = 6.0f;
    Brawlvane::GlobalPlayerData::hitrange = 1.5f;
    ASSERT_TRUE(Hero());
    auto* c = movement->GetComponent<Brawlvane::PlayerCombat>();
    ASSERT_EQ(c->PunchCombo.size(), 3u);
    EXPECT_EQ(c->PunchCombo[0]->damage, 5);
    EXPECT_EQ(c->PunchCombo[2]->damage, 7);
    EXPECT_EQ(c->KickCombo[1]->damage, 8);
    EXPECT_EQ(c->PowerData->damage, 54);
    EXPECT_EQ(c->GroundPunchData->damage, 8);
    EXPECT_EQ(c->GroundKickData->damage, 12);
    EXPECT_EQ(c->JumpKickData->damage, 11);
    EXPECT_FLOAT_EQ(c->hitZRange, 1.5f);
    EXPECT_EQ(c->HitLayerMask.value, bv::LayerMask::GetMask("Enemy", "DestroyableObject").value);
    EXPECT_NE(std::find(c->HitableStates.begin(), c->HitableStates.end(), UNITSTATE::JUMPING),
              c->HitableStates.end());

    bv::LogCapture log;
    bv::SceneObject* bare = bv::SceneObject::Create("Bare");
    // Set before the first frame, since HitableStates is filled at start-up. With the flag on,
    // JUMPING is left out of the list; the hero above, who does not set it, can be hit in the air.
    bare->AddComponent<Brawlvane::PlayerCombat>()->invulnerableDuringJump = true;
    engine->Frame();
    // An object with no animator, state or body must get through its start-up and name each of the
    // three, instead of failing at the first.
    EXPECT_TRUE(log.Contains("No player animator found inside Bare"));
    EXPECT_TRUE(log.Contains("No playerState component found on Bare"));
    EXPECT_TRUE(log.Contains("No rigidbody component found on Bare"));
    auto* b = bare->GetComponent<Brawlvane::PlayerCombat>();
    EXPECT_EQ(std::find(b->HitableStates.begin(), b->HitableStates.end(), UNITSTATE::JUMPING),
              b->HitableStates.end());
}

}  // namespace
