// The wave controller on a small level built in code: waves start behind their walls, reinforcements and
// bosses come in from off screen as the first line falls, a beaten arena's wall turns into a trigger that
// starts the next wave, and the last wave completes the level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EnemyWorld.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "game/OrangePickup.h"
#include "game/WeaponPickup.h"
#include "world/AreaColliderTrigger.h"
#include "world/CameraFollow.h"
#include "world/EnemyWaveSystem.h"
#include "world/HandPointer.h"

namespace {

using Brawlvane::AreaColliderTrigger;
using Brawlvane::EnemyAI;
using Brawlvane::EnemyManager;
using Brawlvane::EnemyWave;
using Brawlvane::EnemyWaveSystem;
using bv::SceneObject;
using bv::Vector3;

// Plays a small level through the wave controller and checks what it shows, hides, moves and
// announces. A test fills holders with enemies, ties them to walls in EnemyWave records and passes
// these to Controller, which needs the holders complete because the controller builds its lists
// from their children on creation. The first frame starts wave 0; after that, kills and the hero's
// position drive the level forward. The hero, camera and rig are shared by the tests, and the two
// static events are cleared before and after each one.
class EnemyWaveTest : public bvtest::EnemyWorld {
protected:
    void SetUp() override {
        // The base comes first: Ground and Player below look up layers in the project settings
        // that it prepares.
        EnemyWorld::SetUp();
        EnemyWaveSystem::onWaveStart.Clear();
        EnemyWaveSystem::onLevelComplete.Clear();
        // A fixed seed makes the random sides and distances repeat from run to run, though the
        // tests assert only ranges.
        bv::Random::InitState(7);
        Ground(-80.0f, 30.0f);
        hero = Player({0, 0, 0});
        // Moved by hand; the body lets the walls see it as a trigger contact.
        auto* body = hero->gameObject()->AddComponent<bv::Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<bv::Camera>();
        camera = cam->transform();
        rig = SceneObject::Create("Rig")->AddComponent<Brawlvane::CameraFollow>();
    }
    void TearDown() override {
        // The handlers capture locals of the test body by reference, and those are gone by now.
        // Clearing comes first so that nothing raised while the world is taken down can reach
        // them.
        EnemyWaveSystem::onWaveStart.Clear();
        EnemyWaveSystem::onLevelComplete.Clear();
        EnemyWorld::TearDown();
    }

    /// A holder with n passive enemies at x0, x0 - 1.5, …
    bv::Transform* Holder(const std::string& name, int n, float x0, int hp = 20) {
        SceneObject* h = SceneObject::Create(name);
        for (int i = 0; i < n; ++i) {
            EnemyAI* e = Enemy(
                {x0 - 1.5f * static_cast<float>(i), 0, 0}, [](EnemyAI& ai) { ai.ActiveAIStates.clear(); },
                hp);
            e->gameObject()->SetName(name + std::to_string(i));
            // Parented in creation order with the world position kept, so Children(holder)[0] is
            // the enemy at x0 and higher indices stand further toward negative x.
            e->transform()->SetParent(h->transform(), true);
        }
        return h->transform();
    }
    /// An arena wall across the level at x, inactive until its wave.
    bv::BoxCollider* Wall(float x) {
        // Centred at 1.5 with a height of 3, the wall stands on the ground; at -12 it covers x
        // from -12.25 to -11.75.
        bv::BoxCollider* wall = Block("AreaWall", "Wall", {x, 1.5f, 0}, {0.5f, 3, 8});
        wall->gameObject()->SetActive(false);
        return wall;
    }
    EnemyWaveSystem* Controller(std::vector<EnemyWave> waves) {
        // Inside the batch the component does not wake until EndBatch, so it finds its waves
        // already assigned. Added without the batch it would wake with an empty list, hide nothing
        // and count nobody. On return the lists are filled and the enemies hidden.
        engine->BeginBatch();
        auto* c = SceneObject::Create("EnemyWaveSystem")->AddComponent<EnemyWaveSystem>();
        c->EnemyWaves = std::move(waves);
        engine->EndBatch();
        return c;
    }
    static EnemyWave Wave(bv::Transform* first, bv::BoxCollider* wall = nullptr,
                          bv::Transform* spawn = nullptr, bv::Transform* bosses = nullptr) {
        EnemyWave w;
        w.EnemyListHolder = first;
        w.EnemySpawnListHolder = spawn;
        w.BossListHolder = bosses;
        w.AreaCollider = wall;
        return w;
    }
    // A copy of the child list, inactive children included, so a caller can kill or move enemies
    // while going through it.
    static std::vector<SceneObject*> Children(bv::Transform* holder) {
        std::vector<SceneObject*> out;
        for (bv::Transform* t : holder->children()) out.push_back(t->gameObject());
        return out;
    }
    static int ActiveCount(bv::Transform* holder) {
        int n = 0;
        // Reads each enemy's own flag, because the controller hides enemies one by one and not
        // through the holder.
        for (SceneObject* o : Children(holder))
            if (o->activeSelf()) ++n;
        return n;
    }
    // Goes straight to the death, whatever hit points are left, so it also fells a boss with 100.
    // The controller reacts inside the call, which is why many checks follow without a frame.
    static void Kill(SceneObject* enemy) { enemy->GetComponent<EnemyAI>()->Death(); }
    float OffsetFromCamera(SceneObject* o) const {
        return o->transform()->position().x - camera->position().x;
    }

    bvtest::BlowTaker* hero = nullptr;
    bv::Transform* camera = nullptr;
    Brawlvane::CameraFollow* rig = nullptr;
};

TEST_F(EnemyWaveTest, CreationHidesEveryWaveAndTheFirstFrameSendsInTheFirstLineBehindItsWall) {
    bv::Transform* a = Holder("A", 2, -5);
    bv::Transform* aSpawn = Holder("ASpawn", 1, -8);
    bv::Transform* b = Holder("B", 2, -25);
    bv::BoxCollider* wallA = Wall(-12);
    bv::BoxCollider* wallB = Wall(-32);
    std::vector<int> started;
    // Registered before the controller exists, since wave 0 is announced during the first frame.
    EnemyWaveSystem::onWaveStart.Add(this, [&](int w) { started.push_back(w); });

    EnemyWaveSystem* waves = Controller({Wave(a, wallA, aSpawn), Wave(b, wallB)});
    // Two in A, one reinforcement and two in B: the total covers all waves and lists, not just the
    // wave about to start.
    EXPECT_EQ(waves->StartAllEnemyCount, 5.0f);
    EXPECT_EQ(waves->CurrentAllEnemyCount, 5.0f);
    EXPECT_EQ(waves->EnemyWaves[0].EnemyList.size(), 2u);
    EXPECT_EQ(waves->EnemyWaves[0].EnemySpawnList.size(), 1u);
    EXPECT_EQ(ActiveCount(a) + ActiveCount(aSpawn) + ActiveCount(b), 0);

    Frames(1);
    EXPECT_EQ(ActiveCount(a), 2);
    EXPECT_EQ(ActiveCount(aSpawn) + ActiveCount(b), 0);
    EXPECT_TRUE(wallA->gameObject()->activeSelf());
    // Active but solid: the wall bars the way until its wave is beaten.
    EXPECT_FALSE(wallA->isTrigger());
    EXPECT_FALSE(wallB->gameObject()->activeSelf());
    EXPECT_EQ(rig->CurrentAreaCollider.get(), wallA);
    EXPECT_EQ(started, (std::vector<int>{0}));
    EXPECT_EQ(EnemyManager::enemyList.size(), 0u) << "the first line registers on its own first frame";
    Frames(1);
    // Only the two active enemies of A have started; the hidden ones stay out of the registry and
    // take no attacker's place.
    EXPECT_EQ(EnemyManager::enemyList.size(), 2u);
}

TEST_F(EnemyWaveTest, ReinforcementsOnePerKillAtMostFourAliveThenBossesFromFurtherOut) {
    bv::Transform* first = Holder("First", 1, -5);
    bv::Transform* spawn = Holder("Spawn", 6, -6);
    bv::Transform* bosses = Holder("Boss", 2, -7, 100);
    EnemyWaveSystem* waves = Controller({Wave(first, nullptr, spawn, bosses)});
    Frames(2);
    EnemyWave& wave = waves->EnemyWaves[0];
    const float camX = camera->position().x;

    Kill(Children(first)[0]);
    // One of the six reinforcements is out now and five wait.
    ASSERT_EQ(wave.EnemySpawnedList.size(), 1u) << "the kill that empties the first line sends one";
    Frames(1);
    // Kills of enemies outside the wave count for the level and, with the first line gone, each sends
    // one more reinforcement until four are out.
    std::vector<SceneObject*> outsiders;
    for (int k = 0; k < 5; ++k) {
        EnemyAI* stray = Enemy({20, 0, 0}, [](EnemyAI& ai) { ai.ActiveAIStates.clear(); });
        outsiders.push_back(stray->gameObject());
    }
    // The strays need a frame to start before they are killed.
    Frames(1);
    const float before = waves->CurrentAllEnemyCount;
    // The first three of these five kills bring the number out from one to four; the last two send
    // nobody, so 6 - 4 = 2 still wait.
    for (SceneObject* o : outsiders) Kill(o);
    EXPECT_EQ(waves->CurrentAllEnemyCount, before - 5.0f) << "kills outside every list still count";
    EXPECT_EQ(wave.EnemySpawnedList.size(), 4u) << "never more than four reinforcements alive";
    EXPECT_EQ(wave.EnemySpawnList.size(), 2u);

    for (const auto& r : wave.EnemySpawnedList) {
        SceneObject* o = r.get();
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeSelf());
        // The raised sight lets an enemy that arrives 7 to 10 away from the camera notice the
        // hero.
        EXPECT_EQ(o->GetComponent<EnemyAI>()->sightDistance, 50.0f);
        const float d = std::abs(o->transform()->position().x - camX);
        EXPECT_GE(d, 7.0f);
        EXPECT_LE(d, 10.0f);
        EXPECT_NEAR(o->transform()->position().z, 0.0f, 0.01f) << "depth stays";
    }
    for (SceneObject* b : Children(bosses)) EXPECT_FALSE(b->activeSelf());

    // Beat every reinforcement; the bosses come once none waits and none is alive.
    while (!wave.IsEnemySpawnListEmpty()) {
        // Without this check a list that ran dry while others still waited would fail on front()
        // instead of ending the test.
        ASSERT_FALSE(wave.EnemySpawnedList.empty());
        // The killed one leaves the list inside the call and a waiting one takes its place, so the
        // front is a living enemy on the next pass.
        Kill(wave.EnemySpawnedList.front().get());
        Frames(1);
    }
    int left = 0, right = 0;
    for (SceneObject* b : Children(bosses)) {
        EXPECT_TRUE(b->activeSelf());
        const float d = OffsetFromCamera(b);
        // The bosses' band of 10 to 15 begins where that of the reinforcements, 7 to 10, ends.
        EXPECT_GE(std::abs(d), 10.0f);
        EXPECT_LE(std::abs(d), 15.0f);
        (d > 0 ? left : right) += 1;
    }
    // The side is random, so only the sum is fixed.
    EXPECT_EQ(left + right, 2);
    // Both bosses are alive, and the wave is not complete before they fall.
    EXPECT_FALSE(wave.waveComplete());
}

TEST_F(EnemyWaveTest, ABeatenWallBecomesATriggerThatStartsTheNextWaveOnceAndOnlyForThePlayer) {
    bv::Transform* a = Holder("A", 1, -5);
    bv::Transform* b = Holder("B", 1, -20);
    bv::BoxCollider* wallA = Wall(-12);
    bv::BoxCollider* wallB = Wall(-32);
    auto* hint = SceneObject::Create("HandPointer")->AddComponent<Brawlvane::HandPointer>();
    EnemyWaveSystem* waves = Controller({Wave(a, wallA), Wave(b, wallB)});
    Frames(2);
    EXPECT_FALSE(hint->HandActive) << "the first wave starts at once";
    std::vector<int> started;
    // Added after wave 0 has started, so the list records later starts only.
    EnemyWaveSystem::onWaveStart.Add(this, [&](int w) { started.push_back(w); });
    // This reference turns empty when the wall is destroyed, which lets the checks below ask for
    // it without touching a dead object.
    bv::Ref<bv::SceneObject> wallObject = wallA->gameObject();

    Kill(Children(a)[0]);
    // The index moves on with the last kill, not with the start of the next wave: it is 1 while B
    // is still hidden and no start has been announced.
    EXPECT_EQ(waves->currentWave, 1);
    EXPECT_TRUE(wallA->isTrigger());
    bv::Ref<AreaColliderTrigger> trigger = wallA->GetComponent<AreaColliderTrigger>();
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->EnemyWaveSystem.get(), waves);
    // The next wall is up and handed to the camera rig before the hero has passed the old one, so
    // the area ahead is already bounded.
    EXPECT_TRUE(wallB->gameObject()->activeSelf());
    EXPECT_EQ(rig->CurrentAreaCollider.get(), wallB);
    EXPECT_FALSE(Children(b)[0]->activeSelf()) << "the next wave waits for the hero";
    EXPECT_TRUE(hint->HandActive) << "the hint tells the hero to move on";

    // An enemy walking through the open wall starts nothing.
    EnemyAI* passer = Enemy({-12, 0, 0}, [](EnemyAI& ai) { ai.ActiveAIStates.clear(); });
    // Contacts are reported by the physics steps, so both the enemy and the hero need some after
    // being placed inside the wall.
    Steps(3);
    EXPECT_TRUE(started.empty());
    // Cleared away so that the contact checked next can come only from the hero.
    bv::Destroy(passer->gameObject());

    hero->transform()->SetPosition({-12, 0, 0});
    Steps(3);
    EXPECT_EQ(started, (std::vector<int>{1}));
    EXPECT_TRUE(Children(b)[0]->activeSelf());
    EXPECT_FALSE(hint->HandActive);
    // The destruction takes effect with the frame, not inside the contact.
    Frames(1);
    EXPECT_FALSE(wallObject) << "the wall is gone";
    EXPECT_FALSE(trigger);

    // Walking back and forth where the wall was starts nothing more.
    hero->transform()->SetPosition({-5, 0, 0});
    Steps(3);
    hero->transform()->SetPosition({-12, 0, 0});
    Steps(3);
    EXPECT_EQ(started, (std::vector<int>{1}));
}

TEST_F(EnemyWaveTest, TheLastWaveCompletesTheLevelOnceAndRemovesTheHero) {
    bv::Transform* a = Holder("A", 2, -5);
    EnemyWaveSystem* waves = Controller({Wave(a)});
    waves->loadNewLevel = true;  // with no scene named, nothing is loaded
    int completions = 0;
    EnemyWaveSystem::onLevelComplete.Add(this, [&] { ++completions; });
    // Has to exist before the last kill, which writes the message.
    bv::LogCapture log;
    Frames(2);

    Kill(Children(a)[0]);
    EXPECT_EQ(completions, 0);
    Kill(Children(a)[1]);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(waves->levelCompleted());
    // One past the last index: with a single wave, 1 means that none is left.
    EXPECT_EQ(waves->currentWave, 1);
    EXPECT_TRUE(log.Contains("Level complete"));
    EXPECT_EQ(waves->CurrentAllEnemyCount, 0.0f);

    // A late death (an enemy outside the waves) is ignored once every wave is done.
    EnemyAI* late = Enemy({10, 0, 0});
    Frames(1);
    Kill(late->gameObject());
    // If this death were counted, the total would drop to -1.
    EXPECT_EQ(waves->CurrentAllEnemyCount, 0.0f);

    // The frame above and these 54 make 55 since the last kill, just short of a second; the 12
    // that follow bring it to 67, just past it.
    Seconds(0.9f);
    EXPECT_NE(SceneObject::FindWithTag("Player"), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), nullptr) << "the hero leaves a second after the last kill";
    EXPECT_EQ(completions, 1);
}

TEST_F(EnemyWaveTest, WavesComeFromSceneDataWithTheirWallsAndHolders) {
    // Several waves, each with references into the file: every one must land on its own wave.
    const bv::Json objects = bv::Json::parse(R"([
      { "name": "W1", "id": "w1", "active": false, "components": [ { "type": "BoxCollider" } ] },
      { "name": "W2", "id": "w2", "active": false, "components": [ { "type": "BoxCollider" } ] },
      { "name": "F1", "id": "f1", "children": [ { "name": "E1" }, { "name": "E2" } ] },
      { "name": "F2", "id": "f2", "children": [ { "name": "E3" } ] },
      { "name": "S2", "id": "s2", "children": [ { "name": "R1" }, { "name": "R2" } ] },
      { "name": "Waves", "components": [ { "type": "EnemyWaveSystem", "MaxAttackers": 2, "EnemyWaves": [
          { "WaveName": "One", "AreaCollider": "w1", "EnemyListHolder": "f1" },
          { "WaveName": "Two", "AreaCollider": "w2", "EnemyListHolder": "f2", "EnemySpawnListHolder": "s2",
            "spawnMaxCount": 3 } ] } ] }
    ])");
    std::string error;
    // The walls are inactive in the data and must still be resolved by their ids.
    ASSERT_TRUE(bv::SceneLoader::LoadObjects(objects, engine->activeScene(), "waves.json", error)) << error;
    auto* waves = SceneObject::FindObjectOfType<EnemyWaveSystem>();
    ASSERT_NE(waves, nullptr);
    ASSERT_EQ(waves->EnemyWaves.size(), 2u);
    const EnemyWave& one = waves->EnemyWaves[0];
    const EnemyWave& two = waves->EnemyWaves[1];
    EXPECT_EQ(one.WaveName, "One");
    ASSERT_TRUE(one.AreaCollider);
    EXPECT_EQ(one.AreaCollider->gameObject()->name(), "W1");
    ASSERT_TRUE(two.AreaCollider);
    EXPECT_EQ(two.AreaCollider->gameObject()->name(), "W2");
    // The children in the data have no components, so the lists come from the holders' children
    // alone, with no enemy AI needed.
    EXPECT_EQ(one.EnemyList.size(), 2u);
    EXPECT_EQ(two.EnemyList.size(), 1u);
    EXPECT_EQ(two.EnemySpawnList.size(), 2u);
    EXPECT_EQ(two.spawnMaxCount, 3);
    EXPECT_EQ(waves->GetMaxAttackers(), 2);
    EXPECT_FALSE(SceneObject::Find("E1")) << "wave enemies wait hidden";
}

TEST_F(EnemyWaveTest, ADeadEnemyDropsItsItemWithTheDurabilityOverrideAndItsCoins) {
    bv::Transform* a = Holder("A", 2, -5);
    EnemyAI* looter = Children(a)[0]->GetComponent<EnemyAI>();
    // The prototype lives in its own scene, so the search for a WeaponPickup after the kill is
    // meant to find the dropped copy, not this one.
    SceneObject* proto = SceneObject::Create("Club", &engine->prototypeScene());
    proto->AddComponent<bv::Rigidbody>();
    proto->AddComponent<Brawlvane::WeaponPickup>()->weapon->durability = 1.0f;
    looter->spawnItem = bv::Template(proto, "Club");
    looter->owerWriteTimeToUse = 5;
    SceneObject* held = SceneObject::Create("HeldKnife");
    held->transform()->SetParent(looter->transform(), false);
    looter->holdedWeapon = held;
    // Coins made by hand, as the enemy makes them from the coin template.
    std::vector<SceneObject*> coins;
    for (int i = 0; i < 2; ++i) {
        SceneObject* coin = SceneObject::Create("Coin");
        coin->AddComponent<bv::Rigidbody>()->SetUseGravity(false);
        auto* pickup = coin->AddComponent<Brawlvane::OrangePickup>();
        SceneObject* sparkle = SceneObject::Create("Sparkle");
        sparkle->transform()->SetParent(coin->transform(), false);
        pickup->pickupEffect = sparkle;
        // Hidden until the death hands the coin out.
        coin->SetActive(false);
        looter->oranges.emplace_back(coin);
        coins.push_back(coin);
    }
    // The Enemy helper sets -1; with 2 the count matches the coins added above.
    looter->orangeCount = 2;
    Controller({Wave(a)});
    Frames(2);

    // Taken before the kill, as the place where the item and the coins have to appear.
    const Vector3 at = looter->transform()->position();
    Kill(looter->gameObject());
    EXPECT_FALSE(held->activeSelf()) << "the carried weapon is hidden";
    auto* dropped = SceneObject::FindObjectOfType<Brawlvane::WeaponPickup>();
    ASSERT_NE(dropped, nullptr);
    SceneObject* drop = dropped->gameObject();
    // The copy gets the override of 5 while the prototype stays at 1, so the two must not share
    // one weapon object.
    EXPECT_EQ(drop->GetComponent<Brawlvane::WeaponPickup>()->weapon->durability, 5.0f);
    EXPECT_EQ(proto->GetComponent<Brawlvane::WeaponPickup>()->weapon->durability, 1.0f)
        << "the template keeps its own";
    const Vector3 v = drop->GetComponent<bv::Rigidbody>()->velocity();
    // Exact, because no step runs between the kill and this line and gravity has not yet slowed
    // the item. The sideways throw is random within 2.5.
    EXPECT_EQ(v.y, 8.0f);
    EXPECT_LE(std::abs(v.x), 2.5f);
    EXPECT_LE(std::abs(v.z), 2.5f);
    EXPECT_LT((drop->transform()->position() - at).magnitude(), 1e-4f);
    for (SceneObject* coin : coins) {
        EXPECT_TRUE(coin->activeSelf());
        EXPECT_LT((coin->transform()->position() - at).magnitude(), 1e-4f);
        const Vector3 cv = coin->GetComponent<bv::Rigidbody>()->velocity();
        EXPECT_EQ(cv.y, 6.0f);
        EXPECT_LE(std::abs(cv.x), 2.0f);
        // Detached, the effect can outlast a coin that is hidden or destroyed on pickup.
        EXPECT_EQ(coin->GetComponent<Brawlvane::OrangePickup>()->pickupEffect->transform()->parent(), nullptr)
            << "the effect no longer rides on the coin";
    }
}

TEST_F(EnemyWaveTest, TheHandPointerBlinksAfterItsDelayAndFinishesABlinkOnceDeactivated) {
    SceneObject* o = SceneObject::Create("Hand");
    auto* image = o->AddComponent<bv::Image>();
    image->color = bv::Color(1, 0.5f, 0.25f, 1);
    // The batch holds back the waking until the sprite is set; otherwise the pointer would have no
    // image to hide on creation.
    engine->BeginBatch();
    auto* hand = o->AddComponent<Brawlvane::HandPointer>();
    hand->sprite = image;
    hand->speed = 2.0f;  // half a second per blink
    // With a straight line from 0 to 1, alpha equals the position on the curve, so a value
    // strictly between the ends shows a blink in progress.
    hand->alphaCurve = bv::AnimationCurve::Linear(0, 0, 1, 1);
    engine->EndBatch();
    EXPECT_FALSE(image->enabled()) << "hidden on creation";

    hand->ActivateHandPointer();
    Seconds(0.9f);
    EXPECT_FALSE(image->enabled()) << "nothing before the delay";
    // Now 1.3 seconds after activation: the delay has passed and the half-second blink is part of
    // the way through.
    Seconds(0.4f);
    EXPECT_TRUE(image->enabled());
    EXPECT_GT(image->color.a, 0.2f);
    EXPECT_LT(image->color.a, 0.8f);
    EXPECT_EQ(image->color.g, 0.5f) << "the colour is kept, only the alpha changes";

    hand->DeActivateHandPointer();
    // Deactivating does not cut the blink off: t is still positive and runs out by itself.
    EXPECT_GT(hand->t, 0.0f);
    // As long as a whole blink, so whatever was left of this one is over.
    Seconds(0.5f);
    EXPECT_FALSE(image->enabled()) << "the running blink ends, and no new one starts";
    EXPECT_LE(hand->t, 0.0f);
    // Time for two more blinks, in which a restart would show.
    Seconds(1.0f);
    EXPECT_FALSE(image->enabled());
}

}  // namespace
