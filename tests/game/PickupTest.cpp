// Pickups: a weapon's reach messages (exactly at the range says nothing), landing, spin and hand-over;
// health packs heal 25 within the maximum and are used once; coins rest, fly to the hero and pay once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "combat/PlayerCombat.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "game/CoinsRotate.h"
#include "game/HealthPickup.h"
#include "game/HealthSystem.h"
#include "game/OrangePickup.h"
#include "game/WeaponPickup.h"

namespace {

using namespace Brawlvane;
using bv::Vector3;

/// Stands in for the hero's side of the reach messages.
class ReachLog : public bv::Behaviour {
public:
    // One entry per message, in order of arrival, so a test sees both repeats and a wrong order.
    std::vector<std::string> lines;
    void ItemInRange(bv::SceneObject* item) { lines.push_back("in " + item->name()); }
    void ItemOutOfRange(bv::SceneObject* item) { lines.push_back("out " + item->name()); }
    static void Messages(bv::MessageTable<ReachLog>& m) {
        m.on("ItemInRange", &ReachLog::ItemInRange).on("ItemOutOfRange", &ReachLog::ItemOutOfRange);
    }
};

/// Stands in for the in-level UI's coin counter.
class CoinCounter : public bv::Behaviour {
public:
    // Counts messages, so a coin that pays twice shows up as 2.
    int coins = 0;
    void PickCoins() { ++coins; }
    static void Messages(bv::MessageTable<CoinCounter>& m) { m.on("PickCoins", &CoinCounter::PickCoins); }
};

// Gives each test fresh project settings and the game's assets. The tests place a hero and a
// pickup by hand, run frames of 1/60 second, and look at the messages received, the components and
// the objects left alive.
class PickupTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bv::ProjectSettings::Reset();
        // A fatal failure inside a helper ends just that helper; the macro makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
    }
    static bv::SceneObject* Hero(const Vector3& at) {
        bv::SceneObject* hero = bv::SceneObject::Create("Hero");
        hero->SetTag("Player");
        hero->transform()->SetPosition(at);
        return hero;
    }
    // Counts by name across the engine, so a test can ask whether a pickup is gone without
    // touching a pointer to a destroyed object.
    static int Alive(const std::string& name) {
        int n = 0;
        bv::Engine::Get().ForEachLiveObject([&](bv::SceneObject* o) { n += o->name() == name ? 1 : 0; });
        return n;
    }
};

// Walks the hero through the three zones around a range of 1: nearer than 1 sends "in" once,
// farther sends "out" once, and exactly 1 changes nothing, whichever side the hero came from. The
// distance of 1 is tried both before the first message and after the "in".
TEST_F(PickupTest, WeaponReachMessagesOnlyStrictlyInsideAndOutsideTheRange) {
    bv::SceneObject* hero = Hero({1, 0, 0});  // exactly pickUpRange away
    auto* reach = hero->AddComponent<ReachLog>();
    bv::SceneObject* item = bv::SceneObject::Create("Knife");
    item->AddComponent<WeaponPickup>();
    Frames(3);
    EXPECT_TRUE(reach->lines.empty()) << "at exactly the range nothing is said";

    hero->transform()->SetPosition({0.5f, 0, 0});
    Frames(3);
    EXPECT_EQ(reach->lines, (std::vector<std::string>{"in Knife"})) << "told once while it stays in reach";
    hero->transform()->SetPosition({1, 0, 0});
    Frames(2);
    EXPECT_EQ(reach->lines.size(), 1u);
    hero->transform()->SetPosition({1.01f, 0, 0});
    Frames(2);
    EXPECT_EQ(reach->lines, (std::vector<std::string>{"in Knife", "out Knife"}));
}

TEST_F(PickupTest, WeaponLandsShowsItsModelSpinsAndIsHandedOver) {
    bv::SceneObject* ground = bv::SceneObject::Create("Ground");
    ground->SetTag("Environment");
    ground->SetLayer(bv::ProjectSettings::NameToLayer("Environment"));
    // The box is 1 high and centred at -0.5, so its top lies at height 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<bv::BoxCollider>()->SetSize({20, 1, 20});

    bv::SceneObject* item = bv::SceneObject::Create("Mace");
    item->transform()->SetPosition({0, 1, 0});
    item->AddComponent<bv::Rigidbody>();
    item->AddComponent<bv::BoxCollider>()->SetSize({0.4f, 0.2f, 0.4f});
    auto* pickup = item->AddComponent<WeaponPickup>();
    bv::SceneObject* mesh = bv::SceneObject::Create("Model");
    bv::SceneObject* glow = bv::SceneObject::Create("Glow");
    mesh->transform()->SetParent(item->transform(), false);
    glow->transform()->SetParent(item->transform(), false);
    // Both children start hidden, so that the landing can be seen to switch them on.
    mesh->SetActive(false);
    glow->SetActive(false);
    // The effect is made in the prototype scene, which makes it a model to copy from and not an
    // object of the running scene.
    bv::SceneObject* effect = bv::SceneObject::Create("Sparkle", &engine->prototypeScene());
    pickup->pickupEffect = bv::Template(effect, "Sparkle");
    pickup->weapon->weaponName = "Mace";

    // Long enough for the pickup to find its two children, which nothing here assigns, and too
    // short for it to fall from height 1 to the ground.
    Frames(2);
    EXPECT_EQ(pickup->meshWeapon.get(), mesh);
    EXPECT_EQ(pickup->efxActive.get(), glow);
    EXPECT_FALSE(pickup->isGrounded);
    Frames(60);
    ASSERT_TRUE(pickup->isGrounded);
    EXPECT_TRUE(mesh->activeSelf() && glow->activeSelf());
    // The number of physics steps in three frames can vary, so it is counted and the expected turn
    // is worked out from it.
    const unsigned long before = engine->fixedStepCount();
    const float yaw = mesh->transform()->localEulerAngles().y;
    Frames(3);  // 0.05 s: two or three physics steps of 5 degrees each
    const auto steps = static_cast<float>(engine->fixedStepCount() - before);
    float turned = mesh->transform()->localEulerAngles().y - yaw;
    // The angle wraps at 360. Going from 355 to 5 gives -350, and adding 360 brings back the 10
    // degrees of two steps.
    if (turned < 0) turned += 360.0f;
    EXPECT_NEAR(turned, 5.0f * steps, 1e-2f);

    bv::SceneObject* hero = Hero({0, 0, 0});
    auto* combat = hero->AddComponent<PlayerCombat>();
    // Taken before the hand-over, because the item and its pickup component are gone a frame
    // later.
    const auto record = pickup->weapon;
    item->SendMessage("OnPickup", hero);
    EXPECT_EQ(combat->GetCurrentWeapon(), record) << "the hero holds the pickup's own record";
    Frames(1);
    EXPECT_EQ(Alive("Mace"), 0);
    EXPECT_EQ(Alive("Sparkle"), 1);
}

// The same path as the test before, but with the shipped template: its own collider, model and
// weapon record have to work together. The hero is created after the landing, so the dagger falls
// with nobody near it.
TEST_F(PickupTest, ShippedDaggerFallsLandsAndEndsUpInTheHerosHand) {
    bv::SceneObject* ground = bv::SceneObject::Create("Ground");
    ground->SetTag("Environment");
    ground->SetLayer(bv::ProjectSettings::NameToLayer("Environment"));
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<bv::BoxCollider>()->SetSize({20, 1, 20});
    bv::Template t = bv::Resources::LoadTemplate("PickupDagger");
    ASSERT_TRUE(t);
    bv::SceneObject* item = bv::Instantiate(t, Vector3(3, 2, 0), bv::Quaternion::identity());
    auto* pickup = item->GetComponent<WeaponPickup>();
    Frames(90);
    ASSERT_TRUE(pickup->isGrounded);
    EXPECT_NEAR(item->transform()->position().y, 0.0f, 0.05f) << "rests on the ground";
    EXPECT_TRUE(pickup->meshWeapon->activeSelf());

    bv::SceneObject* hero = Hero({3, 0, 0.5f});
    auto* combat = hero->AddComponent<PlayerCombat>();
    Frames(1);
    item->SendMessage("OnPickup", hero);
    ASSERT_TRUE(combat->GetCurrentWeapon());
    EXPECT_EQ(combat->GetCurrentWeapon()->weaponName, "Dagger");
    bv::SceneObject* hand = combat->GetCurrentWeapon()->HandModel();
    ASSERT_TRUE(hand);
    // The weapon must hang below the hero in the hierarchy to move along with him, and the next
    // check makes sure that there is a mesh to see.
    EXPECT_TRUE(hand->transform()->IsChildOf(hero->transform()));
    EXPECT_FALSE(hand->GetComponentsInChildren<bv::MeshRenderer>().empty());
    Frames(1);
    EXPECT_EQ(Alive("PickupDagger"), 0);
}

// The result is the smaller of current + 25 and the maximum: 90 would become 115 and stops at 100,
// and 0 of 10 stops at 10. A pack met at full health is spent all the same.
TEST_F(PickupTest, HealthPackHealsTwentyFiveWithinTheMaximumOnce) {
    struct Case {
        int current, max, want;
    } cases[] = {{50, 100, 75}, {90, 100, 100}, {100, 100, 100}, {0, 10, 10}};
    for (const Case& c : cases) {
        bv::SceneObject* hero = Hero({0, 0, 0});
        auto* health = hero->AddComponent<HealthSystem>();
        bv::SceneObject* pack = bv::SceneObject::Create("Pack");
        pack->AddComponent<HealthPickup>();
        health->MaxHp = c.max;
        health->CurrentHp = c.current;
        Frames(2);
        EXPECT_EQ(health->CurrentHp, c.want) << c.current << "/" << c.max;
        EXPECT_EQ(Alive("Pack"), 0) << "used up even at full health";
        // The hero has to be gone, which takes a frame, before the next case puts another hero and
        // pack on the same spot.
        bv::Destroy(hero);
        Frames(1);
    }

    // Two heroes in reach in the same frame: one pack heals one of them.
    auto* a = Hero({0.2f, 0, 0})->AddComponent<HealthSystem>();
    auto* b = Hero({-0.2f, 0, 0})->AddComponent<HealthSystem>();
    bv::SceneObject::Create("Pack")->AddComponent<HealthPickup>();
    a->MaxHp = b->MaxHp = 100;
    a->CurrentHp = b->CurrentHp = 10;
    Frames(2);
    // Either hero may be the one healed, so the sum is compared: 10 + 10 + 25. If both were healed
    // it would be 70.
    EXPECT_EQ(a->CurrentHp + b->CurrentHp, 45);
}

// A missing HealthSystem is logged with the hero's name, and the pack is used up anyway, so it
// does not log again in later frames.
TEST_F(PickupTest, HealthPackOnAHeroWithoutHealthLogsAndIsUsed) {
    bv::LogCapture log;
    Hero({0, 0, 0});
    bv::SceneObject::Create("Pack")->AddComponent<HealthPickup>();
    Frames(2);
    EXPECT_TRUE(log.Contains("no health system found on GameObject 'Hero'."));
    EXPECT_EQ(Alive("Pack"), 0);
}

// Follows one coin from lying still, through its flight, to the payment. It lies half a unit from
// the hero from the start, so the waiting time is what holds it back.
TEST_F(PickupTest, CoinRestsThenFliesToTheHeroAndPaysOnce) {
    bv::SceneObject* hero = Hero({0, 0, 0});
    auto* ui = bv::SceneObject::Create("UI")->AddComponent<CoinCounter>();
    bv::SceneObject* glint = bv::SceneObject::Create("Glint");
    glint->SetActive(false);
    bv::SceneObject* coin = bv::SceneObject::Create("Coin");
    coin->transform()->SetPosition({0.5f, 0, 0});
    auto* orange = coin->AddComponent<OrangePickup>();
    orange->UI = ui;
    orange->pickupEffect = glint;
    EXPECT_GE(orange->timeEat, 1.0f);
    EXPECT_LE(orange->timeEat, 3.0f);
    // Copied before any frame runs, so the comparison below holds whatever becomes of timeEat.
    const float rest = orange->timeEat;

    // 59 frames are about 0.98 seconds, just short of the shortest rest of 1 second.
    Frames(59);  // under a second: never collectable yet
    EXPECT_EQ(bv::Tween::ActiveCount(), 0);
    int flightsSeen = 0;
    int frames = 59;
    // Stops after five seconds, so a coin that never arrives fails the check below instead of
    // hanging the test.
    while (coin->activeSelf() && frames < 60 * 5) {
        Frames(1);
        ++frames;
        // Keeps the highest number of flights alive at once, since they come and go between
        // frames.
        flightsSeen = std::max(flightsSeen, bv::Tween::ActiveCount());
    }
    ASSERT_FALSE(coin->activeSelf());
    EXPECT_GE(frames / 60.0f, rest) << "not before its rest is over";
    EXPECT_GT(flightsSeen, 1) << "a flight starts every frame in reach";
    EXPECT_EQ(ui->coins, 1);
    EXPECT_TRUE(orange->isOnAdd);
    EXPECT_TRUE(glint->activeSelf());
    EXPECT_NEAR(glint->transform()->position().y, 1.0f, 1e-3f) << "where the coin landed, above the hero";
    // Half a second more gives the flights that were still under way a chance to pay again, which
    // they must not do.
    Frames(30);
    EXPECT_EQ(ui->coins, 1) << "later flights pay nothing";
    EXPECT_EQ(bv::Tween::ActiveCount(), 0) << "a hidden coin stops flying";
    (void)hero;
}

// AddOrange is called directly, with no flight and no UI set. The missing UI is logged, and the
// coin must still hide, or it would lie there and be collected again.
TEST_F(PickupTest, CoinWithoutAUiFindsNothingAndStillHides) {
    bv::LogCapture log;
    Hero({0, 0, 0});
    bv::SceneObject* coin = bv::SceneObject::Create("Coin");
    coin->AddComponent<OrangePickup>()->timeEat = 0;
    coin->GetComponent<OrangePickup>()->AddOrange(nullptr);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_TRUE(log.Contains("no UI manager"));
}

TEST_F(PickupTest, CoinSpinsNinetyDegreesPerSecond) {
    bv::SceneObject* coin = bv::SceneObject::Create("Coin");
    coin->AddComponent<CoinsRotate>();
    Frames(30);
    // 30 frames are half a second, which at 90 degrees per second makes 45.
    EXPECT_NEAR(coin->transform()->localEulerAngles().y, 45.0f, 1e-2f);
}

}  // namespace
