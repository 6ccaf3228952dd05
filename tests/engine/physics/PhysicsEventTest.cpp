/*
 * Steps small scenes through the engine and checks which trigger and collision callbacks reach the
 * objects on either side of a pair, and in what order. The EventLog components of a scene append
 * to one shared list, so a single comparison covers both sides at once. That list is cleared
 * between the phases of a test so that the next comparison holds new events only. The cases cover
 * a pair that changes kind, disabled listeners, colliders that go away and the need for a body.
 */
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"

namespace bv::test {
namespace {

using List = std::vector<std::string>;

// A weightless capsule walker heading right at 5 m/s towards a wall at x = 5.
class PhysicsEvents : public PhysicsFixture {
protected:
    PhysicsEvents() {
        // The wall spans x from 4.5 to 5.5, so a capsule of radius 0.5 is stopped with its centre
        // at 4.0.
        wall = Box("Wall", {5, 1, 0}, {1, 4, 4});
        wallLog = wall->gameObject()->AddComponent<EventLog>();
        // EventLog writes through this pointer for every event it logs, so it must be set before
        // the first step.
        wallLog->log = &log;
        SceneObject* w = Object("Walker", {0, 1, 0});
        walkerCollider = w->AddComponent<CapsuleCollider>();
        walkerCollider->SetRadius(0.5f);
        auto* rb = w->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetFreezeRotation(true);
        walker = w->AddComponent<Mover>();
        walker->velocity = {5, 0, 0};
        walkerLog = w->AddComponent<EventLog>();
        walkerLog->log = &log;
    }
    float walkerX() const { return walker->transform()->position().x; }

    std::vector<std::string> log;
    BoxCollider* wall;
    EventLog* wallLog;
    CapsuleCollider* walkerCollider;
    Mover* walker;
    EventLog* walkerLog;
};

TEST_F(PhysicsEvents, AWallTurnedIntoATriggerLetsTheWalkerThroughWithEnterAndExit) {
    Steps(100);
    EXPECT_NEAR(walkerX(), 4.0f, 0.05f);  // blocked at the wall's face
    EXPECT_EQ(log, (List{"Wall collision enter Walker", "Walker collision enter Wall"}));

    // Both sides see the contact from their own side.
    ASSERT_EQ(wallLog->enters.size(), 1u);
    const Collision& seenByWall = wallLog->enters[0];
    EXPECT_EQ(seenByWall.collider, walkerCollider);
    EXPECT_EQ(seenByWall.rigidbody, walker->GetComponent<Rigidbody>());
    EXPECT_EQ(seenByWall.gameObject, walker->gameObject());
    ASSERT_GT(seenByWall.contactCount(), 0);
    // The normal points from the other collider to the one being told: +x for the wall, −x for the
    // walker.
    EXPECT_NEAR(seenByWall.GetContact(0).normal.x, 1.0f, 1e-3f);
    EXPECT_EQ(seenByWall.GetContact(0).thisCollider, wall);
    // The other side's velocity minus one's own: 5 − 0 for the wall, 0 − 5 for the walker.
    EXPECT_NEAR(seenByWall.relativeVelocity.x, 5.0f, 1e-3f);
    const Collision& seenByWalker = walkerLog->enters[0];
    EXPECT_EQ(seenByWalker.collider, wall);
    EXPECT_EQ(seenByWalker.rigidbody, nullptr);
    EXPECT_NEAR(seenByWalker.GetContact(0).normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(seenByWalker.relativeVelocity.x, -5.0f, 1e-3f);

    log.clear();
    wall->SetIsTrigger(true);
    Steps(100);
    EXPECT_GT(walkerX(), 10.0f);
    // The old kind of contact is closed on both sides before the new one opens, and the passage
    // then ends in an ordinary exit.
    EXPECT_EQ(log,
              (List{"Wall collision exit Walker", "Walker collision exit Wall", "Wall trigger enter Walker",
                    "Walker trigger enter Wall", "Wall trigger exit Walker", "Walker trigger exit Wall"}));
    // Centres between x = 4 and 6 overlap the wall, 2 m or 0.4 s at 5 m/s, so several steps report
    // a stay.
    EXPECT_GT(wallLog->stays, 5);
    EXPECT_EQ(wallLog->stays, walkerLog->stays);
}

TEST_F(PhysicsEvents, DisabledBehavioursAndOtherObjectsHearNothing) {
    wall->SetIsTrigger(true);
    // Only the listener is switched off; the walker's collider and body still take part, so the
    // wall keeps hearing.
    walkerLog->SetEnabled(false);
    SceneObject* bystander = Object("Bystander", {0, 20, 0});
    bystander->AddComponent<EventLog>()->log = &log;
    Steps(100);
    EXPECT_EQ(log, (List{"Wall trigger enter Walker", "Wall trigger exit Walker"}));
    EXPECT_EQ(walkerLog->stays, 0);
}

enum class Ending { DestroyWall, DisableWallCollider, DeactivateWalker, WallBackToSolid };

struct EndingCase {
    const char* name;
    Ending ending;
    List expected;
};

using PhysicsTriggerEndings = PhysicsFixture;

TEST_F(PhysicsTriggerEndings, PairsEndSilentlyWhenAColliderGoesAway) {
    const EndingCase cases[] = {
        {"wall destroyed", Ending::DestroyWall, {}},
        {"wall collider disabled", Ending::DisableWallCollider, {}},
        {"walker deactivated", Ending::DeactivateWalker, {}},
        // Not going away: the pair changes kind and both sides hear it.
        {"wall made solid again",
         Ending::WallBackToSolid,
         {"Wall trigger exit Walker", "Walker trigger exit Wall", "Wall collision enter Walker",
          "Walker collision enter Wall"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.ReplaceActiveScene(c.name);
        List log;
        // The wall spans x from 0.3 to 1.3 and the walker reaches 0.5, so they overlap by 0.2
        // without any movement.
        BoxCollider* wall = Box("Wall", {0.8f, 1, 0}, {1, 4, 4});
        wall->SetIsTrigger(true);
        wall->gameObject()->AddComponent<EventLog>()->log = &log;
        SceneObject* w = Object("Walker", {0, 1, 0});
        w->AddComponent<CapsuleCollider>();
        auto* rb = w->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetFreezeRotation(true);
        EventLog* walkerLog = w->AddComponent<EventLog>();
        walkerLog->log = &log;
        Steps(3);  // resting half inside the trigger
        ASSERT_EQ(log, (List{"Wall trigger enter Walker", "Walker trigger enter Wall"}));
        log.clear();
        const int walkerStays = walkerLog->stays;

        switch (c.ending) {
            case Ending::DestroyWall:
                Destroy(wall->gameObject());
                break;
            case Ending::DisableWallCollider:
                wall->SetEnabled(false);
                break;
            case Ending::DeactivateWalker:
                w->SetActive(false);
                break;
            case Ending::WallBackToSolid:
                wall->SetIsTrigger(false);
                break;
        }
        Steps(5);
        EXPECT_EQ(log, c.expected);
        if (c.ending != Ending::WallBackToSolid) {
            // One more stay is tolerated after the ending; with five steps run, a pair that lived
            // on would exceed it.
            EXPECT_LE(walkerLog->stays, walkerStays + 1);
        }

        // Coming back counts as a new pair, so both enters are reported again; the log is still
        // empty from the check above.
        if (c.ending == Ending::DisableWallCollider) {
            wall->SetEnabled(true);
            Steps(1);
            EXPECT_EQ(log, (List{"Wall trigger enter Walker", "Walker trigger enter Wall"}));
        }
    }
}

using PhysicsTriggerPairs = PhysicsFixture;

TEST_F(PhysicsTriggerPairs, TriggersNeedABodyOnOneSide) {
    // A static trigger over a static box reports nothing; a kinematic trigger moved over it does.
    List log;
    Box("Floor", {0, 0, 0}, {4, 1, 4})->gameObject()->AddComponent<EventLog>()->log = &log;
    BoxCollider* zone = Box("Zone", {0, 0.5f, 0}, {1, 1, 1});
    zone->SetIsTrigger(true);
    zone->gameObject()->AddComponent<EventLog>()->log = &log;
    Steps(3);
    EXPECT_TRUE(log.empty());
    // The zone has not moved: gaining a body is enough for the existing overlap to be reported.
    zone->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(2);
    EXPECT_EQ(log, (List{"Floor trigger enter Zone", "Zone trigger enter Floor"}));
    log.clear();
    zone->transform()->SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(log, (List{"Floor trigger exit Zone", "Zone trigger exit Floor"}));
}

}  // namespace
}  // namespace bv::test
