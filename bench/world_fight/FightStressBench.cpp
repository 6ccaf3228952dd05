// Frame cost of a crowded fight on the shipped templates: the hero, 3 enemies engaging and 50 keeping their
// distance, 10 pickups on the ground, headless at 1/60 s frames. Each iteration is one frame, timed on its
// own, so the counters give the median and the 99th percentile rather than only the mean.
//
// `bench_world_fight --enemies N` runs the same frame with N enemies instead (3 engaging, the rest waiting,
// on a grid so that no two start on one spot) and prints
// `CROWD enemies=N median_us=<x> p99_us=<y> us_per_enemy=<z>` as its last line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Registration.h"
#include "engine/base/Time.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/GlobalPlayerData.h"
#include "game/HealthPickup.h"
#include "game/HealthSystem.h"
#include "game/OrangePickup.h"
#include "game/WeaponPickup.h"
#include "world/EnemyAI.h"
#include "world/EnemyManager.h"

BV_LIBRARY_REGISTRATION(app);

namespace {

using bv::Vector3;
using Clock = std::chrono::steady_clock;

constexpr int kEngaging = 3;
constexpr int kWaiting = 50;
constexpr int kWarmupFrames = 300;
constexpr int kMeasuredFrames = 3000;

const char* const kEnemyTypes[] = {"EnemyBrawler", "EnemyPuncher", "EnemyHeavy", "EnemyThrower"};
const char* const kPickupTypes[] = {"HealthPack",  "PickupDagger", "PickupAxe",    "PickupClub",
                                    "PickupMace",  "PickupSpear",  "PickupKatana", "PickupHammer",
                                    "PickupCoins", "HealthPack"};

/// Holds the engaging count, as the level's wave controller does.
class StressAttackLimit : public bv::Behaviour, public Brawlvane::IEnemyAttackLimit {
public:
    int GetMaxAttackers() const override { return kEngaging; }
};

bv::SceneObject* Spawn(const char* name, const Vector3& at) {
    bv::Template t = bv::Resources::LoadTemplate(name);
    if (!t) return nullptr;
    return bv::Instantiate(t, at, bv::Quaternion::identity());
}

/// Where enemy i stands: the small bench's rows, or for a crowd a grid on both sides of the hero.
Vector3 EnemyPlace(int i, bool crowd) {
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    if (!crowd)
        return {side * (2.5f + 0.3f * static_cast<float>(i / 2 % 20)), 0.0f,
                -3.0f + 1.5f * static_cast<float>(i % 5)};
    constexpr int kRows = 10;  // 1.5 m apart in depth
    const int k = i / 2;
    return {side * (2.5f + 1.2f * static_cast<float>(k / kRows)), 0.0f,
            -6.75f + 1.5f * static_cast<float>(k % kRows)};
}

/// The engine and the scene, set up as a headless run of the game sets them up.
class FightScene {
public:
    bool Build(std::string& error, int enemies = kEngaging + kWaiting, bool crowd = false) {
        bv::ProjectSettings::Reset();
        bv::Resources::SetAssetRoot(BV_DEFAULT_ASSET_DIR);
        if (!bv::ProjectSettings::Load(BV_DEFAULT_ASSET_DIR, error)) return false;
        bv::Prefs::Open(":memory:");
        Brawlvane::GlobalPlayerData::Reset();
        Brawlvane::EnemyManager::Reset();
        bv::Engine::Options eo;
        eo.headless = true;
        eo.seed = 1;
        engine_ = std::make_unique<bv::Engine>(eo);
        bv::Time::fixedDeltaTime = bv::ProjectSettings::fixedTimestep;
        bv::AudioSystem::Options ao;
        ao.output = bv::AudioSystem::Output::Null;
        engine_->AddSystem(std::make_unique<bv::AudioSystem>(ao));
        bv::Random::InitState(1);

        bv::SceneObject* ground = bv::SceneObject::Create("Ground");
        ground->SetLayer(bv::ProjectSettings::NameToLayer("Environment"));
        ground->transform()->SetPosition({0, -0.5f, 0});
        // Wide enough for a thousand enemies on the crowd grid.
        ground->AddComponent<bv::BoxCollider>()->SetSize({crowd ? 800.0f : 120.0f, 1, 40});
        bv::SceneObject::Create("Waves")->AddComponent<StressAttackLimit>();

        bv::SceneObject* hero = Spawn("Hero", {0, 0, 0});
        if (!hero) return Fail(error, "no Hero template");
        // The hero stands its ground for the whole run: a dead hero would stop every enemy's AI.
        if (auto* health = hero->GetComponent<Brawlvane::HealthSystem>()) health->invulnerable = true;

        // Enemies on both sides, in a few depth rows.
        for (int i = 0; i < enemies; ++i) {
            if (!Spawn(kEnemyTypes[i % 4], EnemyPlace(i, crowd)))
                return Fail(error, std::string("no template ") + kEnemyTypes[i % 4]);
        }
        // Pickups lie out of the hero's reach, so all ten stay for the whole run.
        for (int i = 0; i < 10; ++i) {
            const Vector3 at(-13.5f + 3.0f * static_cast<float>(i), 0.5f, i % 2 == 0 ? 3.0f : -3.0f);
            if (!Spawn(kPickupTypes[i], at))
                return Fail(error, std::string("no template ") + kPickupTypes[i]);
        }
        engine_->Frame();  // Start: every enemy registers
        Brawlvane::EnemyManager::SetEnemyTactics();
        return true;
    }

    ~FightScene() {
        Brawlvane::EnemyManager::Reset();
        engine_.reset();
        bv::Prefs::Close();
        bv::ProjectSettings::Reset();
    }

    bv::Engine& engine() { return *engine_; }

    static int Count(Brawlvane::ENEMYTACTIC tactic) {
        Brawlvane::EnemyManager::getActiveEnemies();
        int n = 0;
        for (const auto& e : Brawlvane::EnemyManager::activeEnemies)
            if (auto* o = e.get())
                if (auto* ai = o->GetComponent<Brawlvane::EnemyAI>()) n += ai->enemyTactic == tactic ? 1 : 0;
        return n;
    }

    /// Pickups still lying in the level (an enemy's coins wait inactive until it dies).
    static int Pickups() {
        int n = 0;
        auto count = [&n](const auto& found) {
            for (const auto* p : found) n += p->gameObject()->activeInHierarchy() ? 1 : 0;
        };
        count(bv::SceneObject::FindObjectsOfType<Brawlvane::HealthPickup>());
        count(bv::SceneObject::FindObjectsOfType<Brawlvane::WeaponPickup>());
        count(bv::SceneObject::FindObjectsOfType<Brawlvane::OrangePickup>());
        return n;
    }

private:
    static bool Fail(std::string& error, std::string what) {
        error = std::move(what);
        return false;
    }
    std::unique_ptr<bv::Engine> engine_;
};

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0.0;
    const auto i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

void BM_FightStressFrame(benchmark::State& state) {
    FightScene scene;
    std::string error;
    if (!scene.Build(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    scene.engine().Run(kWarmupFrames);
    std::vector<double> us;
    us.reserve(kMeasuredFrames);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.engine().Frame();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    const int engaging = FightScene::Count(Brawlvane::ENEMYTACTIC::ENGAGE);
    const int waiting = FightScene::Count(Brawlvane::ENEMYTACTIC::KEEPMEDIUMDISTANCE);
    const int pickups = FightScene::Pickups();
    std::sort(us.begin(), us.end());
    const double median = Percentile(us, 0.5), p99 = Percentile(us, 0.99);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["max_us"] = us.empty() ? 0.0 : us.back();
    state.counters["engaging"] = engaging;
    state.counters["waiting"] = waiting;
    state.counters["pickups"] = pickups;
    std::printf(
        "fight stress: %zu frames after %d warm-up, median %.1f us, p99 %.1f us (target < 1000 us median); "
        "%d engaging, %d waiting, %d pickups\n",
        us.size(), kWarmupFrames, median, p99, engaging, waiting, pickups);
}
BENCHMARK(BM_FightStressFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

/// The crowd run: warm-up, then frames timed one by one.
int RunCrowd(int enemies, int frames) {
    FightScene scene;
    std::string error;
    if (!scene.Build(error, enemies, true)) {
        std::fprintf(stderr, "bench_world_fight: %s\n", error.c_str());
        return 1;
    }
    scene.engine().Run(kWarmupFrames);
    std::vector<double> us;
    us.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        scene.engine().Frame();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    const double median = Percentile(us, 0.5);
    std::printf("crowd: %d frames after %d warm-up; %d engaging, %d waiting\n", frames, kWarmupFrames,
                FightScene::Count(Brawlvane::ENEMYTACTIC::ENGAGE),
                FightScene::Count(Brawlvane::ENEMYTACTIC::KEEPMEDIUMDISTANCE));
    std::printf("CROWD enemies=%d median_us=%.1f p99_us=%.1f us_per_enemy=%.2f\n", enemies, median,
                Percentile(us, 0.99), enemies > 0 ? median / enemies : 0.0);
    return 0;
}

/// Takes "--NAME V" out of the arguments; fallback when absent, -1 when present but not a count.
int TakeCount(int& argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) != 0) continue;
        const char* v = i + 1 < argc ? argv[i + 1] : "";
        char* end = nullptr;
        const long n = std::strtol(v, &end, 10);
        const int taken = i + 1 < argc ? 2 : 1;
        for (int j = i; j + taken < argc; ++j) argv[j] = argv[j + taken];
        argc -= taken;
        return *v && *end == '\0' && n >= 0 && n <= 100000 ? static_cast<int>(n) : -1;
    }
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    BV_REGISTER_LIBRARY(app);
    const int enemies = TakeCount(argc, argv, "--enemies", -2);
    const int frames = TakeCount(argc, argv, "--frames", 600);
    if (enemies == -1 || frames <= 0) {
        std::fprintf(stderr, "usage: bench_world_fight [--enemies N [--frames K]] [benchmark flags]\n");
        return 2;
    }
    if (enemies >= 0) return RunCrowd(enemies, frames);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
