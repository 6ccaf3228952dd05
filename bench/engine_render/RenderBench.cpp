// Frame cost (wall time: the software rasteriser works on its own threads) with the renderer drawing at
// 1280x720 under software GL on a private virtual display: the test level as the game runs it, and crowds of
// part-built figures with particles and UI quads.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/model/Model.h"
#include "engine/model/ModelLibrary.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// One display and window for the whole run; null with the reason when neither can be had.
struct Screen {
    std::unique_ptr<bv::VirtualDisplay> display;
    std::unique_ptr<bv::RenderWindow> window;
    std::string error;

    static Screen& Get() {
        static Screen s = [] {
            Screen n;
            n.display = bv::VirtualDisplay::Ensure(n.error, kWidth, kHeight);
            if (!n.display) return n;
            bv::WindowSettings ws;
            ws.width = kWidth;
            ws.height = kHeight;
            ws.vsync = false;
            ws.resizable = false;
            n.window = bv::RenderWindow::Open(ws, n.error);
            return n;
        }();
        return s;
    }
};

std::unique_ptr<bv::Engine> WindowedEngine() {
    bv::Engine::Options o;
    o.headless = false;
    auto engine = std::make_unique<bv::Engine>(o);
    engine->SetRealFrameTime(1.0f / 60.0f);
    engine->AddSystem(std::make_unique<bv::RenderSystem>());
    return engine;
}

/// Frames until the state ends; glFinish makes the software rasteriser's work part of the frame.
void RunFrames(benchmark::State& state, bv::Engine& engine) {
    for (int i = 0; i < 10; ++i) engine.Frame();
    for (auto _ : state) {
        engine.Frame();
        glFinish();
    }
    const bv::RenderStats& s = engine.GetSystem<bv::RenderSystem>()->stats();
    state.counters["meshes"] = s.meshes;
    state.counters["meshDraws"] = s.meshDraws;
    state.counters["culled"] = s.culled;
    state.counters["shadows"] = s.shadows;
    state.counters["billboards"] = s.billboards;
    state.counters["uiQuads"] = s.uiQuads;
    state.counters["uiDraws"] = s.uiDraws;
}

void BM_RenderTestLevel(benchmark::State& state) {
    Screen& screen = Screen::Get();
    if (!screen.window) return state.SkipWithError(screen.error.c_str());
    bv::ProjectSettings::Reset();
    std::string error;
    if (!bv::ProjectSettings::Load(bv::Resources::AssetRoot(), error))
        return state.SkipWithError(error.c_str());
    bv::Prefs::Open(":memory:");
    {
        auto engine = WindowedEngine();
        if (!bv::SceneManager::LoadSceneNow("TestLevel", error)) {
            state.SkipWithError(error.c_str());
        } else {
            RunFrames(state, *engine);
        }
    }
    bv::Prefs::Close();
}
BENCHMARK(BM_RenderTestLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A standing figure of eleven box and sphere parts with a blob shadow, like the game's characters.
void Figure(bv::Vector3 at) {
    struct Part {
        bv::PrimitiveType mesh;
        bv::Vector3 position, scale;
    };
    static const Part parts[] = {
        {bv::PrimitiveType::Cube, {0, 0.95f, 0}, {0.34f, 0.16f, 0.2f}},
        {bv::PrimitiveType::Cube, {0, 1.3f, 0}, {0.4f, 0.5f, 0.22f}},
        {bv::PrimitiveType::Sphere, {0, 1.72f, 0}, {0.25f, 0.25f, 0.25f}},
        {bv::PrimitiveType::Capsule, {0.26f, 1.3f, 0}, {0.1f, 0.25f, 0.1f}},
        {bv::PrimitiveType::Sphere, {0.26f, 1.0f, 0}, {0.1f, 0.1f, 0.1f}},
        {bv::PrimitiveType::Capsule, {-0.26f, 1.3f, 0}, {0.1f, 0.25f, 0.1f}},
        {bv::PrimitiveType::Sphere, {-0.26f, 1.0f, 0}, {0.1f, 0.1f, 0.1f}},
        {bv::PrimitiveType::Cylinder, {0.1f, 0.45f, 0}, {0.13f, 0.42f, 0.13f}},
        {bv::PrimitiveType::Cube, {0.1f, 0.04f, 0.06f}, {0.12f, 0.08f, 0.24f}},
        {bv::PrimitiveType::Cylinder, {-0.1f, 0.45f, 0}, {0.13f, 0.42f, 0.13f}},
        {bv::PrimitiveType::Cube, {-0.1f, 0.04f, 0.06f}, {0.12f, 0.08f, 0.24f}},
    };
    bv::SceneObject* root = bv::SceneObject::Create("Figure");
    root->transform()->SetPosition(at);
    for (const Part& p : parts) {
        bv::SceneObject* o = bv::SceneObject::Create("Part");
        o->transform()->SetParent(root->transform(), false);
        o->transform()->SetLocalPosition(p.position);
        o->transform()->SetLocalScale(p.scale);
        auto* r = o->AddComponent<bv::MeshRenderer>();
        r->mesh = p.mesh;
        r->color = bv::Color(0.8f, 0.3f, 0.2f);
    }
    root->transform()->GetChild(1)->gameObject()->GetComponent<bv::MeshRenderer>()->castShadow = true;
}

/// Sparks and dust as a particle system queues them, every frame.
struct Sparks : bv::Behaviour {
    int count = 0;
    void Update() override {
        for (int i = 0; i < count; ++i)
            bv::RenderSystem::DrawBillboard(
                transform()->position() +
                    bv::Vector3(0.05f * static_cast<float>(i % 40), 0.05f * static_cast<float>(i / 40), 0),
                0.2f, bv::Color(1, 0.8f, 0.3f, 0.8f));
    }
};

/// Camera, sun and ground of the crowd benchmarks.
void CrowdStage() {
    bv::SceneObject* cam = bv::SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 2, -12});
    cam->transform()->SetRotation(bv::Quaternion::Euler(8, 0, 0));
    cam->AddComponent<bv::Camera>();
    bv::SceneObject* sun = bv::SceneObject::Create("Sun");
    sun->transform()->SetRotation(bv::Quaternion::Euler(50, 20, 0));
    sun->AddComponent<bv::Light>();
    bv::SceneObject* ground = bv::SceneObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->transform()->SetLocalScale({60, 1, 10});
    ground->AddComponent<bv::MeshRenderer>()->color = bv::Color(0.55f, 0.5f, 0.42f);
}

bv::Vector3 CrowdPlace(int i) {
    return {-9.0f + 18.0f * static_cast<float>(i % 10) / 9.0f, 0,
            -3.0f + 6.0f * static_cast<float>(i / 10) / 5.0f};
}

void BM_RenderCrowd(benchmark::State& state) {
    Screen& screen = Screen::Get();
    if (!screen.window) return state.SkipWithError(screen.error.c_str());
    const int figures = static_cast<int>(state.range(0));
    auto engine = WindowedEngine();
    // The second argument: the 3D scene's share of the window, in percent.
    engine->GetSystem<bv::RenderSystem>()->SetRenderScale(static_cast<float>(state.range(1)) / 100.0f);
    CrowdStage();
    for (int i = 0; i < figures; ++i) Figure(CrowdPlace(i));
    auto* sparks = bv::SceneObject::Create("Sparks")->AddComponent<Sparks>();
    sparks->count = 200;
    sparks->transform()->SetPosition({-1, 1, -2});
    // A HUD's worth of quads: bars, icons, a few words of glyphs.
    engine->GetSystem<bv::RenderSystem>()->AddOverlayPass([](const bv::OverlayContext& ctx) {
        for (int i = 0; i < 200; ++i) {
            const float x = 10.0f + static_cast<float>(i % 50) * 24.0f,
                        y = 10.0f + static_cast<float>(i / 50) * 24.0f;
            ctx.batch->DrawQuad({x, y}, {x + 20, y + 20}, bv::Color(1, 1, 1, 0.7f));
        }
    });
    RunFrames(state, *engine);
    state.counters["figures"] = figures;
}
BENCHMARK(BM_RenderCrowd)
    ->Args({10, 100})
    ->Args({60, 100})
    ->Args({60, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// The same crowd as skinned models (the model tests' two-bone rig, 1.8 m tall), each swinging its
/// arm through an animator: what drawing a crowd of model-file figures costs against part-built ones.
void BM_RenderSkinnedCrowd(benchmark::State& state) {
    Screen& screen = Screen::Get();
    if (!screen.window) return state.SkipWithError(screen.error.c_str());
    const int figures = static_cast<int>(state.range(0));
    bv::Resources::SetAssetRoot(BV_SOURCE_DIR "/tests/engine/model/assets");
    auto engine = WindowedEngine();
    CrowdStage();
    std::string error;
    const bv::ModelAsset* rig = bv::ModelLibrary::Load("models/Rig.gltf", error);
    const bv::AnimatorController* swing = bv::AnimationLibrary::AddController(
        "Bench/Swing",
        R"({"controller": {"states": [{"name": "Swing", "clip": "models/Rig.gltf#Swing", "loop": true}]}})",
        error);
    if (!rig || !swing) return state.SkipWithError(error.c_str());
    for (int i = 0; i < figures; ++i) {
        bv::SceneObject* o = bv::SceneObject::Create("Figure");
        o->transform()->SetPosition(CrowdPlace(i));
        o->transform()->SetLocalScale({1.8f, 1.8f, 1.8f});
        auto* m = o->AddComponent<bv::Model>();
        m->model = rig;
        m->castShadow = i % 10 == 0;
        m->Build();
        o->AddComponent<bv::Animator>()->SetController(swing);
    }
    RunFrames(state, *engine);
    state.counters["figures"] = figures;
    bv::Resources::SetAssetRoot(BV_DEFAULT_ASSET_DIR);
}
BENCHMARK(BM_RenderSkinnedCrowd)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
