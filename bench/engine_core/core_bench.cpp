// Frame cost with many behaviours and the cost of cloning a template-sized tree.
#include <benchmark/benchmark.h>

#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

namespace {

// Measures a whole engine frame with many small behaviours, and the cloning of a twenty-object
// tree. Spinner is the load in both: it does trivial work per update and holds an object
// reference, so the tree also contains links between its own objects. Each benchmark owns its
// engine, declared first so that it outlives what is built on it.
struct Spinner : bv::Behaviour {
    float angle = 0.0f;
    bv::Ref<bv::SceneObject> target;
    void Update() override { angle += bv::Time::deltaTime; }
    // The decay makes the angle level off rather than grow for the whole run: adding d before each
    // step settles near 1000 d.
    void FixedUpdate() override { angle *= 0.999f; }
    void Fields(bv::FieldVisitor& f) override { f("angle", angle)("target", target); }
};

void BM_FrameWithActiveBehaviours(benchmark::State& state) {
    bv::Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) bv::SceneObject::Create("unit")->AddComponent<Spinner>();
    engine.Run(2);
    for (auto _ : state) engine.Frame();
    state.counters["behaviours"] = n;
}
BENCHMARK(BM_FrameWithActiveBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTwentyObjectTree(benchmark::State& state) {
    bv::Engine engine;
    // The source tree lives in the prototype scene, so the clean-up below, which walks the active
    // scene's roots, does not destroy it.
    bv::SceneObject* root = bv::SceneObject::Create("root", &engine.prototypeScene());
    bv::SceneObject* parent = root;
    for (int i = 1; i < 20; ++i) {
        bv::SceneObject* o = bv::SceneObject::Create("part", &engine.prototypeScene());
        // Every fourth part starts a new branch at the root and the others hang from the part
        // before. That gives the chains 1-3, 4-7, 8-11, 12-15 and 16-19, up to four levels below
        // the root.
        o->transform()->SetParent((i % 4 == 0 ? root : parent)->transform(), false);
        // Parts 2, 4 and so on to 18 carry a Spinner, which makes ten with the root's own.
        if (i % 2 == 0) o->AddComponent<Spinner>()->target = root;
        parent = o;
    }
    root->AddComponent<Spinner>();
    bv::Template t(root, "bench");
    int made = 0;
    for (auto _ : state) {
        bv::SceneObject* clone = bv::Instantiate(t);
        benchmark::DoNotOptimize(clone);
        // Free in batches so the scene does not grow without bound.
        if (++made % 256 == 0) {
            state.PauseTiming();
            engine.Frame();
            for (bv::SceneObject* r : engine.activeScene().rootObjects()) engine.DestroyImmediate(r);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateTwentyObjectTree)->Unit(benchmark::kMicrosecond);

}  // namespace
