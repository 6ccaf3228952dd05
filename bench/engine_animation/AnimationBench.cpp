// Animation stage cost: fifty hero models posed by their controller (idle, walking, combos and hits with
// crossfades), and a burst-heavy particle effect.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

namespace {

// Times two animation workloads: fifty cloned hero models advanced by the animation system, and
// one particle system stepped by hand. The hero case loads the project settings and the template
// first and gives up with an error if either fails. It then drives OnAnimate directly, so the rest
// of the frame stays out of the figure. Both cases use a fixed step of 1/60 s and do their warm-up
// before the timed loop.
void BM_AnimateFiftyHeroes(benchmark::State& state) {
    bv::Resources::SetAssetRoot(BV_DEFAULT_ASSET_DIR);
    std::string error;
    if (!bv::ProjectSettings::Load(bv::Resources::AssetRoot(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bv::Log::SetConsoleQuiet(true);
    bv::Engine engine;
    bv::Template hero = bv::Resources::LoadTemplate("HeroModel");
    if (!hero) {
        state.SkipWithError("HeroModel did not load");
        return;
    }
    std::vector<bv::Animator*> animators;
    for (int i = 0; i < 50; ++i) {
        bv::SceneObject* o =
            bv::Instantiate(hero, bv::Vector3(static_cast<float>(i), 0, 0), bv::Quaternion::identity());
        // Only the animation is measured: the game's bridge would play sounds and look for combat.
        for (auto& c : o->components())
            if (c->typeName() == "UnitAnimator") bv::Destroy(c.get());
        auto* a = o->GetComponent<bv::Animator>();
        // Odd-numbered heroes get a walking speed, so 25 walk while the other 25 keep the default.
        if (i % 2) a->SetFloat("MovementSpeed", 4.0f);
        animators.push_back(a);
    }
    // Two whole frames pass off the clock, so first-frame work of the new objects is not measured.
    engine.Run(2);
    bv::AnimationSystem& anim = bv::AnimationSystem::Ensure();
    static const char* kMoves[] = {"Punch1", "Punch2", "Punch3", "Kick1", "Kick2", "Hit1", "Hit2"};
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        // Every character starts a move about twice a second, staggered: fades and events all the time.
        state.PauseTiming();
        // A character triggers once every 30 frames, half a second at this step, and the factor 7
        // shifts its turn. Character 0 fires on frame 30 with (1 + 0) % 7 = 1, Punch2; character 1
        // fires on frame 23 with Punch2 and on frame 53 with Punch3.
        for (size_t i = 0; i < animators.size(); ++i)
            if ((frame + static_cast<long>(i) * 7) % 30 == 0)
                animators[i]->SetTrigger(kMoves[(frame / 30 + i) % 7]);
        state.ResumeTiming();
        anim.OnAnimate(1.0f / 60.0f);
    }
    state.counters["characters"] = static_cast<double>(animators.size());
    // The two flags together give elapsed time divided by iterations times characters, in seconds:
    // a 500 µs pass over 50 characters yields 0.00001, which is 10 µs each.
    state.counters["us_per_character"] =
        benchmark::Counter(static_cast<double>(animators.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimateFiftyHeroes)->Unit(benchmark::kMicrosecond);

void BM_ParticleSparks(benchmark::State& state) {
    bv::Engine engine;
    auto* ps = bv::SceneObject::Create("Sparks")->AddComponent<bv::ParticleSystem>();
    ps->duration = 0.5f;
    ps->startLifetime = 0.6f;
    ps->rateOverTime = 200.0f;
    ps->bursts = {{0.0f, 40}};
    ps->gravityModifier = 1.0f;
    ps->Play();
    // One simulated second outlasts both the 0.6 s lifetime and the 0.5 s duration, so timing does
    // not begin with an empty effect filling up.
    for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60.0f);
    for (auto _ : state) ps->Simulate(1.0f / 60.0f);
    // This is the count after the last step, not an average over the run.
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleSparks)->Unit(benchmark::kMicrosecond);

}  // namespace
