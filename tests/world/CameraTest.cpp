// The level camera rig: damped follow with its limits and the area wall, the view rotation, impact
// shakes, slow motion on real time, and the two small level helpers kept with the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineTest.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Resources.h"
#include "game/GameSettings.h"
#include "world/Bound.h"
#include "world/CamCheck.h"
#include "world/CamShake.h"
#include "world/CamSlowMotionDelay.h"
#include "world/CameraFollow.h"

namespace {

using Brawlvane::CameraFollow;
using bv::Vector3;

// Drives the camera components one frame at a time and compares positions, rotations and clocks
// with values worked out by hand. The follow tests set limits, wall and hero before the frame that
// reads them; the shake tests look at the camera's local offset under a rig, and the slow-motion
// tests at the global time scale. Durations are allowed about one frame of error, because a change
// can only be noticed after a whole frame. The last two tests cover the wall markers and the
// object that is toggled by marker tags.
constexpr float kFrame = 1.0f / 60.0f;

class CameraFollowTest : public bvtest::EngineTest {
protected:
    // No frame runs here, so a test can still set the limits and place the hero before the rig
    // looks for its target. The hero is found by its "Player" tag.
    void SetUp() override {
        EngineTest::SetUp();
        hero = bv::SceneObject::Create("Hero");
        hero->SetTag("Player");
        follow = bv::SceneObject::Create("GameCamera")->AddComponent<CameraFollow>();
    }
    Vector3 rig() const { return follow->transform()->position(); }
    /// A wall box standing at x.
    bv::BoxCollider* Wall(float x) {
        bv::SceneObject* w = bv::SceneObject::Create("AreaWall");
        w->transform()->SetPosition({x, 0, 0});
        return w->AddComponent<bv::BoxCollider>();
    }

    bv::SceneObject* hero = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, FirstFrameJumpsToThePlayerThenTrailsWithDamping) {
    // Screen right is world -x, so the left limit is the larger number and the right limit the
    // smaller. With 100 and -100 neither comes into play here.
    follow->MinLeft = 100;
    follow->MaxRight = -100;
    follow->AdditionalOffset = {1, 1, 1};
    hero->transform()->SetPosition({2, 1, 0.5f});
    Frames(1);
    // Start places the rig at (2, 1 - 5, 0.5 + 5); the same frame's follow keeps x, y and sets z = 5.
    EXPECT_EQ(follow->target.get(), hero->transform());
    EXPECT_NEAR(rig().x, 3.0f, 1e-5f);
    EXPECT_NEAR(rig().y, -3.0f, 1e-5f);
    EXPECT_NEAR(rig().z, 6.0f, 1e-5f);

    // The offset is part of the next frame's starting point: the lerp runs from (3, -3).
    hero->transform()->SetPosition({-4, 1, 0.5f});
    Frames(1);
    // The damping of 3 per second over one frame gives a factor of 0.05. In x the rig goes from 3
    // towards -4 by 0.35 and then gets the offset of 1, ending at 3.65; in y it ends at -3 - 0.05
    // + 1 = -2.05.
    const float k = 3.0f * kFrame;
    EXPECT_NEAR(rig().x, 3.0f + (-4.0f - 3.0f) * k + 1.0f, 1e-4f);
    EXPECT_NEAR(rig().y, -3.0f + (-4.0f + 3.0f) * k + 1.0f, 1e-4f);
    EXPECT_NEAR(rig().z, 6.0f, 1e-5f);
}

TEST_F(CameraFollowTest, DepthFollowsOnlyWhenAsked) {
    follow->MinLeft = 100;
    follow->MaxRight = -100;
    follow->distanceToTarget = 7;
    hero->transform()->SetPosition({0, 0, 2});
    Frames(1);
    // The hero stands at z = 2, so a distance taken from the hero would give 9 instead.
    EXPECT_NEAR(rig().z, 7.0f, 1e-5f) << "world z, not an offset";

    follow->FollowZAxis = true;
    hero->transform()->SetPosition({0, 0, -3});
    Frames(1);
    // With FollowZAxis on, the goal is the hero's z plus the distance, -3 + 7 = 4, and one damped
    // step from 7 goes 0.05 of the way there, to 6.85.
    EXPECT_NEAR(rig().z, 7.0f + (4.0f - 7.0f) * 3.0f * kFrame, 1e-4f);

    follow->DampZ = 1000;  // a factor above 1 clamps: the rig lands on the goal
    Frames(1);
    EXPECT_NEAR(rig().z, 4.0f, 1e-5f);
}

TEST_F(CameraFollowTest, XStaysInsideTheLimitsOrTheAreaWall) {
    // useWall is the flag before the frame and flagAfter the flag once the follower has run, since
    // the follower may clear it.
    struct Case {
        const char* name;
        float minLeft, maxRight;
        bool wall;
        float wallX, viewOffset;
        bool useWall;
        float heroX;
        float expectX;
        bool flagAfter;
    };
    // With the wall at -6 and a view offset of 2, the right limit becomes -4, so a hero at -12
    // leaves the rig at -4. With the flag set but no wall, MaxRight applies again and a hero at
    // -25 is held at -20. Two limits of zero pin x to 0 on either side.
    const std::vector<Case> cases = {
        {"both limits zero, hero right", 0, 0, false, 0, 0, false, -5, 0, false},
        {"both limits zero, hero left", 0, 0, false, 0, 0, false, 5, 0, false},
        {"inside the limits", 10, -10, false, 0, 0, false, 4, 4, false},
        {"beyond screen left", 10, -10, false, 0, 0, false, 12, 10, false},
        {"beyond screen right", 10, -10, false, 0, 0, false, -12, -10, false},
        {"wall replaces the right limit", 10, -20, true, -6, 2, true, -12, -4, true},
        {"wall ignored without the flag", 10, -20, true, -6, 2, false, -12, -12, false},
        {"flag without a wall turns off", 10, -20, false, 0, 2, true, -25, -20, false},
        {"wall keeps the left limit", 10, -20, true, -6, 2, true, 15, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        follow->MinLeft = c.minLeft;
        follow->MaxRight = c.maxRight;
        // 1000 / 60 is far above 1 and clamps, so the rig reaches its goal in a single frame and
        // no case depends on where the one before it ended.
        follow->DampX = 1000;
        follow->AreaColliderViewOffset = c.viewOffset;
        follow->UseWaveAreaCollider = c.useWall;
        bv::BoxCollider* wall = c.wall ? Wall(c.wallX) : nullptr;
        follow->CurrentAreaCollider = wall;
        hero->transform()->SetPosition({c.heroX, 0, 0});
        Frames(1);
        EXPECT_NEAR(rig().x, c.expectX, 1e-4f);
        EXPECT_EQ(follow->UseWaveAreaCollider, c.flagAfter);
        // The extra frame that follows lets the wall disappear before the next case sets up its
        // own.
        if (wall) bv::Destroy(wall->gameObject());
        Frames(1);
    }
}

TEST_F(CameraFollowTest, WallLimitSwitchesOffWhenTheWallIsGone) {
    follow->MinLeft = 10;
    follow->MaxRight = -20;
    follow->DampX = 1000;
    follow->UseWaveAreaCollider = true;
    follow->AreaColliderViewOffset = 2;
    bv::BoxCollider* wall = Wall(-6);
    follow->CurrentAreaCollider = wall;
    // -15 lies beyond the wall's limit of -6 + 2 = -4 but inside MaxRight at -20, so the rig's
    // position tells which of the two limits is in force.
    hero->transform()->SetPosition({-15, 0, 0});
    Frames(3);
    EXPECT_NEAR(rig().x, -4.0f, 1e-4f);

    bv::Destroy(wall->gameObject());  // the area is cleared
    Frames(2);
    EXPECT_FALSE(follow->UseWaveAreaCollider);
    EXPECT_NEAR(rig().x, -15.0f, 1e-4f);

    // A new wall needs the flag again: the follower does not turn it back on by itself.
    follow->CurrentAreaCollider = Wall(-6);
    Frames(1);
    EXPECT_NEAR(rig().x, -15.0f, 1e-4f);
}

TEST_F(CameraFollowTest, WithoutATargetTheRigStaysWhereItIs) {
    // The follower searches by tag, so a hero without it counts as no target. Neither the position
    // nor the view rotation may then be written.
    hero->SetTag("Untagged");
    follow->transform()->SetPosition({1, 2, 3});
    Frames(5);
    EXPECT_EQ(follow->target.get(), nullptr);
    EXPECT_EQ(rig(), Vector3(1, 2, 3));
    EXPECT_EQ(follow->transform()->rotation(), bv::Quaternion::identity());
}

TEST_F(CameraFollowTest, TargetDestroyedStopsTheRig) {
    follow->MinLeft = 100;
    follow->MaxRight = -100;
    hero->transform()->SetPosition({3, 0, 0});
    Frames(1);
    const Vector3 at = rig();
    bv::Destroy(hero);
    Frames(3);
    // Compares exactly: a destroyed target must stop the follow outright, not let the rig drift on
    // towards the last goal.
    EXPECT_EQ(rig(), at);
}

TEST_F(CameraFollowTest, ViewLooksAlongMinusZPitchedByTheViewAngle) {
    struct Case {
        float viewAngle;
        float pitchUpDegrees;
    };
    // The pitch is not viewAngle itself: 10 tilts the view up by 6.36 degrees and -30 tilts it
    // down by 18.92, and 0 leaves it level.
    const std::vector<Case> cases = {{10, 6.36f}, {0, 0}, {-15, -9.53f}, {-30, -18.92f}};
    hero->transform()->SetPosition({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewAngle);
        follow->viewAngle = c.viewAngle;
        Frames(1);
        const Vector3 fwd = follow->transform()->rotation() * Vector3::forward();
        EXPECT_LT(fwd.z, -0.9f);
        EXPECT_NEAR(fwd.x, 0.0f, 1e-5f);
        // For a vector of length one, y is the sine of its angle above the horizon, so asin gives
        // the pitch.
        EXPECT_NEAR(std::asin(fwd.y) * 180.0f / 3.14159265f, c.pitchUpDegrees, 0.02f);
        // Screen right is world -x.
        const Vector3 right = follow->transform()->rotation() * Vector3::right();
        EXPECT_NEAR(right.x, -1.0f, 0.06f);
    }
}

// --- shake ---

class CameraShakeTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bv::SceneObject* rigObj = bv::SceneObject::Create("GameCamera");
        // Away from the origin, so an offset written to the world position instead of the local
        // one would show.
        rigObj->transform()->SetPosition({5, 5, 5});
        bv::SceneObject* cam = bv::SceneObject::Create("Main Camera");
        cam->transform()->SetParent(rigObj->transform(), false);
        shake = cam->AddComponent<Brawlvane::CamShake>();
        // The curves are flat, so the moment of sampling does not matter, and they differ from
        // axis to axis, so a mix-up of axes would be noticed.
        shake->camShakeX = bv::AnimationCurve::Constant(0, 10, 1);
        shake->camShakeY = bv::AnimationCurve::Constant(0, 10, 2);
        shake->camShakeZ = bv::AnimationCurve::Constant(0, 10, 3);
        Frames(1);
    }
    Vector3 local() const { return shake->transform()->localPosition(); }
    /// Seconds of game time until the camera is back at its rest position.
    float RunUntilRest(int maxFrames = 600) {
        // Returns zero if the camera is already at rest. The frame limit keeps a shake that does
        // not end from hanging the test; the caller's check of the duration then fails.
        const float start = bv::Time::time;
        for (int i = 0; i < maxFrames && local() != Vector3::zero(); ++i) Frames(1);
        return bv::Time::time - start;
    }

    Brawlvane::CamShake* shake = nullptr;
};

TEST_F(CameraShakeTest, OffsetsAreTheCurvesTimesScaleAndMultiplier) {
    shake->multiplier = 2;
    shake->Shake(0.5f);
    // Curve values 1, 2 and 3 times the scale 0.5 times the multiplier 2 give back 1, 2 and 3.
    EXPECT_EQ(local(), Vector3(1, 2, 3)) << "the first offset is written at once";
    Frames(1);
    EXPECT_EQ(local(), Vector3(1, 2, 3));
    EXPECT_EQ(shake->transform()->position(), Vector3(6, 7, 8)) << "relative to the rig";
}

TEST_F(CameraShakeTest, ShakeLastsTimeSquared) {
    struct Case {
        float time;
        float seconds;
    };
    // A time of 0.5 shakes for 0.25 s and 0.3 for 0.09 s, while 1 stays 1. A time of zero must
    // bring the camera back to rest within a frame, not leave it displaced.
    for (const Case& c : std::vector<Case>{{0.5f, 0.25f}, {0.3f, 0.09f}, {1.0f, 1.0f}, {0.0f, 0.0f}}) {
        SCOPED_TRACE(c.time);
        shake->time = c.time;
        // The argument is the strength of the shake; its length comes from the time field set
        // above.
        shake->Shake(1.0f);
        EXPECT_NEAR(RunUntilRest(), c.seconds, kFrame + 1e-4f);
        EXPECT_EQ(local(), Vector3::zero());
    }
}

TEST_F(CameraShakeTest, ShakeRunsOnGameTime) {
    bv::Time::timeScale = 0.5f;
    shake->Shake(1.0f);
    EXPECT_NEAR(RunUntilRest(), 0.25f, kFrame + 1e-4f);
    // A quarter second of game time at half speed takes half a second of real time. The added
    // frame is the one SetUp ran before the shake.
    EXPECT_NEAR(bv::Time::realtimeSinceStartup, 0.5f + kFrame, 2 * kFrame + 1e-4f);
}

TEST_F(CameraShakeTest, RandomizeFlipsEachAxisBySignOnly) {
    shake->randomize = true;
    // A fixed seed makes the signs the same on each run, so the check that both signs turned up
    // cannot fail by chance.
    bv::Random::InitState(7);
    bool seenNeg[3] = {false, false, false}, seenPos[3] = {false, false, false};
    for (int i = 0; i < 24; ++i) {
        shake->Shake(1.0f);
        const Vector3 p = local();
        const float v[3] = {p.x, p.y, p.z};
        for (int a = 0; a < 3; ++a) {
            // The size must stay exactly 1, 2 or 3, the curve value of that axis; only the sign
            // may vary.
            EXPECT_EQ(std::fabs(v[a]), static_cast<float>(a + 1));
            (v[a] < 0 ? seenNeg : seenPos)[a] = true;
        }
        // Lets the shake finish so that the next one starts from rest.
        RunUntilRest();
    }
    for (int a = 0; a < 3; ++a) EXPECT_TRUE(seenNeg[a] && seenPos[a]) << "axis " << a;
}

// --- slow motion ---

class CameraSlowMotionTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        slow = bv::SceneObject::Create("Main Camera")->AddComponent<Brawlvane::CamSlowMotionDelay>();
        Frames(1);
    }
    /// Real seconds from now until the time scale leaves the slow-motion value.
    float RealSecondsOfSlowMotion(int maxFrames = 600) {
        const float start = bv::Time::realtimeSinceStartup;
        // An exact comparison works because the component assigns this very value to the time
        // scale. The frame limit ends the loop if the scale is not restored.
        for (int i = 0; i < maxFrames && bv::Time::timeScale == slow->slowMotionTimeScale; ++i) Frames(1);
        return bv::Time::realtimeSinceStartup - start;
    }
    Brawlvane::CamSlowMotionDelay* slow = nullptr;
};

TEST_F(CameraSlowMotionTest, EndsOnRealTimeAndRestoresTheSettingsScale) {
    auto settings = std::make_unique<Brawlvane::GameSettings>();
    settings->timeScale = 0.9f;
    // Resources takes ownership of the settings, from which the component reads the scale to
    // return to.
    bv::Resources::Add("GameSettings", std::move(settings));

    const float gameStart = bv::Time::time;
    slow->StartSlowMotionDelay(0.5f);
    EXPECT_EQ(bv::Time::timeScale, 0.2f);
    EXPECT_NEAR(RealSecondsOfSlowMotion(), 0.5f, kFrame + 1e-4f);
    EXPECT_EQ(bv::Time::timeScale, 0.9f);
    // Half a second of real time at scale 0.2 moves the game clock by 0.1 s. Had the delay run on
    // game time, it would have lasted 2.5 s in real time.
    EXPECT_NEAR(bv::Time::time - gameStart, 0.5f * 0.2f, 2 * kFrame);
}

TEST_F(CameraSlowMotionTest, WithoutSettingsTheScaleReturnsToOne) {
    slow->slowMotionTimeScale = 0.3f;
    slow->StartSlowMotionDelay(0.2f);
    EXPECT_EQ(bv::Time::timeScale, 0.3f);
    EXPECT_NEAR(RealSecondsOfSlowMotion(), 0.2f, kFrame + 1e-4f);
    // With no GameSettings resource to ask, normal speed is the fallback.
    EXPECT_EQ(bv::Time::timeScale, 1.0f);
}

TEST_F(CameraSlowMotionTest, SecondRequestRestartsTheTimer) {
    struct Case {
        float first, after, second;
        float totalReal;
    };
    // Longer and shorter second requests: only the last one counts, from when it was made.
    for (const Case& c : std::vector<Case>{{0.5f, 0.1f, 0.6f, 0.7f}, {0.5f, 0.1f, 0.1f, 0.2f}}) {
        SCOPED_TRACE(c.second);
        const float start = bv::Time::realtimeSinceStartup;
        slow->StartSlowMotionDelay(c.first);
        while (bv::Time::realtimeSinceStartup - start < c.after - 1e-4f) Frames(1);
        slow->StartSlowMotionDelay(c.second);
        RealSecondsOfSlowMotion();
        // Made after 0.1 s, a second request for 0.6 s ends at 0.7 s and one for 0.1 s at 0.2 s.
        // The first request's end at 0.5 s must neither cut the longer one short nor stretch the
        // shorter one.
        EXPECT_NEAR(bv::Time::realtimeSinceStartup - start, c.totalReal, kFrame + 1e-4f);
        EXPECT_EQ(bv::Time::timeScale, 1.0f);
    }
}

TEST_F(CameraSlowMotionTest, DeactivatedCameraDoesNotLeaveTheGameSlowed) {
    slow->StartSlowMotionDelay(1.0f);
    Frames(3);
    slow->gameObject()->SetActive(false);
    // No frame runs in between, so the scale must be restored by the deactivation itself; a
    // switched-off component would get no later update to do it in.
    EXPECT_EQ(bv::Time::timeScale, 1.0f);
    // A camera deactivated outside slow motion leaves a time scale set by others alone.
    slow->gameObject()->SetActive(true);
    // Zero stands for a pause set by other code. Putting the scale back to 1 here would end that
    // pause.
    bv::Time::timeScale = 0.0f;
    slow->gameObject()->SetActive(false);
    EXPECT_EQ(bv::Time::timeScale, 0.0f);
}

// --- level helpers ---

using CameraHelpersTest = bvtest::EngineTest;

TEST_F(CameraHelpersTest, BoundReadsTheWallMarkersOrSaysTheyAreMissing) {
    bv::SceneObject* start = bv::SceneObject::Create("WallStart");
    start->transform()->SetPosition({4, 0, 0});
    bv::SceneObject* end = bv::SceneObject::Create("WallEnd");
    end->transform()->SetPosition({-30, 0, 0});

    auto* both = bv::SceneObject::Create("Bound")->AddComponent<Brawlvane::Bound>();
    both->WallStart = start->transform();
    both->WallEnd = end->transform();
    auto* half = bv::SceneObject::Create("Bound")->AddComponent<Brawlvane::Bound>();
    half->WallStart = start->transform();
    // With WallEnd left unset, the component must keep the values it was given, and the 7 shows
    // whether it did.
    half->minPoint = 7;

    bv::LogCapture log;
    Frames(1);
    EXPECT_EQ(both->minPoint, 4.0f);
    EXPECT_EQ(both->maxPoint, -30.0f);
    EXPECT_EQ(half->minPoint, 7.0f);
    // Exactly one error for two components: the incomplete one reports and the complete one stays
    // quiet.
    EXPECT_EQ(log.Count("Cam is not set limit", bv::LogLevel::Error), 1);
}

TEST_F(CameraHelpersTest, CamCheckTogglesItsObjectByMarkerTag) {
    auto Marker = [](const char* tag) {
        bv::SceneObject* o = bv::SceneObject::Create(tag);
        o->SetTag(tag);
        return o->AddComponent<bv::BoxCollider>();
    };
    bv::Collider* zone = Marker("ZoneActive");
    bv::Collider* cam = Marker("CamCheck");
    bv::Collider* other = Marker("Player");
    auto* check = bv::SceneObject::Create("Zone")->AddComponent<Brawlvane::CamCheck>();
    // The component switches its own object on and off, so it can be inactive when the next hook
    // is called.
    bv::SceneObject* obj = check->gameObject();

    struct Step {
        // The hooks are called directly through member pointers, without physics, so a step can
        // also reach the object while it is inactive.
        void (Brawlvane::CamCheck::*hook)(bv::Collider*);
        bv::Collider* collider;
        bool activeAfter;
        const char* logged;  // null: nothing
    };
    using C = Brawlvane::CamCheck;
    // The order matters, as a step starts from the state the one before it left. Exit reacts to
    // CamCheck and switches off, Enter to ZoneActive and switches on, Stay to CamCheck and
    // switches on; the other pairs must change nothing and log nothing.
    const std::vector<Step> steps = {
        {&C::OnTriggerExit, other, true, nullptr}, {&C::OnTriggerExit, zone, true, nullptr},
        {&C::OnTriggerExit, cam, false, "Exit"},   {&C::OnTriggerEnter, cam, false, nullptr},
        {&C::OnTriggerEnter, zone, true, "Enter"}, {&C::OnTriggerExit, cam, false, "Exit"},
        {&C::OnTriggerStay, zone, false, nullptr}, {&C::OnTriggerStay, cam, true, "Stay"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // A fresh capture for each step keeps earlier messages out of the count.
        bv::LogCapture log;
        (check->*steps[i].hook)(steps[i].collider);
        EXPECT_EQ(obj->activeSelf(), steps[i].activeAfter);
        if (steps[i].logged)
            EXPECT_EQ(log.Count(steps[i].logged, bv::LogLevel::Error), 1);
        else
            EXPECT_TRUE(log.lines().empty());
    }
}

}  // namespace
