// Projectiles: launched along the facing after a short wait, they pass the thrower's side and colliders
// that take no blows, strike the first target once when used up, and otherwise live out their TimeToLive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "game/Projectile.h"
#include "game/TimeToLive.h"

namespace {

using namespace Brawlvane;
using bv::Vector3;

// Stands in for anything that can take a blow. It keeps the shared pointer it was handed, so a
// test can check that the very record of the thrower arrived and not an equal copy.
class Target : public bv::Behaviour, public IDamagable<DamageObject> {
public:
    int hits = 0;
    std::shared_ptr<DamageObject> last;
    void Hit(const std::shared_ptr<DamageObject>& d) override {
        ++hits;
        last = d;
    }
};

class ProjectileTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bv::ProjectSettings::Reset();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
    }
    // The box is 0.4 wide around x, so one at -2.5 covers -2.7 to -2.3. With damageable false it
    // has a collider and a tag but no IDamagable, which a projectile must pass through.
    static bv::SceneObject* Box(const std::string& name, const char* tag, float x, bool damageable) {
        bv::SceneObject* o = bv::SceneObject::Create(name);
        o->SetTag(tag);
        o->transform()->SetPosition({x, 0, 0});
        o->AddComponent<bv::BoxCollider>()->SetSize({0.4f, 2, 2});
        if (damageable) o->AddComponent<Target>();
        return o;
    }
    // The object is named "Knife" whatever it stands for, so the bottle test also looks for
    // "Knife". Direction, side and damage are set after AddComponent but before a frame runs,
    // which the wait before launch allows.
    static Projectile* Throw(bool isPlayer, bool oneHit, float x = 0) {
        bv::SceneObject* o = bv::SceneObject::Create("Knife");
        o->transform()->SetPosition({x, 0, 0});
        // Nothing here would hold the projectile up, so gravity is turned off to keep it level
        // with the boxes.
        o->AddComponent<bv::Rigidbody>()->SetUseGravity(false);
        o->AddComponent<bv::SphereCollider>()->SetRadius(0.1f);
        auto* p = o->AddComponent<Projectile>();
        p->isPlayer = isPlayer;
        p->isOneDestroy = oneHit;
        p->direction = DIRECTION::Right;
        p->SetDamage(std::make_shared<DamageObject>());
        p->damage->damage = 3;
        return p;
    }
    static bool Alive(const std::string& name) { return bv::SceneObject::Find(name) != nullptr; }
};

TEST_F(ProjectileTest, HeroKnifePassesFriendsAndHitsTheFirstEnemyOnce) {
    auto* hero = Box("Hero", "Player", 0, true)->GetComponent<Target>();
    Box("Shield", "Enemy", -1.0f, false);  // an enemy's collider that takes no blows
    auto* first = Box("Thug1", "Enemy", -2.5f, true)->GetComponent<Target>();
    auto* second = Box("Thug2", "Enemy", -2.6f, true)->GetComponent<Target>();  // overlaps the first
    auto* far = Box("Thug3", "Enemy", -4.0f, true)->GetComponent<Target>();
    Projectile* knife = Throw(true, true);
    Frames(1);
    EXPECT_TRUE(knife->tagTarget.empty()) << "launched only after the thrower had its moment";
    Frames(2);
    EXPECT_EQ(knife->tagTarget, "Enemy");
    EXPECT_EQ(knife->transform()->localScale(), Vector3(-1, 1, 1)) << "mirrored facing screen-right";
    EXPECT_TRUE(knife->GetComponent<bv::SphereCollider>()->isTrigger());
    // This copy keeps the record alive after the knife is destroyed, so the pointer comparison at
    // the end stays valid.
    const std::shared_ptr<DamageObject> blow = knife->damage;
    const bv::Ref<Projectile> flying = knife;  // the knife is gone once it strikes
    Frames(10);
    ASSERT_TRUE(flying.get());
    EXPECT_LT(flying->transform()->position().x, 0.0f) << "screen-right is world -X";
    Frames(80);
    EXPECT_EQ(hero->hits, 0);
    // The two boxes cover -2.7 to -2.3 and -2.8 to -2.4, so the knife can touch both at nearly the
    // same time. The sum is checked because either may be the one struck.
    EXPECT_EQ(first->hits + second->hits, 1) << "used up on the first blow, even with two in reach";
    EXPECT_EQ(far->hits, 0);
    EXPECT_EQ((first->hits ? first : second)->last, blow) << "the thrower's record itself";
    EXPECT_FALSE(Alive("Knife"));
}

TEST_F(ProjectileTest, EnemyBottleHitsTheHeroAndLivesOutItsTime) {
    // The ally at -0.5 stands between the bottle at 0 and the hero at -1, so the bottle has to
    // cross its own side before it can hit.
    auto* hero = Box("Hero", "Player", -1.0f, true)->GetComponent<Target>();
    auto* ally = Box("Thug", "Enemy", -0.5f, true)->GetComponent<Target>();
    Projectile* bottle = Throw(false, false, 0);
    bottle->gameObject()->AddComponent<TimeToLive>()->LifeTime = 1.0f;
    Frames(40);
    EXPECT_EQ(bottle->tagTarget, "Player");
    EXPECT_EQ(hero->hits, 1);
    EXPECT_EQ(ally->hits, 0);
    EXPECT_TRUE(Alive("Knife")) << "not used up by a hit";
    // The one-second LifeTime has to end between frame 40, where the bottle still exists, and
    // frame 65, where it must be gone.
    Frames(25);
    EXPECT_FALSE(Alive("Knife")) << "TimeToLive removed it";
}

}  // namespace
