// The hero on the move: walking and turning, the jump from take-off to the end of the landing, who may jump,
// walls that stop depth only, velocities held back while another state owns the body, start-up errors.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerMovementWorld.h"
#include "engine/base/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/HealthSystem.h"
#include "game/ManaSystem.h"

namespace {

using Brawlvane::DIRECTION;
using Brawlvane::INPUTACTION;
using Brawlvane::PlayerMovement;
using Brawlvane::UNITSTATE;
using bv::Vector3;

using PlayerMovementTest = bvtest::MovementWorld;

// Checks the template's wiring only. The figures read here, such as the 0.3 capsule radius and the
// Environment and Wall mask, are the ones the wall tests further down build their geometry on.
TEST_F(PlayerMovementTest, HeroTemplateCarriesTheUnitAndItsModel) {
    Ground();
    ASSERT_TRUE(Hero());
    bv::SceneObject* hero = movement->gameObject();
    EXPECT_EQ(hero->name(), "Hero");
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->layer(), bv::ProjectSettings::NameToLayer("Player"));
    EXPECT_TRUE(body->freezeRotation());
    auto* capsule = hero->GetComponent<bv::CapsuleCollider>();
    ASSERT_TRUE(capsule);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
    EXPECT_FLOAT_EQ(capsule->center().y, 0.9f);
    ASSERT_TRUE(hero->GetComponent<Brawlvane::HealthSystem>());
    EXPECT_FALSE(hero->GetComponent<Brawlvane::HealthSystem>()->Enemy);
    EXPECT_TRUE(hero->GetComponent<Brawlvane::ManaSystem>());
    // The hero only listens. Its input arrives through InputManager's static events, which the
    // feed object invokes in these tests.
    EXPECT_FALSE(hero->GetComponentInChildren<Brawlvane::InputManager>());
    EXPECT_EQ(movement->CollisionLayer.value, bv::LayerMask::GetMask("Environment", "Wall").value);
    EXPECT_FLOAT_EQ(movement->walkSpeed, 2.0f) << "the chosen hero's speed replaces the template's";

    bv::Transform* model = hero->transform()->Find("Model");
    ASSERT_TRUE(model);
    auto* bridge = model->gameObject()->GetComponent<Brawlvane::UnitAnimator>();
    ASSERT_TRUE(bridge);
    EXPECT_TRUE(bridge->isplayer);
    EXPECT_EQ(bridge->animator.get(), animator);
    EXPECT_EQ(movement->animator.get(), bridge);
    EXPECT_GT(model->childCount(), 0) << "body parts";
    // The flag may still be false before a physics step has run. The comma expression runs one
    // step only when the first read is false, then reads again.
    EXPECT_TRUE(movement->isGrounded || (Steps(1), movement->isGrounded));
}

// One continuous run: each phase starts from the state, facing and speed the phase before it left
// behind, so the blocks cannot be reordered.
TEST_F(PlayerMovementTest, WalksTurnsJumpsLandsAndRecovers) {
    Ground();
    ASSERT_TRUE(Hero());
    Steps(2);
    EXPECT_TRUE(animator->GetBool("isGrounded"));

    // Walking right is world -X; the hero turns to look along +Z over a few frames.
    Hold({1, 0});
    // 25 steps of 0.02 s are half a second, so at 2 units/s the hero covers at most 1 unit. The
    // bound of -0.7 below leaves room for the start of the walk.
    Steps(25);
    EXPECT_EQ(St(), UNITSTATE::WALK);
    EXPECT_EQ(movement->currentDirection, DIRECTION::Right);
    EXPECT_NEAR(body->velocity().x, -2.0f, 1e-3f);
    EXPECT_LT(movement->transform()->position().x, -0.7f);
    EXPECT_NEAR(movement->transform()->forward().z, 1.0f, 1e-3f);
    // The bound lies just under 4, the square of the walking speed of 2, so the parameter does not
    // carry the plain speed.
    EXPECT_GT(animator->GetFloat("MovementSpeed"), 3.9f);

    // Turning round: the facing flips at once, the body follows within a quarter second.
    Hold({-1, 0});
    engine->Frame();
    EXPECT_EQ(movement->currentDirection, DIRECTION::Left);
    EXPECT_GT(movement->transform()->forward().z, 0.5f) << "one frame turns at most 15 rad/s * 1/60 s";
    // At 0.25 rad a frame a half turn of about 3.14 rad needs 13 frames; with the frame above, 16
    // have run. After that single frame the forward z was still about cos 0.25 = 0.97 at the
    // least.
    engine->Run(15);
    EXPECT_NEAR(movement->transform()->forward().z, -1.0f, 1e-3f);
    EXPECT_NEAR(movement->transform()->forward().y, 0.0f, 1e-4f) << "turns about up";
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-3f);

    Hold({0, 0});
    Steps(3);
    EXPECT_EQ(St(), UNITSTATE::IDLE);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
    EXPECT_EQ(movement->currentDirection, DIRECTION::Left) << "no input keeps the facing";

    // Press only queues the action. The feed broadcasts it in its Update during the next frame, so
    // state, flag and animator parameters are all expected after that one frame.
    Press(INPUTACTION::JUMP);
    engine->Frame();
    EXPECT_EQ(St(), UNITSTATE::JUMPING);
    EXPECT_TRUE(movement->jumpInProgress);
    // The trigger can still be read here because Hero() took the controller away, so no transition
    // consumes it.
    EXPECT_TRUE(animator->GetTrigger("JumpUp"));
    EXPECT_TRUE(animator->GetBool("JumpInProgress"));

    float top = 0.0f;
    bool fell = false;
    // The predicate also samples the height and the Falling flag while it waits, since both are
    // gone by the time the hero has landed. The expected top is 64 / 39.24, about 1.63 units.
    ASSERT_TRUE(FramesUntil([&] {
        top = std::max(top, movement->transform()->position().y);
        fell = fell || animator->GetBool("Falling");
        return St() == UNITSTATE::LAND;
    }));
    // Each air step hands the body its speed after one step of gravity, and the world then adds its own:
    // the hero falls at twice the world's gravity while a jump is in progress.
    EXPECT_NEAR(top, 8.0f * 8.0f / (2 * 2 * 9.81f), 0.15f) << "launched at JumpForce";
    EXPECT_TRUE(fell);
    EXPECT_FALSE(movement->jumpInProgress);
    EXPECT_FALSE(animator->GetBool("JumpInProgress"));
    EXPECT_FALSE(animator->GetBool("JumpKickActive"));

    // Input is ignored while landing; the recovery ends in IDLE after landRecoveryTime.
    Hold({1, 0});
    // The push lasts for one frame and is released before the recovery ends. Held any longer, it
    // could turn the awaited IDLE straight into WALK.
    engine->Frame();
    EXPECT_EQ(St(), UNITSTATE::LAND);
    Hold({0, 0});
    ASSERT_TRUE(FramesUntil([&] { return St() == UNITSTATE::IDLE; }, 10));
    Steps(10);
    EXPECT_NEAR(movement->transform()->position().y, 0.0f, 0.02f);
    EXPECT_TRUE(animator->GetBool("isGrounded"));
    EXPECT_FALSE(animator->GetBool("Falling"));
}

TEST_F(PlayerMovementTest, JumpClearsGroundSpeedAndSteersInTheAir) {
    struct Case {
        const char* name;
        float inputX;
        bool depthJumping;
        float expectVx;  // after the air speed has settled
        DIRECTION facing;
        float expectVz;
    };
    // Each row also holds up (y = 1), so only the depth flag decides whether z moves. The pushes
    // of 0.4 and 0.6 lie on either side of the turning threshold, and 0.6 already reaches the same
    // 3 units/s as a full push: the settled air speed does not scale with the input.
    const Case cases[] = {
        {"full push right", 1.0f, false, -3.0f, DIRECTION::Right, 0.0f},
        {"light push left neither turns nor steers", -0.4f, false, 0.0f, DIRECTION::Right, 0.0f},
        {"firm push left turns and steers", -0.6f, false, 3.0f, DIRECTION::Left, 0.0f},
        {"depth jumping follows up/down", 0.0f, true, 0.0f, DIRECTION::Right, -1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ground();
        ASSERT_TRUE(Hero());
        movement->AllowDepthJumping = c.depthJumping;
        // With twice the world's gravity a launch at 12 flies for 2 * 12 / 19.62, about 1.22 s,
        // while the 3 + 40 steps below take 0.86 s. The usual 8 would land after about 0.82 s,
        // before the speeds are read.
        movement->JumpForce = 12.0f;  // airborne long enough to reach the speed limit
        Hold({1, 0});
        Steps(5);
        // Proves there is a ground speed to lose; without it the take-off check below would pass
        // for a hero who never walked.
        ASSERT_NEAR(body->velocity().x, -2.0f, 1e-3f);
        Hold({0, 0});
        Press(INPUTACTION::JUMP);
        Steps(3);
        EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f) << "take-off clears the ground speed";
        Hold({c.inputX, 1.0f});
        Steps(40);
        // Guards the readings that follow: once landed, the hero would be showing ground speeds
        // instead of air speeds.
        ASSERT_TRUE(movement->jumpInProgress);
        EXPECT_NEAR(body->velocity().x, c.expectVx, 1e-3f);
        EXPECT_NEAR(body->velocity().z, c.expectVz, 1e-3f);
        EXPECT_EQ(movement->currentDirection, c.facing);
    }
}

// Each row leaves one reason to refuse the jump: the state, the height above the ground, or death.
// The falling and dead rows keep the IDLE state, so there the state alone would have allowed it.
TEST_F(PlayerMovementTest, JumpIsRefusedOutsideMovementStatesAndInMidAir) {
    struct Case {
        const char* name;
        UNITSTATE state;
        float startHeight;
        bool dead;
    };
    const Case cases[] = {
        {"guarding", UNITSTATE::DEFEND, 0.0f, false}, {"punching", UNITSTATE::PUNCH, 0.0f, false},
        {"being hit", UNITSTATE::HIT, 0.0f, false},   {"knocked down", UNITSTATE::KNOCKDOWN, 0.0f, false},
        {"falling", UNITSTATE::IDLE, 3.0f, false},    {"dead", UNITSTATE::IDLE, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ground();
        ASSERT_TRUE(Hero({0, c.startHeight, 0}));
        if (c.dead) movement->gameObject()->SendMessage("Death");
        // Written after Hero() has run its first frame, so start-up cannot overwrite it, and just
        // before the press, so the jump request meets exactly this state.
        state->currentState = c.state;
        Press(INPUTACTION::JUMP);
        engine->Frame();
        EXPECT_EQ(St(), c.state);
        EXPECT_FALSE(movement->jumpInProgress);
        EXPECT_FALSE(animator->GetTrigger("JumpUp"));
        Steps(5);
        // An upper bound rather than zero, because the falling hero has a negative speed. Only an
        // upward speed would mean a launch.
        EXPECT_LE(body->velocity().y, 0.01f) << "never launched";
    }
}

TEST_F(PlayerMovementTest, JumpPressedDuringAJumpDoesNotRestartIt) {
    Ground();
    ASSERT_TRUE(Hero());
    Press(INPUTACTION::JUMP);
    engine->Frame();
    // Still touching the ground during take-off, but already JUMPING.
    animator->ResetTrigger("JumpUp");
    Press(INPUTACTION::JUMP);
    // 15 steps are 0.3 s of a flight of about 0.8 s, so the hero is still in the air for the jump
    // kick below. The trigger was reset by hand, so finding it set again could only come from a
    // second jump.
    Steps(15);
    EXPECT_FALSE(animator->GetTrigger("JumpUp"));

    // A jump kick is a movement state too; in mid-air the ground test refuses it.
    state->currentState = UNITSTATE::JUMPKICK;
    Press(INPUTACTION::JUMP);
    engine->Frame();
    EXPECT_EQ(St(), UNITSTATE::JUMPKICK);
    EXPECT_FALSE(animator->GetTrigger("JumpUp"));
    // The landing has to lead out of JUMPKICK as well, through to IDLE on the ground, although the
    // state was written from outside in the middle of the jump.
    ASSERT_TRUE(FramesUntil([&] { return St() == UNITSTATE::IDLE; }));
    EXPECT_NEAR(movement->transform()->position().y, 0.0f, 0.1f);
}

TEST_F(PlayerMovementTest, WallAheadStopsDepthButNotSideways) {
    struct Case {
        const char* name;
        bool wall;
        float expectVz;
    };
    // Both rows push right and up together. The wall is 40 units wide, so the sideways walk cannot
    // run past its end within the 10 frames.
    for (const Case& c : {Case{"open floor", false, -1.5f}, Case{"wall up ahead", true, 0.0f}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Ground();
        // Its near face 0.45 behind the hero's axis: within the look-ahead, clear of the capsule.
        if (c.wall) Block("Wall", "Wall", {0, 1.5f, -0.95f}, {40, 3, 1});
        ASSERT_TRUE(Hero());
        Hold({1, 1});
        engine->Run(10);
        EXPECT_EQ(St(), UNITSTATE::WALK);
        EXPECT_FLOAT_EQ(movement->fixedVelocity.x, -2.0f);
        // Depth is read from the velocity the movement asks for, not from the body, so a zero here
        // is the look-ahead's decision and not the result of the capsule touching the wall.
        EXPECT_FLOAT_EQ(movement->fixedVelocity.z, c.expectVz);
        EXPECT_NEAR(body->velocity().x, -2.0f, 1e-3f);
        EXPECT_EQ(movement->WallInFront(), c.wall);
    }
}

TEST_F(PlayerMovementTest, WallTestIgnoresLayersOutsideTheMask) {
    Ground();
    Block("Crate", "DestroyableObject", {0, 1.5f, -0.95f}, {40, 3, 1});
    ASSERT_TRUE(Hero());
    Hold({0, 1});
    // Two frames at 1.5 units/s are at most 0.05 units, less than the 0.15 between the capsule and
    // the crate. The crate stands where the wall stood but on a layer the mask leaves out.
    engine->Run(2);
    EXPECT_FALSE(movement->WallInFront());
    EXPECT_FLOAT_EQ(movement->fixedVelocity.z, -1.5f);
}

TEST_F(PlayerMovementTest, HitDuringLandingRecoveryKeepsTheHitState) {
    Ground();
    ASSERT_TRUE(Hero());
    movement->landRecoveryTime = 0.3f;
    Press(INPUTACTION::JUMP);
    ASSERT_TRUE(FramesUntil([&] { return St() == UNITSTATE::LAND; }));
    // The recovery is still pending at this point. When its 0.3 s, about 18 frames, run out, it
    // may not write IDLE over a state that has meanwhile taken over.
    state->currentState = UNITSTATE::HIT;
    engine->Run(40);  // well past the recovery
    EXPECT_EQ(St(), UNITSTATE::HIT);
}

TEST_F(PlayerMovementTest, PendingVelocityWaitsForAMovementState) {
    Ground();
    ASSERT_TRUE(Hero());
    // No input broadcasts here: the ground step would replace the pending velocity.
    feed->SetEnabled(false);
    state->currentState = UNITSTATE::HIT;
    // SetVelocity only records the request in fixedVelocity and raises updateVelocity. A physics
    // step hands it to the body, and clears the flag, once the state allows movement.
    movement->SetVelocity({2, 0, 0});
    Steps(5);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    EXPECT_TRUE(movement->updateVelocity);
    EXPECT_FLOAT_EQ(movement->fixedVelocity.x, 2.0f) << "unchanged while waiting";

    state->currentState = UNITSTATE::IDLE;
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-3f);
    EXPECT_FALSE(movement->updateVelocity);
}

TEST_F(PlayerMovementTest, DeathStopsTheHeroAndIgnoresInputForGood) {
    Ground();
    ASSERT_TRUE(Hero());
    Hold({1, 0});
    Steps(5);
    ASSERT_EQ(St(), UNITSTATE::WALK);
    movement->gameObject()->SendMessage("Death");
    Steps(2);
    EXPECT_TRUE(movement->isDead);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
    // A new direction on both axes: a handler that still listened would change the velocity or the
    // facing. The state stays at the WALK it had when death came, so it cannot serve as a sign of
    // life.
    Hold({-1, 1});
    Steps(10);
    EXPECT_EQ(St(), UNITSTATE::WALK) << "movement no longer writes the state";
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
}

TEST_F(PlayerMovementTest, SubscribesOnlyWhileEnabled) {
    Ground();
    ASSERT_TRUE(Hero());
    movement->SetEnabled(false);
    Hold({1, 0});
    // The events are static and the feed keeps broadcasting, so an inputDirection that stays at
    // zero shows that the handler is no longer subscribed.
    engine->Run(5);
    EXPECT_EQ(St(), UNITSTATE::IDLE);
    EXPECT_FLOAT_EQ(movement->inputDirection.x, 0.0f);
    movement->SetEnabled(true);
    // No new press is needed after enabling, because the feed repeats the held vector every frame.
    engine->Run(5);
    EXPECT_EQ(St(), UNITSTATE::WALK);
}

TEST_F(PlayerMovementTest, StartReportsTheFirstMissingPart) {
    struct Case {
        const char* name;
        bool model, body, unitState, capsule;
        const char* line;  // null: nothing reported
    };
    // The last row lacks two parts and fixes the order of the checks: the body is reported before
    // the capsule, and the first error ends the checking.
    const Case cases[] = {
        {"complete", true, true, true, true, nullptr},
        {"no model", false, true, true, true, "No animator found inside Hero"},
        {"no body", true, false, true, true, "No Rigidbody component found on Hero"},
        {"no state", true, true, false, true, "No UnitState component found on Hero"},
        {"no capsule", true, true, true, false, "No Capsule Collider found on Hero"},
        {"no body and no capsule", true, false, true, false, "No Rigidbody component found on Hero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bv::LogCapture log;
        bv::SceneObject* hero = bv::SceneObject::Create("Hero");
        hero->SetTag("Player");
        if (c.body) hero->AddComponent<bv::Rigidbody>();
        if (c.capsule) hero->AddComponent<bv::CapsuleCollider>();
        if (c.unitState) hero->AddComponent<Brawlvane::UnitState>();
        if (c.model) {
            bv::SceneObject* model = bv::SceneObject::Create("Model");
            model->transform()->SetParent(hero->transform(), false);
            model->AddComponent<bv::Animator>();
            model->AddComponent<Brawlvane::UnitAnimator>();
        }
        // Added last, so the other parts are in place before its Start looks for them in the frame
        // below.
        hero->AddComponent<PlayerMovement>();
        engine->Frame();
        int errors = 0;
        for (const auto& l : log.lines()) errors += l.level == bv::LogLevel::Error;
        if (c.line) {
            // Both counts are needed: this one finds the expected line, and the total shows that
            // no second missing part was reported after it.
            EXPECT_EQ(log.Count(c.line, bv::LogLevel::Error), 1);
            EXPECT_EQ(errors, 1) << "only the first missing part";
        } else {
            EXPECT_EQ(errors, 0);
        }
        engine->DestroyImmediate(hero);
    }
}

TEST_F(PlayerMovementTest, MissingPartsAreSkippedWithoutACrash) {
    bv::LogCapture log;
    Ground();
    bv::SceneObject* hero = bv::SceneObject::Create("Hero");
    auto* m = hero->AddComponent<PlayerMovement>();
    engine->Frame();
    Hold({1, 1});
    Press(INPUTACTION::JUMP);
    // Ten frames of walking and jump input drive the handlers of a hero that has no body, state,
    // capsule or animator.
    engine->Run(10);
    EXPECT_FALSE(m->jumpInProgress);
    m->setPlayerState(UNITSTATE::IDLE);
    // The capture covers the ten frames of input too, so the line may appear once in the whole
    // test, not once per frame.
    EXPECT_EQ(log.Count("no playerState found on this gameObject", bv::LogLevel::Error), 1);
    EXPECT_FALSE(m->IsGrounded());
    EXPECT_FALSE(m->WallInFront());
}

}  // namespace
