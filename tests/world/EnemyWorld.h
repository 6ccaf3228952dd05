#pragma once
// A small fight on the shipped layers: a ground box, a stand-in hero that records the blows it takes, and
// enemies built in code (body, capsule, health, the AI, a model child with the animator bridge).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "game/HealthSystem.h"
#include "game/UnitAnimator.h"
#include "game/UnitModel.h"
#include "world/EnemyAI.h"
#include "world/EnemyManager.h"

namespace bvtest {

/// The hero's part in these tests: something tagged "Player" that takes blows.
class BlowTaker : public bv::Behaviour, public Brawlvane::IDamagable<Brawlvane::DamageObject> {
public:
    std::vector<std::shared_ptr<Brawlvane::DamageObject>> blows;
    void Hit(const std::shared_ptr<Brawlvane::DamageObject>& d) override { blows.push_back(d); }
};

/// Answers the attacker limit the way the level's wave controller does.
class AttackLimit : public bv::Behaviour, public Brawlvane::IEnemyAttackLimit {
public:
    int limit = 3;
    int GetMaxAttackers() const override { return limit; }
};

class EnemyWorld : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bv::ProjectSettings::Reset();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        bv::Time::fixedDeltaTime = bv::ProjectSettings::fixedTimestep;
    }

    static int Layer(const char* name) { return bv::ProjectSettings::NameToLayer(name); }

    static bv::BoxCollider* Block(const std::string& name, const char* layer, const bv::Vector3& centre,
                                  const bv::Vector3& size) {
        bv::SceneObject* o = bv::SceneObject::Create(name);
        o->SetLayer(Layer(layer));
        o->transform()->SetPosition(centre);
        auto* box = o->AddComponent<bv::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    /// Top face at y = 0, spanning x in [x0, x1].
    static bv::BoxCollider* Ground(float x0 = -50.0f, float x1 = 50.0f) {
        return Block("Ground", "Environment", {(x0 + x1) * 0.5f, -0.5f, 0}, {x1 - x0, 1, 40});
    }

    /// The stand-in hero: a static capsule on the "Player" layer.
    BlowTaker* Player(const bv::Vector3& pos) {
        bv::SceneObject* o = bv::SceneObject::Create("Hero");
        o->SetTag("Player");
        o->SetLayer(Layer("Player"));
        o->transform()->SetPosition(pos);
        auto* c = o->AddComponent<bv::CapsuleCollider>();
        c->SetCenter({0, 0.9f, 0});
        c->SetRadius(0.3f);
        c->SetHeight(1.8f);
        player = o->AddComponent<BlowTaker>();
        return player;
    }

    /// An enemy standing at pos; `setup` runs before the components wake, like scene data.
    template <typename F>
    Brawlvane::EnemyAI* Enemy(const bv::Vector3& pos, F&& setup, int hp = 20) {
        engine->BeginBatch();
        bv::SceneObject* o = bv::SceneObject::Create("Enemy");
        o->SetTag("Enemy");
        o->SetLayer(Layer("Enemy"));
        o->transform()->SetPosition(pos);
        auto* body = o->AddComponent<bv::Rigidbody>();
        body->SetFreezeRotation(true);
        auto* c = o->AddComponent<bv::CapsuleCollider>();
        c->SetCenter({0, 0.9f, 0});
        c->SetRadius(0.3f);
        c->SetHeight(1.8f);
        c->SetFriction(0.0f);
        auto* health = o->AddComponent<Brawlvane::HealthSystem>();
        health->MaxHp = health->CurrentHp = hp;
        auto* ai = o->AddComponent<Brawlvane::EnemyAI>();
        ai->CollisionLayer = bv::LayerMask::GetMask("Environment", "Wall");
        ai->randomizeValues = false;
        ai->orangeCount = -1;
        ai->enableAI = true;
        ai->KnockdownTimeout = 0.5f;
        bv::SceneObject* model = bv::SceneObject::Create("Model");
        model->transform()->SetParent(o->transform(), false);
        model->AddComponent<bv::Animator>();
        model->AddComponent<Brawlvane::UnitAnimator>();
        setup(*ai);
        engine->EndBatch();
        return ai;
    }
    Brawlvane::EnemyAI* Enemy(const bv::Vector3& pos) {
        return Enemy(pos, [](Brawlvane::EnemyAI&) {});
    }

    static std::shared_ptr<Brawlvane::DamageObject> Attack(const std::string& trigger, int damage = 1,
                                                           float duration = 0.5f) {
        auto d = std::make_shared<Brawlvane::DamageObject>();
        d->animTrigger = trigger;
        d->damage = damage;
        d->duration = duration;
        d->CollSize = 1.0f;
        d->collDistance = 0.8f;
        d->collHeight = 1.0f;
        d->hitStop = -1;  // no freeze: the timings here read in plain frames
        return d;
    }
    /// A blow from the stand-in hero.
    std::shared_ptr<Brawlvane::DamageObject> Blow(int damage = 2) {
        auto d = Attack("", damage);
        d->inflictor = player ? player->gameObject() : nullptr;
        return d;
    }

    static bv::Animator* AnimatorOf(Brawlvane::EnemyAI* ai) {
        return ai->gameObject()->GetComponentInChildren<bv::Animator>();
    }
    /// Frames for that many seconds of game time.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    BlowTaker* player = nullptr;
};

}  // namespace bvtest
