#pragma once
// A small level for the hero's movement: the game's layers, a ground box, walls on demand, the hero from its
// template, and a stand-in for the input manager that broadcasts once per frame in Update.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "EngineTest.h"
#include "combat/PlayerMovement.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/GlobalPlayerData.h"
#include "game/InputManager.h"
#include "game/UnitAnimator.h"
#include "game/UnitState.h"

namespace bvtest {

/// Broadcasts its movement vector every frame and queued actions once, like the input manager's poll.
class InputFeed : public bv::Behaviour {
public:
    bv::Vector2 dir;
    std::deque<Brawlvane::INPUTACTION> actions;
    void Update() override {
        Brawlvane::InputManager::onInputEvent.Invoke(dir);
        while (!actions.empty()) {
            Brawlvane::INPUTACTION a = actions.front();
            actions.pop_front();
            Brawlvane::InputManager::onCombatInputEvent.Invoke(a);
        }
    }
};

class MovementWorld : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bv::ProjectSettings::Reset();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        Brawlvane::GlobalPlayerData::speed = 2.0f;
        feed = bv::SceneObject::Create("Input")->AddComponent<InputFeed>();
    }

    /// A new engine and world for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    static bv::BoxCollider* Block(const std::string& name, const char* layer, const bv::Vector3& centre,
                                  const bv::Vector3& size) {
        bv::SceneObject* o = bv::SceneObject::Create(name);
        o->SetLayer(bv::ProjectSettings::NameToLayer(layer));
        o->transform()->SetPosition(centre);
        auto* box = o->AddComponent<bv::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    /// Top face at y = 0.
    static bv::BoxCollider* Ground() { return Block("Ground", "Environment", {0, -0.5f, 0}, {200, 1, 40}); }

    /// The hero from its template, standing at pos after its first frame.
    Brawlvane::PlayerMovement* Hero(const bv::Vector3& pos = {0, 0, 0}) {
        bv::Template t = bv::Resources::LoadTemplate("Hero");
        EXPECT_TRUE(t);
        if (!t) return nullptr;
        bv::SceneObject* hero = bv::Instantiate(t, pos, bv::Quaternion::identity());
        movement = hero->GetComponent<Brawlvane::PlayerMovement>();
        state = hero->GetComponent<Brawlvane::UnitState>();
        body = hero->GetComponent<bv::Rigidbody>();
        animator = hero->GetComponentInChildren<bv::Animator>();
        // Gameplay is checked on the parameters alone: no state machine consumes triggers or fires events.
        if (animator) animator->SetController(nullptr);
        engine->Frame();  // Start
        return movement;
    }

    void Hold(bv::Vector2 dir) { feed->dir = dir; }
    void Press(Brawlvane::INPUTACTION a) { feed->actions.push_back(a); }
    Brawlvane::UNITSTATE St() const { return state->currentState; }

    InputFeed* feed = nullptr;
    Brawlvane::PlayerMovement* movement = nullptr;
    Brawlvane::UnitState* state = nullptr;
    bv::Rigidbody* body = nullptr;
    bv::Animator* animator = nullptr;
};

}  // namespace bvtest
