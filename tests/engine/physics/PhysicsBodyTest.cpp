/*
 * Runs rigid bodies through a counted number of fixed steps and compares where they end up with
 * values worked out by hand from shapes, speeds and the 0.02 s step. Objects are built first, then
 * stepped, then read back through their transform or body. Gravity and layer collisions are global
 * settings that take effect on the steps that follow. Tables that reuse positions or names clear
 * their objects or replace the scene between rows, so that one row cannot disturb the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestUtil.h"

namespace bv::test {
namespace {

using PhysicsBodies = PhysicsFixture;

TEST_F(PhysicsBodies, FreeFallTakesOneStepOfExactlyTheFixedStepEachTime) {
    SceneObject* ball = Sphere("Ball", {0, 50, 0}, 0.5f)->gameObject();
    ball->AddComponent<Rigidbody>();
    Steps(10);
    // Velocity first, then position, once per 0.02 s step: y = y0 − g·dt²·n(n+1)/2.
    const float dt = 0.02f, g = 9.81f;
    // Ten steps give 10 * 11 / 2 = 55, a drop of 9.81 * 0.0004 * 55 = 0.216. Moving before
    // updating the velocity would give 45 and a drop of 0.177, well outside the tolerance.
    EXPECT_NEAR(ball->transform()->position().y, 50.0f - g * dt * dt * 55.0f, 1e-3f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -g * dt * 10.0f, 1e-3f);

    Physics::gravity = {0, 0, 0};  // read before the next step
    const float vy = ball->GetComponent<Rigidbody>()->velocity().y;
    Steps(5);
    // With gravity still on, five more steps would have added 0.981 to the fall speed.
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, vy, 1e-4f);
}

// make builds the shape and returns the object that is to carry the body; restY is the height of
// that object's own position at rest, not of its collider's centre.
struct RestCase {
    const char* name;
    std::function<SceneObject*()> make;
    float restY;
};

TEST_F(PhysicsBodies, LandOnTheGroundAndRestAtTheirHeight) {
    // The x positions lie 4 apart, so the shapes land side by side on one ground without touching.
    const RestCase cases[] = {
        {"sphere",
         [] {
             return Sphere("S", {0, 3, 0}, 0.5f)->gameObject();
         },
         0.5f},
        {"box",
         [] {
             return Box("B", {4, 3, 0}, {1, 1, 1})->gameObject();
         },
         0.5f},
        {"upright capsule",
         [] {
             auto* c = Object("C", {8, 3, 0})->AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             // The height includes the round ends, so half of it, 1.0, is the rest height.
             c->SetHeight(2.0f);
             return c->gameObject();
         },
         1.0f},
        {"lying capsule",
         [] {
             auto* c = Object("L", {12, 3, 0})->AddComponent<CapsuleCollider>();
             // Lying on its side, the capsule rests on its radius rather than on half its height.
             c->SetDirection(CapsuleCollider::X);
             return c->gameObject();
         },
         0.5f},
        {"scaled sphere",
         [] {
             SceneObject* o = Sphere("Big", {-4, 3, 0}, 0.5f)->gameObject();
             // The scale doubles the radius from 0.5 to 1.0.
             o->transform()->SetLocalScale({2, 2, 2});
             return o;
         },
         1.0f},
        {"centre offset on a child",
         [] {
             SceneObject* root = Object("Root", {-8, 3, 0});
             SceneObject* child = Object("Child", {-8, 3, 0});
             child->transform()->SetParent(root->transform());
             // The body goes on the root while the collider sits on the child. Raised by 0.5, the
             // sphere has its lowest point level with the root, which therefore rests at 0.
             child->AddComponent<SphereCollider>()->SetCenter({0, 0.5f, 0});
             return root;
         },
         0.0f},
    };
    Ground();
    std::vector<SceneObject*> objects;
    for (const auto& c : cases) {
        SceneObject* o = c.make();
        // Without frozen rotation the upright capsule could topple and the rest heights would no
        // longer follow from the shape.
        o->AddComponent<Rigidbody>()->SetFreezeRotation(true);
        objects.push_back(o);
    }
    // 150 steps are 3 s. The longest fall, 3 units, takes about 0.8 s, which leaves the rest for
    // settling.
    Steps(150);
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(objects[i]->transform()->position().y, cases[i].restY, 0.03f);
        EXPECT_NEAR(objects[i]->GetComponent<Rigidbody>()->velocity().magnitude(), 0.0f, 0.05f);
    }
}

// Which of a pair was made first decides the order the two shapes are handed to the contact test in;
// both orders must meet the same way.
TEST_F(PhysicsBodies, CapsulesAndBoxesMeetTheSameWayWhicheverWasMadeFirst) {
    for (const bool boxesFirst : {true, false}) {
        SCOPED_TRACE(boxesFirst ? "boxes first" : "capsules first");
        std::vector<std::string> log;
        // Gathers what each pass creates so that it can be destroyed at the end of that pass.
        std::vector<SceneObject*> made;
        // A wall, a ground, and a box dropped on a capsule lying across the ground.
        auto boxes = [&] {
            made.push_back(Box("Wall", {5, 1, 0}, {1, 4, 4})->gameObject());
            made.push_back(Ground()->gameObject());
            // The capsule below has its top at 1.0, so the box comes to rest with its centre at
            // 1.5.
            SceneObject* lid = Box("Lid", {0, 3, 10}, {1, 1, 1})->gameObject();
            lid->AddComponent<Rigidbody>()->SetFreezeRotation(true);
            made.push_back(lid);
        };
        // A weightless walker heading for the wall, the lying capsule, and one made half sunk in the
        // ground (height 2: its lowest point at −0.8).
        auto capsules = [&] {
            SceneObject* w = Object("Walker", {0, 1.5f, 0});  // clear of the ground
            w->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
            auto* rb = w->AddComponent<Rigidbody>();
            // With no gravity the walker stays off the ground, which makes the wall the first
            // contact it logs.
            rb->SetUseGravity(false);
            rb->SetFreezeRotation(true);
            w->AddComponent<Mover>()->velocity = {5, 0, 0};
            w->AddComponent<EventLog>()->log = &log;
            // Has no body, so it stays put and carries the box.
            SceneObject* lying = Object("Lying", {0, 0.5f, 10});
            lying->AddComponent<CapsuleCollider>()->SetDirection(CapsuleCollider::X);
            SceneObject* sunk = Object("Sunk", {10, 0.2f, 0});
            sunk->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
            sunk->AddComponent<Rigidbody>()->SetFreezeRotation(true);
            made.insert(made.end(), {w, lying, sunk});
        };
        if (boxesFirst) boxes();
        capsules();
        if (!boxesFirst) boxes();

        Steps(100);
        // Looked up by name because the position in made depends on which group was built first.
        SceneObject* walker = SceneObject::Find("Walker");
        // The wall's near face is at 5 - 0.5 = 4.5, and the radius of 0.5 stops the walker at 4.0.
        // At 0.1 per step it arrives after about 40 of the 100 steps and pushes against the wall
        // for the remainder.
        EXPECT_NEAR(walker->transform()->position().x, 4.0f, 0.05f);
        const auto& enters = walker->GetComponent<EventLog>()->enters;
        ASSERT_FALSE(enters.empty());
        EXPECT_EQ(enters.front().gameObject->name(), "Wall");
        ASSERT_FALSE(enters.front().contacts.empty());
        for (const ContactPoint& p : enters.front().contacts) {
            EXPECT_NEAR(p.normal.x, -1.0f, 1e-3f);  // from the wall towards the walker
            EXPECT_NEAR(p.point.x, 4.5f, 0.1f);
            EXPECT_LE(p.separation, 0.02f);
        }
        EXPECT_NEAR(SceneObject::Find("Lid")->transform()->position().y, 1.5f, 0.03f);
        const Vector3 sunk = SceneObject::Find("Sunk")->transform()->position();
        // Lifting the lowest point from -0.8 to 0 takes the centre from 0.2 to 1.0.
        EXPECT_NEAR(sunk.y, 1.0f, 0.03f);
        EXPECT_NEAR(sunk.x, 10.0f, 1e-3f);  // out through the top, not sideways
        // The next pass reuses the same names, so leftovers could be found in place of its own
        // objects. It also removes the event log component before the log it points to goes out of
        // scope.
        for (SceneObject* o : made) engine.DestroyImmediate(o);
    }
}

TEST_F(PhysicsBodies, ABodyAddedAfterItsColliderTakesTheColliderAlong) {
    Ground();
    SphereCollider* s = Sphere("Late", {0, 2, 0}, 0.5f);
    Steps(5);
    EXPECT_FLOAT_EQ(s->transform()->position().y, 2.0f);  // static so far
    Rigidbody* rb = s->gameObject()->AddComponent<Rigidbody>();
    // The existing collider is attached as soon as the body is added, with no step needed.
    EXPECT_EQ(s->attachedRigidbody(), rb);
    Steps(100);
    EXPECT_NEAR(s->transform()->position().y, 0.5f, 0.03f);
}

// expectedStep is velocity times 0.02 s: 3 gives 0.06 on x and 1 gives 0.02 on z. A frozen axis
// gives 0 and leaves the other untouched.
struct VelocityCase {
    const char* name;
    int constraints;
    bool kinematic;
    Vector3 expectedStep;  // displacement after one step
};

TEST_F(PhysicsBodies, VelocitySetInFixedUpdateMovesTheBodyInThatStep) {
    const VelocityCase cases[] = {
        {"free", RigidbodyConstraints::None, false, {0.06f, 0, 0.02f}},
        {"x frozen", RigidbodyConstraints::FreezePositionX, false, {0, 0, 0.02f}},
        {"kinematic ignores velocity", RigidbodyConstraints::None, true, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Sphere(c.name, {0, 10, 0}, 0.5f)->gameObject();
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetConstraints(c.constraints);
        rb->SetIsKinematic(c.kinematic);
        o->AddComponent<Mover>()->velocity = {3, 0, 1};
        const Vector3 before = o->transform()->position();
        // Exactly one step: a velocity that took effect a step late would show no movement at all.
        Steps(1);
        const Vector3 moved = o->transform()->position() - before;
        EXPECT_NEAR(moved.x, c.expectedStep.x, 1e-4f);
        EXPECT_NEAR(moved.y, c.expectedStep.y, 1e-4f);
        EXPECT_NEAR(moved.z, c.expectedStep.z, 1e-4f);
        // The next row puts its sphere in the same place, where this one would overlap it.
        engine.DestroyImmediate(o);
    }
}

TEST_F(PhysicsBodies, KinematicBodiesFollowTheirTransformAndMovePositionSweeps) {
    Ground();
    SceneObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1})->gameObject();
    crate->AddComponent<Rigidbody>()->SetFreezeRotation(true);
    SceneObject* pusher = Box("Pusher", {-1.2f, 0.5f, 0}, {1, 1, 1})->gameObject();
    auto* rb = pusher->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    Steps(5);
    pusher->transform()->SetPosition({-5, 0.5f, 0});
    // Writing the transform does not reach the body at once; it reports the old place until the
    // sync.
    EXPECT_NEAR(rb->position().x, -1.2f, 1e-5f);  // pushed at the next sync
    Physics::SyncTransforms();
    EXPECT_NEAR(rb->position().x, -5.0f, 1e-5f);

    // Sweeping right by MovePosition shoves the crate ahead.
    for (int i = 0; i < 40; ++i) {
        // Each target builds on the body's current position, so a step has to apply one move
        // before the next is worked out.
        rb->MovePosition(rb->position() + Vector3(0.1f, 0, 0));
        Steps(1);
    }
    // 40 moves of 0.1 lead from -5 to -1, which puts the pusher's right face at -0.5. Unit boxes
    // that touch have centres 1 apart, so the 0.95 below allows an overlap of 0.05.
    EXPECT_NEAR(pusher->transform()->position().x, -1.0f, 1e-4f);
    EXPECT_GT(crate->transform()->position().x, 0.0f - 0.05f);
    EXPECT_GE(crate->transform()->position().x - pusher->transform()->position().x, 0.95f);
}

TEST_F(PhysicsBodies, IgnoredLayersPassThroughEachOther) {
    for (bool collide : {true, false}) {
        SCOPED_TRACE(collide ? "colliding layers" : "ignored layers");
        // Set on every pass, since the setting is global and the second pass must undo the first.
        ProjectSettings::SetLayerCollides(8, 9, collide);
        SceneObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, 9)->gameObject();
        SceneObject* ball = Sphere("Ball", {0, 1, 0}, 0.5f, 8)->gameObject();
        ball->AddComponent<Rigidbody>();
        Steps(60);
        if (collide) {
            EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
            // Moving the resting ball to a layer the floor ignores drops it.
            ProjectSettings::SetLayerCollides(10, 9, false);
            // The ball is at rest by now, so the change of layer has to end a contact that already
            // exists.
            ball->SetLayer(10);
            // 30 steps drop it by 9.81 * 0.0004 * 465 = 1.82, from 0.5 to about -1.32, just past
            // the -1.0 checked below.
            Steps(30);
        }
        EXPECT_LT(ball->transform()->position().y, -1.0f);
        engine.DestroyImmediate(floor);
        engine.DestroyImmediate(ball);
    }
}

}  // namespace
}  // namespace bv::test

namespace bv::test {
namespace {

// The ways a support can vanish under a sleeping body. Nothing touches the crate itself, so the
// change to the ground has to wake it.
enum class GroundChange { Destroyed, Disabled, MovedDown, MadeTrigger };

TEST_F(PhysicsBodies, SleepingBodiesFallWhenTheGroundGoesAway) {
    const std::pair<const char*, GroundChange> cases[] = {{"destroyed", GroundChange::Destroyed},
                                                          {"collider disabled", GroundChange::Disabled},
                                                          {"moved down", GroundChange::MovedDown},
                                                          {"made a trigger", GroundChange::MadeTrigger}};
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        // A new scene for each row, because the previous one still holds a fallen crate and a
        // ground that was altered.
        engine.ReplaceActiveScene("sleep");
        BoxCollider* ground = Ground();
        SceneObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1})->gameObject();
        auto* rb = crate->AddComponent<Rigidbody>();
        Steps(200);
        // If the crate were still awake, its fall would say nothing about waking, so the row stops
        // here.
        ASSERT_TRUE(rb->IsSleeping());
        switch (change) {
            case GroundChange::Destroyed:
                Destroy(ground->gameObject());
                break;
            case GroundChange::Disabled:
                ground->SetEnabled(false);
                break;
            case GroundChange::MovedDown:
                ground->transform()->SetPosition({0, -10, 0});
                break;
            case GroundChange::MadeTrigger:
                // The collider stays enabled and in place but no longer holds anything up.
                ground->SetIsTrigger(true);
                break;
        }
        Steps(30);
        // Falling from 0.5 to below -0.5 takes 23 steps, so the crate has to wake within about 7
        // steps of the change.
        EXPECT_LT(crate->transform()->position().y, -0.5f);
    }
}

}  // namespace
}  // namespace bv::test
