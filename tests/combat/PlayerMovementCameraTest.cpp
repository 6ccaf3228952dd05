// Staying in the camera's view: the side the hero faces must stay inside the main camera's frustum.
#include <gtest/gtest.h>

#include "PlayerMovementWorld.h"
#include "engine/render/Camera.h"

namespace {

using Brawlvane::DIRECTION;
using Brawlvane::UNITSTATE;

class PlayerMovementCameraTest : public bvtest::MovementWorld {
protected:
    /// Looks along -Z from 10 units in front of the walking line: at depth 0 the view reaches about
    /// 10.26 units to either side (60 degrees high, 16:9); the facing box, 1 unit ahead with 0.15 half
    /// extents, still touches the side plane until the hero is about 9.57 units out.
    bv::Camera* MainCamera(bool tagged = true) {
        bv::SceneObject* o = bv::SceneObject::Create("Camera");
        if (tagged) o->SetTag("MainCamera");
        o->transform()->SetPosition({0, 2, 10});
        o->transform()->SetRotation(bv::Quaternion::LookRotation({0, 0, -1}));
        return o->AddComponent<bv::Camera>();
    }
    /// The hero near the screen's right edge (world -X), facing right: its facing side is just outside.
    void HeroAtRightEdge() {
        Ground();
        ASSERT_TRUE(Hero({-9.8f, 0, 0}));
        movement->SetDirection(DIRECTION::Right);
        Steps(2);
    }
};

TEST_F(PlayerMovementCameraTest, FacingSideOutOfViewStopsWalkingUnlessThereIsNoMainCamera) {
    struct Case {
        const char* name;
        bool camera, tagged;
        UNITSTATE expect;
        float vx;
    };
    const Case cases[] = {
        {"main camera", true, true, UNITSTATE::IDLE, 0.0f},
        {"no camera", false, false, UNITSTATE::WALK, -2.0f},
        {"camera not tagged main", true, false, UNITSTATE::WALK, -2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.camera) MainCamera(c.tagged);
        HeroAtRightEdge();
        Hold({1, 0});
        Steps(5);
        EXPECT_EQ(St(), c.expect);
        EXPECT_NEAR(body->velocity().x, c.vx, 1e-3f);
        EXPECT_EQ(movement->playerInCameraView, !(c.camera && c.tagged));
    }
}

// The window sets the camera's shape; how far the hero walks must not follow it. At x = -5 an upright
// window's view (half width about 3.25 here) has already ended; at -9.8 the wide one's has.
TEST_F(PlayerMovementCameraTest, TheEdgeOfTheWalkDoesNotMoveWithTheWindowsShape) {
    struct Case {
        float aspect;
        float x;
        UNITSTATE expect;
    };
    const Case cases[] = {
        {16.0f / 9.0f, -5.0f, UNITSTATE::WALK},      {9.0f / 16.0f, -5.0f, UNITSTATE::WALK},
        {2340.0f / 1080.0f, -5.0f, UNITSTATE::WALK}, {16.0f / 9.0f, -9.8f, UNITSTATE::IDLE},
        {9.0f / 16.0f, -9.8f, UNITSTATE::IDLE},      {2340.0f / 1080.0f, -9.8f, UNITSTATE::IDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "aspect " << c.aspect << " at " << c.x);
        Fresh();
        MainCamera()->aspect = c.aspect;
        Ground();
        ASSERT_TRUE(Hero({c.x, 0, 0}));
        movement->SetDirection(DIRECTION::Right);
        Steps(2);
        Hold({1, 0});
        Steps(5);
        EXPECT_EQ(St(), c.expect);
    }
}

TEST_F(PlayerMovementCameraTest, WalkingOutOfViewEndsAtTheEdge) {
    MainCamera();
    Ground();
    ASSERT_TRUE(Hero({-7.0f, 0, 0}));
    Hold({1, 0});
    Steps(150);  // three seconds at 2 units/s would reach x = -13
    EXPECT_EQ(St(), UNITSTATE::IDLE);
    const float x = movement->transform()->position().x;
    EXPECT_LT(x, -9.5f);
    EXPECT_GT(x, -9.7f) << "the facing side, one unit ahead, stops at the view's edge";
}

TEST_F(PlayerMovementCameraTest, UpCarriesTheHeroAlongTheCameraLineAndTurningBackResumesAtOnce) {
    MainCamera();
    HeroAtRightEdge();

    // Holding up out of view: a speed along the camera-to-hero line, scaled by the input.
    Hold({0, 1});
    engine->Frame();
    const bv::Vector3 pos = movement->transform()->position();
    EXPECT_EQ(St(), UNITSTATE::IDLE);
    EXPECT_NEAR(movement->fixedVelocity.x, pos.x - 0.0f, 1e-3f);
    EXPECT_NEAR(movement->fixedVelocity.z, pos.z - 10.0f, 1e-3f);
    Steps(3);
    EXPECT_LT(movement->transform()->position().z, pos.z - 0.3f) << "moves away from the camera";

    // Back on the line; pushing left flips the facing in the same frame and walks on the next one.
    Fresh();
    MainCamera();
    HeroAtRightEdge();
    Hold({-1, 0});
    engine->Frame();
    EXPECT_EQ(movement->currentDirection, DIRECTION::Left);
    EXPECT_EQ(St(), UNITSTATE::IDLE);
    engine->Frame();
    EXPECT_EQ(St(), UNITSTATE::WALK);
    EXPECT_FLOAT_EQ(movement->fixedVelocity.x, 2.0f);
    EXPECT_LT(movement->transform()->forward().z, 1.0f) << "the body is turning";
    EXPECT_GT(movement->transform()->forward().z, -1.0f) << "and has not finished";
}

}  // namespace
