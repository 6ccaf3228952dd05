// Physics step cost: 50 capsule bodies on a ground box, with 50 box overlaps and 100 ray casts per step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ProjectSettings.h"

namespace {

using namespace bv;

constexpr int kBodies = 50;
constexpr float kStep = 0.02f;

struct Fight {
    Engine engine;
    std::vector<Rigidbody*> bodies;
    PhysicsWorld* world;

    Fight() {
        ProjectSettings::Reset();
        SceneObject* ground = SceneObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 20});
        for (int i = 0; i < kBodies; ++i) {
            SceneObject* o = SceneObject::Create("Unit");
            // Feet at the object's origin, like the game's units.
            o->transform()->SetPosition(
                {static_cast<float>(i % 25) * 2.0f - 25.0f, 0.0f, (i / 25) * 3.0f - 1.5f});
            auto* c = o->AddComponent<CapsuleCollider>();
            c->SetCenter({0, 1, 0});
            c->SetRadius(0.4f);
            c->SetHeight(2.0f);
            c->SetFriction(0.0f);
            auto* rb = o->AddComponent<Rigidbody>();
            rb->SetFreezeRotation(true);
            bodies.push_back(rb);
        }
        world = &PhysicsWorld::Get();
        for (int i = 0; i < 100; ++i) Step();  // settle on the ground
    }

    void Step() {
        world->OnBeforeFixedUpdate();
        world->OnFixedStep(kStep);
    }

    // What a fight's units ask each step: a hit box in front, a ground probe and a probe ahead. In the
    // rows of 25 every unit but the last has a neighbour 2 m to its right: 48 box hits, 50 + 48 ray hits.
    int Queries() {
        int found = 0;
        for (int i = 0; i < kBodies; ++i) {
            const Vector3 p = bodies[static_cast<size_t>(i)]->transform()->position();
            found +=
                static_cast<int>(Physics::OverlapBox(p + Vector3(1.4f, 1.0f, 0), {0.5f, 0.5f, 0.5f}).size());
            found += Physics::Raycast(p + Vector3(0, 0.1f, 0), Vector3::down(), 0.3f) ? 1 : 0;
            found += Physics::Raycast(p + Vector3(0, 1.0f, 0), Vector3::right(), 3.0f) ? 1 : 0;
        }
        return found;
    }
};

void BM_PhysicsStepResting(benchmark::State& state) {
    Fight f;
    for (auto _ : state) f.Step();
    int sleeping = 0;
    for (Rigidbody* rb : f.bodies) sleeping += rb->IsSleeping() ? 1 : 0;
    state.counters["sleeping"] = sleeping;
}
BENCHMARK(BM_PhysicsStepResting)->Unit(benchmark::kMicrosecond);

// Units walking: velocities set every step keep every body awake, as in a fight.
void BM_PhysicsStepWalking(benchmark::State& state) {
    Fight f;
    int tick = 0;
    for (auto _ : state) {
        const float dir = (tick++ / 50) % 2 ? 1.0f : -1.0f;
        for (Rigidbody* rb : f.bodies) rb->SetVelocity({dir * 2.0f, rb->velocity().y, 0});
        f.Step();
    }
}
BENCHMARK(BM_PhysicsStepWalking)->Unit(benchmark::kMicrosecond);

void BM_PhysicsQueries(benchmark::State& state) {
    Fight f;
    int found = 0;
    for (auto _ : state) found = f.Queries();
    state.counters["hits_per_step"] = found;
}
BENCHMARK(BM_PhysicsQueries)->Unit(benchmark::kMicrosecond);

// The whole budget: a walking step plus 50 box overlaps and 100 rays.
void BM_PhysicsStepWithQueries(benchmark::State& state) {
    Fight f;
    int tick = 0, found = 0;
    for (auto _ : state) {
        const float dir = (tick++ / 50) % 2 ? 1.0f : -1.0f;
        for (Rigidbody* rb : f.bodies) rb->SetVelocity({dir * 2.0f, rb->velocity().y, 0});
        f.Step();
        found = f.Queries();
    }
    float minY = 1e9f, maxY = -1e9f;
    for (Rigidbody* rb : f.bodies) {
        minY = std::min(minY, rb->transform()->position().y);
        maxY = std::max(maxY, rb->transform()->position().y);
    }
    state.counters["hits_per_step"] = found;
    state.counters["min_y"] = minY;  // 0 when every unit stands on the ground
    state.counters["max_y"] = maxY;
}
BENCHMARK(BM_PhysicsStepWithQueries)->Unit(benchmark::kMicrosecond);

}  // namespace
