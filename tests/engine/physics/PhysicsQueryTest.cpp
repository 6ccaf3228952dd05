/*
 * Checks the physics queries (overlaps, any-hit checks, rays and a sphere cast) against small
 * static scenes whose answers can be worked out by hand. Two of the tests are tables: a case holds
 * a lambda that runs one query, and the loop compares the names of the colliders found, in order,
 * with the expected ones. No test runs a frame, so each query has to see colliders as they were
 * just created, moved, parented or disabled. A second fixture places turned and rounded shapes
 * where a bounding box would give the wrong answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsTestUtil.h"

namespace bv::test {
namespace {

constexpr int kEnemy = 8;
constexpr int kEnemyMask = 1 << kEnemy;
constexpr int kDefaultMask = 1 << 0;

// Along the x axis: a solid box (Default), a solid sphere (Enemy) and a trigger box (Default).
class PhysicsQueries : public PhysicsFixture {
protected:
    // Along x the box covers −0.5 to 0.5, the ball 2.5 to 3.5 and the zone 5.5 to 6.5; the reaches
    // in the cases below are chosen around these edges.
    PhysicsQueries() {
        Box("Box", {0, 0, 0}, {1, 1, 1});
        Sphere("Ball", {3, 0, 0}, 0.5f, kEnemy);
        Box("Zone", {6, 0, 0}, {1, 1, 1})->SetIsTrigger(true);
    }

    // Keeps the order of the query's result, so the comparisons in the tests also fix that order.
    static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name());
        return out;
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject()->name());
        return out;
    }
    // Gives the yes-or-no checks the same list form as the other queries. The name comes from the
    // case, not from the collider that was met.
    static std::vector<std::string> Hit(bool hit, const char* name) {
        return hit ? std::vector<std::string>{name} : std::vector<std::string>{};
    }
};

using Q = QueryTriggerInteraction;
using List = std::vector<std::string>;

struct QueryCase {
    const char* name;
    bool globalTriggers;  // what project.json says
    // Called after the loop has set the global trigger flag, so the query sees that case's
    // setting.
    std::function<List()> run;
    List expected;
};

TEST_F(PhysicsQueries, EachShapeHonoursLayerMasksAndTriggerSettings) {
    const Vector3 o{-5, 0, 0}, right{1, 0, 0};
    const Quaternion quarterTurn = Quaternion::Euler(0, 90, 0);
    const QueryCase cases[] = {
        {"sphere, all layers",
         true,
         [] {
             // Reaches from x = 0 to 6, into the box (to 0.5) and the zone (from 5.5).
             return Names(Physics::OverlapSphere({3, 0, 0}, 3.0f));
         },
         {"Box", "Ball", "Zone"}},
        {"sphere, triggers off globally",
         false,
         [] {
             return Names(Physics::OverlapSphere({3, 0, 0}, 3.0f));
         },
         {"Box", "Ball"}},
        {"sphere, triggers off but asked for",
         false,
         [] {
             // An explicit Collide or Ignore outranks the global flag; without one, the flag
             // decides.
             return Names(Physics::OverlapSphere({3, 0, 0}, 3.0f, Physics::AllLayers, Q::Collide));
         },
         {"Box", "Ball", "Zone"}},
        {"sphere, triggers on but ignored",
         true,
         [] {
             return Names(Physics::OverlapSphere({3, 0, 0}, 3.0f, Physics::AllLayers, Q::Ignore));
         },
         {"Box", "Ball"}},
        {"sphere, enemy layer",
         true,
         [] {
             return Names(Physics::OverlapSphere({3, 0, 0}, 3.0f, kEnemyMask));
         },
         {"Ball"}},
        {"sphere, just short",
         true,
         [] {
             // Covers 0.6 to 5.4, which leaves a gap of 0.1 to both neighbours.
             return Names(Physics::OverlapSphere({3, 0, 0}, 2.4f));
         },
         {"Ball"}},
        {"box spanning all",
         true,
         [] {
             // The second argument holds half extents: 3 gives x from 0 to 6.
             return Names(Physics::OverlapBox({3, 0, 0}, {3, 0.5f, 0.5f}));
         },
         {"Box", "Ball", "Zone"}},
        {"box turned a quarter",
         true,
         [&] {
             // The turn about y lays the long side along z, leaving x from 2.5 to 3.5.
             return Names(Physics::OverlapBox({3, 0, 0}, {3, 0.5f, 0.5f}, quarterTurn));
         },
         {"Ball"}},
        {"box, default layer, no triggers",
         false,
         [] {
             // The mask removes the ball and the global flag removes the zone, so each filter is
             // needed for the result.
             return Names(
                 Physics::OverlapBox({3, 0, 0}, {3, 0.5f, 0.5f}, Quaternion::identity(), kDefaultMask));
         },
         {"Box"}},
        {"capsule through all",
         true,
         [] {
             return Names(Physics::OverlapCapsule({0, 0, 0}, {6, 0, 0}, 0.2f));
         },
         {"Box", "Ball", "Zone"}},
        {"capsule above all",
         true,
         [] {
             // The underside lies at 1 − 0.4 = 0.6, just above the shapes' tops at 0.5.
             return Names(Physics::OverlapCapsule({0, 1, 0}, {6, 1, 0}, 0.4f));
         },
         {}},
        {"check capsule, enemy only",
         true,
         [] {
             return Hit(Physics::CheckCapsule({0, 0, 0}, {6, 0, 0}, 0.2f, kEnemyMask), "Ball");
         },
         {"Ball"}},
        {"check capsule, trigger only, triggers off",
         false,
         [] {
             return Hit(Physics::CheckCapsule({5, 0, 0}, {7, 0, 0}, 0.2f), "Zone");
         },
         {}},
        {"check sphere on the trigger",
         true,
         [] {
             return Hit(Physics::CheckSphere({6, 0, 0}, 0.1f), "Zone");
         },
         {"Zone"}},
        {"ray, nearest first",
         true,
         [&] {
             RaycastHit h;
             return Physics::Raycast(o, right, h) ? List{h.collider->gameObject()->name()} : List{};
         },
         {"Box"}},
        {"ray, enemy mask skips the box",
         true,
         [&] {
             RaycastHit h;
             return Physics::Raycast(o, right, h, 100.0f, kEnemyMask) ? List{h.collider->gameObject()->name()}
                                                                      : List{};
         },
         {"Ball"}},
        {"ray too short", true, [&] { return Hit(Physics::Raycast(o, right, 4.4f), "Box"); }, {}},
        {"ray all, triggers on",
         true,
         [&] { return Names(Physics::RaycastAll(o, right)); },
         {"Box", "Ball", "Zone"}},
        {"ray all, triggers off",
         false,
         [&] { return Names(Physics::RaycastAll(o, right)); },
         {"Box", "Ball"}},
        {"ray all, default layer, triggers asked for",
         false,
         [&] { return Names(Physics::RaycastAll(o, right, 100.0f, kDefaultMask, Q::Collide)); },
         {"Box", "Zone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A static setting, so each case sets it rather than inherit the previous case's value.
        Physics::queriesHitTriggers = c.globalTriggers;
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST_F(PhysicsQueries, RayHitsReportPointNormalDistanceAndOwner) {
    RaycastHit h;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, h));
    EXPECT_EQ(h.collider->gameObject()->name(), "Ball");
    EXPECT_NEAR(h.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(h.point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(h.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(h.rigidbody, nullptr);
    // Without a body the hit carries the collider's own transform; the compound test shows the
    // body's instead.
    EXPECT_EQ(h.transform, h.collider->transform());

    ASSERT_TRUE(Physics::SphereCast({-5, 0, 0}, 0.25f, {1, 0, 0}, h));
    EXPECT_EQ(h.collider->gameObject()->name(), "Box");
    // Distance is how far the sphere's centre travels: 5 to the box's centre, less 0.5 for its
    // half size and 0.25 for the sphere.
    EXPECT_NEAR(h.distance, 4.25f, 1e-2f);
    EXPECT_NEAR(h.normal.x, -1.0f, 1e-3f);
}

TEST_F(PhysicsQueries, StaticCollidersMovedByTheirTransformAreSeenAtOnce) {
    // No frame runs between the move and the query.
    SceneObject* ball = SceneObject::Find("Ball");
    ball->transform()->SetPosition({3, 0, 10});
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 10.0f, kEnemyMask));
    EXPECT_TRUE(Physics::Raycast({3, 5, 10}, {0, -1, 0}, 10.0f, kEnemyMask));

    // Through a parent, and with a scale change that rebuilds the shape.
    SceneObject* holder = Object("Holder", {0, 0, 0});
    // The ball keeps its world position when parented, so its local position becomes (3, 0, 10).
    // The holder then gives x = 2 · 3 = 6 and z = −30 + 2 · 10 = −10.
    ball->transform()->SetParent(holder->transform());
    holder->transform()->SetPosition({0, 0, -30});
    holder->transform()->SetLocalScale({2, 2, 2});  // the ball is now at (6, 0, −10) with radius 1
    // The probe is 0.9 from the ball's centre: inside the doubled radius of 1, but out of reach of
    // the old 0.5. It finds nothing if the shape keeps its size.
    EXPECT_EQ(Names(Physics::OverlapSphere({6, 0, -9.1f}, 0.05f, kEnemyMask)), List{"Ball"});
    EXPECT_TRUE(Physics::OverlapSphere({3, 0, 10}, 0.1f, kEnemyMask).empty());
}

TEST_F(PhysicsQueries, CompoundPartsAreReportedAsTheirOwnColliders) {
    // A body with two child colliders on different layers: each is found by itself, owned by the body.
    SceneObject* root = Object("Body", {0, 10, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    SceneObject* head = Object("Head", {0, 11, 0}, kEnemy);
    SceneObject* feet = Object("Feet", {0, 9, 0});
    // The parts keep their world places, so the head covers y from 10.6 to 11.4 and the feet 8.6
    // to 9.4.
    head->transform()->SetParent(root->transform());
    feet->transform()->SetParent(root->transform());
    head->AddComponent<SphereCollider>()->SetRadius(0.4f);
    feet->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});

    EXPECT_EQ(Names(Physics::OverlapSphere({0, 10, 0}, 5.0f, kEnemyMask)), List{"Head"});
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 9, 0}, 0.2f)), List{"Feet"});
    // The ray ends at y = 8, past both parts, and meets the head first.
    const auto hits = Physics::RaycastAll({0, 20, 0}, {0, -1, 0}, 12.0f);
    ASSERT_EQ(Names(hits), (List{"Head", "Feet"}));
    EXPECT_EQ(hits[0].rigidbody, rb);
    // With a body, the hit's transform is that of the body, not of the child that holds the
    // collider.
    EXPECT_EQ(hits[0].transform, root->transform());
    RaycastHit h;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, h, 12.0f, kDefaultMask));
    EXPECT_EQ(h.collider->gameObject()->name(), "Feet");

    // Moving the body moves its parts for queries too.
    root->transform()->SetPosition({20, 10, 0});
    EXPECT_EQ(Names(Physics::OverlapSphere({20, 11, 0}, 0.1f)), List{"Head"});
}

TEST_F(PhysicsQueries, DisabledCollidersAreNotFound) {
    Collider* ball = SceneObject::Find("Ball")->GetComponent<Collider>();
    ball->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 0.1f).empty());
    ball->SetEnabled(true);
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 0.1f).size(), 1u);
    // The collider is enabled again by now, so only the inactive object can hide it.
    ball->gameObject()->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 0.1f).empty());
}

// Shapes placed where only the exact shape, not its bounding box, decides: a box turned 45° about y, an
// upright capsule and a small box whose corner points at the others.
class PhysicsOverlapShapes : public PhysicsFixture {
protected:
    // The turned box reaches √2 ≈ 1.414 along x, and the pole covers y from −1.5 to 1.5 with its
    // sides at x = 9.5 and 10.5.
    PhysicsOverlapShapes() {
        Box("Turned", {0, 0, 0}, {2, 2, 2})->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
        SceneObject* pole = Object("Pole", {10, 0, 0});
        auto* capsule = pole->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(3.0f);  // its segment runs from y = -1 to 1
        // An edge along z at x = 0.707.
        Box("Tilted", {0, 0, 10}, {1, 1, 1})->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
    }

    static std::string Found(const std::vector<Collider*>& cs) {
        std::string out;
        for (Collider* c : cs) out += (out.empty() ? "" : " ") + c->gameObject()->name();
        return out;
    }
};

TEST_F(PhysicsOverlapShapes, QueriesFollowTheShapesNotTheirBoundingBoxes) {
    // The turned box's corner edge lies diag out along x, rounded by the box's 0.04 margin to
    // diag − 0.017.
    const float diag = std::sqrt(2.0f);
    struct Case {
        const char* name;
        std::function<std::vector<Collider*>()> run;
        const char* expected;
    };
    const Case cases[] = {
        {"sphere just off the turned box's corner",
         [&] {
             // Reaches in to about 1.464, short of the rounded edge at about 1.397; the next case
             // reaches 1.384 and touches.
             return Physics::OverlapSphere({diag + 0.15f, 0, 0}, 0.1f);
         },
         ""},
        {"sphere touching the turned box's corner",
         [&] {
             return Physics::OverlapSphere({diag + 0.07f, 0, 0}, 0.1f);
         },
         "Turned"},
        {"sphere in the bounding box's empty corner",
         [&] {
             // The centre lies inside the bounding box, which ends at 1.414, yet about 0.84 from
             // the turned box's face.
             return Physics::OverlapSphere({1.3f, 0, 1.3f}, 0.3f);
         },
         ""},
        {"sphere beside the capsule's side",
         [&] {
             return Physics::OverlapSphere({10.55f, 0.9f, 0}, 0.1f);
         },
         "Pole"},
        {"sphere off the capsule's rounded top",
         [&] {
             // The segment's end (10, 1, 0) is about 0.636 away, more than the radii's sum of 0.6,
             // although the centre is within the capsule's bounding box.
             return Physics::OverlapSphere({10.45f, 1.45f, 0}, 0.1f);
         },
         ""},
        {"capsule passing the turned box's corner diagonally",
         [&] {
             return Physics::OverlapCapsule({diag + 1.0f, 0, -2.0f}, {diag - 1.0f, 0, 2.0f}, 0.05f);
         },
         "Turned"},
        {"capsule crossing near but past the pole",
         [&] {
             // Passes 0.6 above the segment's end where the radii add up to 0.55.
             return Physics::OverlapCapsule({9, 1.6f, -2}, {11, 1.6f, 2}, 0.05f);
         },
         ""},
        {"capsule parallel to the pole, just touching",
         [&] {
             // The axes are 0.8 apart along the pole's whole length, so no single closest pair
             // exists; radii 0.5 + 0.35 touch, and 0.5 + 0.25 in the next case do not.
             return Physics::OverlapCapsule({10.8f, -3, 0}, {10.8f, 3, 0}, 0.35f);
         },
         "Pole"},
        {"capsule parallel to the pole, just apart",
         [&] {
             return Physics::OverlapCapsule({10.8f, -3, 0}, {10.8f, 3, 0}, 0.25f);
         },
         ""},
        // Turned about y, the query box's edge along y crosses the tilted box's edge along z: on every
        // face normal the two overlap, only the axis across both edges (x) tells them apart.
        {"box crossing the tilted box's edge, just apart",
         [&] {
             // Both edges reach about 0.707 from their centres: 1.45 − 0.707 = 0.743 stays clear
             // of 0.707, while 1.38 in the next case gives 0.673 and cuts in.
             return Physics::OverlapBox({1.45f, 0, 10}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 45, 0));
         },
         ""},
        {"box crossing the tilted box's edge, just in",
         [&] {
             return Physics::OverlapBox({1.38f, 0, 10}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 45, 0));
         },
         "Tilted"},
        {"box reaching the pole's side",
         [&] {
             return Physics::OverlapBox({9.2f, 0, 0}, {0.35f, 2, 2});
         },
         "Pole"},
        {"box short of the pole's side",
         [&] {
             return Physics::OverlapBox({9.0f, 0, 0}, {0.35f, 2, 2});
         },
         ""},
        {"box spanning everything",
         [&] {
             return Physics::OverlapBox({5, 0, 5}, {6, 1, 6});
         },
         "Turned Pole Tilted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Found(c.run()), c.expected);
    }
}

TEST_F(PhysicsOverlapShapes, TheFillingFormsGiveTheSameAnswerIntoTheCallersBuffer) {
    std::vector<Collider*> found(3, nullptr);  // stale entries are cleared
    EXPECT_EQ(Physics::OverlapBox({5, 0, 5}, {6, 1, 6}, found), 3);
    EXPECT_EQ(Found(found), "Turned Pole Tilted");
    // Remembered to show that a smaller result and an empty one leave the vector's allocation in
    // place.
    const Collider* const* storage = found.data();
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f, found), 1);
    EXPECT_EQ(Found(found), "Pole");
    EXPECT_EQ(Physics::OverlapCapsule({-5, 5, 0}, {15, 5, 0}, 0.5f, found), 0);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(found.data(), storage);  // the buffer was reused, not replaced

    std::vector<RaycastHit> hits(2);  // the ray's filling form, likewise
    const std::vector<RaycastHit> returned = Physics::RaycastAll({10, 5, 0}, {0, -1, 0}, 10.0f);
    // An empty answer would let the comparison loop pass without comparing a thing.
    ASSERT_FALSE(returned.empty());
    EXPECT_EQ(Physics::RaycastAll({10, 5, 0}, {0, -1, 0}, hits, 10.0f), static_cast<int>(returned.size()));
    ASSERT_EQ(hits.size(), returned.size());
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].collider, returned[i].collider);
        EXPECT_EQ(hits[i].distance, returned[i].distance);
    }
    const RaycastHit* rays = hits.data();
    EXPECT_EQ(Physics::RaycastAll({10, 5, 0}, {0, -1, 0}, hits, 10.0f), static_cast<int>(returned.size()));
    EXPECT_EQ(hits.data(), rays);

    // A trigger the search meets first does not hide a solid one behind it from the any-hit checks.
    Box("Zone", {10, 0, 0}, {0.2f, 0.2f, 0.2f})->SetIsTrigger(true);
    // Zone and pole both surround this point. The check may stop at its first accepted hit, so an
    // ignored trigger must not count as one.
    EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(
        Physics::OverlapSphere({10, 0, 0}, 0.1f, found, Physics::AllLayers, QueryTriggerInteraction::Collide),
        2);
    EXPECT_EQ(Found(found), "Pole Zone");
}

}  // namespace
}  // namespace bv::test
