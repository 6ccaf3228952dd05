#pragma once
// Small scenes for the physics tests: a fresh engine, default project settings, shape builders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ProjectSettings.h"

namespace bv::test {

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { ProjectSettings::Reset(); }
    ~PhysicsFixture() override { ProjectSettings::Reset(); }

    static SceneObject* Object(const std::string& name, const Vector3& pos, int layer = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetPosition(pos);
        o->SetLayer(layer);
        return o;
    }
    static BoxCollider* Box(const std::string& name, const Vector3& pos, const Vector3& size, int layer = 0) {
        BoxCollider* b = Object(name, pos, layer)->AddComponent<BoxCollider>();
        b->SetSize(size);
        return b;
    }
    static SphereCollider* Sphere(const std::string& name, const Vector3& pos, float radius, int layer = 0) {
        SphereCollider* s = Object(name, pos, layer)->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        return s;
    }
    /// The usual floor: top face at y = 0.
    static BoxCollider* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

    /// Frames until the engine has run at least n more physics steps.
    void Steps(int n) {
        const unsigned long target = engine.fixedStepCount() + static_cast<unsigned long>(n);
        while (engine.fixedStepCount() < target) engine.Frame();
    }

    Engine engine;
};

/// Writes every trigger and contact callback it hears to a shared log, as "Self event Other".
class EventLog : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    int stays = 0;
    std::vector<Collision> enters;  // their contacts are kept copies, readable after the step

    void OnTriggerEnter(Collider* c) override { Write("trigger enter", c); }
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider* c) override { Write("trigger exit", c); }
    void OnCollisionEnter(const Collision& c) override {
        // The world's contact list is reused by the next step; a moved vector keeps its storage.
        points_.emplace_back(c.contacts.begin(), c.contacts.end());
        enters.push_back(c);
        enters.back().contacts = points_.back();
        Write("collision enter", c.collider);
    }
    void OnCollisionExit(const Collision& c) override { Write("collision exit", c.collider); }

private:
    std::vector<std::vector<ContactPoint>> points_;
    void Write(const char* what, Collider* other) {
        log->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
    }
};

/// Sets a fixed velocity on its body in every FixedUpdate.
class Mover : public Behaviour {
public:
    Vector3 velocity;
    void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

}  // namespace bv::test
