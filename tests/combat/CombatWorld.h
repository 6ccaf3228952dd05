#pragma once
// A small fight for the hero: the movement world's ground and input feed, the hero from its template with
// attack records set in code, practice dummies on the enemy layer, and helpers for blows and animation
// events (sent to the model as the clips would).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayerMovementWorld.h"
#include "combat/PlayerCombat.h"
#include "combat/TrainingDummy.h"
#include "engine/base/Time.h"
#include "game/HealthSystem.h"
#include "game/InputManager.h"
#include "game/ManaSystem.h"
#include "world/EnemyManager.h"

namespace bvtest {

class CombatWorld : public MovementWorld {
protected:
    using Attack = std::shared_ptr<Brawlvane::DamageObject>;

    void SetUp() override {
        MovementWorld::SetUp();
        bv::Time::fixedDeltaTime = bv::ProjectSettings::fixedTimestep;
        dummies.clear();
    }

    /// A step of a chain: the standard box in front of the hero at chest height.
    static Attack Step(const std::string& trigger, float duration = 0.3f, float comboResetTime = 0.3f) {
        auto d = std::make_shared<Brawlvane::DamageObject>();
        d->animTrigger = trigger;
        d->damage = 2;
        d->duration = duration;
        d->comboResetTime = comboResetTime;
        d->CollSize = 0.8f;
        d->collDistance = 0.7f;
        d->collHeight = 1.2f;
        return d;
    }

    /// The hero on the ground at x = 0 facing Right (world -X), with three punch steps, two kick steps and
    /// an air, power and ground attack of its own; a guard reader when asked.
    Brawlvane::PlayerCombat* Fighter(bool withInputManager = false, const bv::Vector3& pos = {0, 0, 0}) {
        if (withInputManager)
            bv::SceneObject::Create("InputManager")->AddComponent<Brawlvane::InputManager>();
        if (!Hero(pos)) return nullptr;
        hero = movement->gameObject();
        combat = hero->GetComponent<Brawlvane::PlayerCombat>();
        health = hero->GetComponent<Brawlvane::HealthSystem>();
        mana = hero->GetComponent<Brawlvane::ManaSystem>();
        model = hero->transform()->Find("Model")->gameObject();
        combat->PunchCombo = {Step("P0"), Step("P1"), Step("P2")};
        combat->KickCombo = {Step("K0"), Step("K1")};
        combat->JumpKickData = Step("JumpKick", 0.5f, 0.0f);
        combat->PowerData = Step("Power", 0.6f, 0.0f);
        combat->GroundPunchData = Step("GroundPunch", 0.5f, 0.0f);
        combat->GroundKickData = Step("GroundKick", 0.5f, 0.0f);
        health->MaxHp = health->CurrentHp = 100;
        Steps(2);         // grounded, and the animator says so
        engine->Run(15);  // clear of the start-up blow threshold
        return combat;
    }

    /// A practice target centred at x on the enemy layer (a box 0.5 wide, 1.8 tall).
    Brawlvane::TrainingDummy* Dummy(float x, float z = 0.0f) {
        bv::SceneObject* o = bv::SceneObject::Create("Dummy" + std::to_string(dummies.size()));
        o->SetLayer(bv::ProjectSettings::NameToLayer("Enemy"));
        o->transform()->SetPosition({x, 0, z});
        auto* box = o->AddComponent<bv::BoxCollider>();
        box->SetCenter({0, 0.9f, 0});
        box->SetSize({0.5f, 1.8f, 0.5f});
        auto* dummy = o->AddComponent<Brawlvane::TrainingDummy>();
        dummies.push_back(dummy);
        return dummy;
    }

    /// An animation event as the hero's clip would send it.
    void Event(const char* name) { model->SendMessage(name); }

    /// A blow from something standing at x; its inflictor object is kept for later blows.
    Attack Blow(float fromX, int damage = 5) {
        bv::SceneObject* attacker = bv::SceneObject::Create("Attacker");
        attacker->transform()->SetPosition({fromX, 0, 0});
        auto d = std::make_shared<Brawlvane::DamageObject>();
        d->damage = damage;
        d->inflictor = attacker;
        return d;
    }

    /// Runs frames for about that many seconds of game time.
    void Wait(float seconds) { engine->Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

    bv::SceneObject* hero = nullptr;
    bv::SceneObject* model = nullptr;
    Brawlvane::PlayerCombat* combat = nullptr;
    Brawlvane::HealthSystem* health = nullptr;
    Brawlvane::ManaSystem* mana = nullptr;
    std::vector<Brawlvane::TrainingDummy*> dummies;
};

}  // namespace bvtest
