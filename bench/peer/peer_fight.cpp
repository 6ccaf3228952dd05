// The peer fight workload on our engine: N capsule units walk to x = 0 in five depth lanes, each physics
// frame running a two-state machine, a ground probe ray, a sphere probe and (every 10th frame) a box hit
// check. Prints a RESULT line (timing) and a CHECK line (proof the work was done) in the peer's format.
//
// Usage: peer_fight [n=<bodies>] [k=<frames>]   (bare numbers work too: peer_fight 50 3000)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ProjectSettings.h"

namespace {

using namespace bv;
using Clock = std::chrono::steady_clock;

constexpr float kSpeed = 2.0f;
constexpr float kGravity = 9.8f;
constexpr float kStopDist = 0.7f;
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.8f;      // caps included
constexpr float kBlockDist = 0.62f;  // centre distance of two touching capsules, plus a little
constexpr int kMaxResults = 8;       // the peer caps each overlap at 8 results

class Unit;

// Shared counters and the frame clock; created first so its FixedUpdate runs before every unit's.
class FightMain : public Behaviour {
public:
    int n = 50;
    int k = 3000;
    float targetX = 0.0f;
    int frame = 0;
    long long rayHits = 0, sphereHits = 0, boxHits = 0, boxQueries = 0;
    bool done = false;
    std::vector<Unit*> units;

    void FixedUpdate() override;

private:
    Clock::time_point t0_;
};

// One capsule actor: approach the target, attack when close, probe the world ahead.
class Unit : public Behaviour {
public:
    int idx = 0;
    FightMain* main = nullptr;
    int state = 0;  // 0 approach, 1 attack
    float stateTimer = 0.0f;
    float facing = 1.0f;

    void Start() override {
        body_ = gameObject()->GetComponent<Rigidbody>();
        self_ = gameObject()->GetComponent<CapsuleCollider>();
        StartRoutine(ProbeAfterEachStep());
    }

    void FixedUpdate() override {
        if (main->frame > main->k) return;
        const Vector3 p = transform()->position();
        const float dx = main->targetX - p.x;
        if (std::fabs(dx) > 0.01f) facing = dx > 0.0f ? 1.0f : -1.0f;
        stateTimer += Time::deltaTime;
        if (state == 0 && std::fabs(dx) < kStopDist) {
            state = 1;
            stateTimer = 0.0f;
        } else if (state == 1 && std::fabs(dx) > kStopDist + 0.2f) {
            state = 0;
            stateTimer = 0.0f;
        }
        // The world adds gravity and resolves contacts in the step that follows. A unit pressed against
        // the one ahead holds still instead of shoving it, so a queue forms as with a kinematic slide.
        Vector3 v = body_->velocity();
        v.x = state == 1 || blocked_ ? 0.0f : facing * kSpeed;
        v.z = 0.0f;
        body_->SetVelocity(v);
    }

private:
    // The probes see the pose the step just produced, as in the peer, where they follow the move.
    Routine ProbeAfterEachStep() {
        for (;;) {
            co_await FixedStep{};
            if (main->frame > main->k) continue;
            Probe();
        }
    }

    void Probe() {
        const Vector3 p = transform()->position();
        // Ground probe: 1 m down from half a metre ahead, which is outside our own capsule.
        const Vector3 from = p + Vector3(facing * 0.5f, 0.0f, 0.0f);
        RaycastHit hit;
        if (Physics::Raycast(from, Vector3::down(), hit, 1.0f)) ++main->rayHits;
        // Wall probe ahead; it also tells whether someone blocks the way.
        Physics::OverlapSphere(p + Vector3(facing * 0.6f, 0.0f, 0.0f), 0.3f, found_);
        main->sphereHits += Others(found_);
        blocked_ = false;
        for (const Collider* c : found_) {
            if (c == self_ || !c->attachedRigidbody()) continue;
            const Vector3 d = c->transform()->position() - p;
            if (d.x * facing > 0.0f && d.x * d.x + d.z * d.z < kBlockDist * kBlockDist) blocked_ = true;
        }
        // Attack hit check, staggered by index.
        if ((main->frame + idx) % 10 == 0) {
            Physics::OverlapBox(p + Vector3(facing * 0.8f, 0.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f), found_);
            main->boxHits += Others(found_);
            ++main->boxQueries;
        }
    }

    // Hits other than our own capsule, capped like the peer's result buffer.
    int Others(const std::vector<Collider*>& found) const {
        int count = 0;
        for (const Collider* c : found)
            if (c != self_) ++count;
        return std::min(count, kMaxResults);
    }

    bool blocked_ = false;
    std::vector<Collider*> found_;  // kept, so a probe allocates nothing, like the peer's fixed buffer
    Rigidbody* body_ = nullptr;
    const Collider* self_ = nullptr;
};

void FightMain::FixedUpdate() {
    if (done) return;
    if (frame == 0) t0_ = Clock::now();
    ++frame;
    if (frame <= k) return;
    const double dt = std::chrono::duration<double>(Clock::now() - t0_).count();
    double ys = 0.0;
    int attacking = 0;
    for (const Unit* u : units) {
        ys += u->transform()->position().y;
        attacking += u->state;
    }
    std::printf("RESULT engine=%s n=%d k=%d elapsed_s=%.4f fps=%.1f us_per_frame=%.1f\n", "brawlvane", n, k,
                dt, k / dt, dt * 1e6 / k);
    std::printf(
        "CHECK ray_hits=%lld (expect n*k=%lld) sphere_hits=%lld box_queries=%lld box_hits=%lld mean_y=%.3f "
        "attacking=%d\n",
        rayHits, static_cast<long long>(n) * k, sphereHits, boxQueries, boxHits, ys / std::max(n, 1),
        attacking);
    std::fflush(stdout);
    done = true;
}

int ParseArg(const std::string& a, const char* key) {
    const std::string prefix = std::string(key) + "=";
    const std::string value = a.rfind(prefix, 0) == 0 ? a.substr(prefix.size()) : a;
    char* end = nullptr;
    const long v = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || v < 0 || v > 1000000) {
        std::fprintf(stderr, "peer_fight: bad %s: %s\n", key, a.c_str());
        std::exit(2);
    }
    return static_cast<int>(v);
}

}  // namespace

int main(int argc, char** argv) {
    int n = 50, k = 3000;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("n=", 0) == 0)
            n = ParseArg(a, "n");
        else if (a.rfind("k=", 0) == 0)
            k = ParseArg(a, "k");
        else if (positional == 0 && ++positional)
            n = ParseArg(a, "n");
        else if (positional == 1 && ++positional)
            k = ParseArg(a, "k");
        else {
            std::fprintf(stderr, "usage: peer_fight [n=<bodies>] [k=<frames>]\n");
            return 2;
        }
    }
    if (k < 1) {
        std::fprintf(stderr, "peer_fight: k must be at least 1\n");
        return 2;
    }

    Engine engine;
    ProjectSettings::Reset();
    Physics::gravity = Vector3(0.0f, -kGravity, 0.0f);
    Time::fixedDeltaTime = 0.02f;  // physics at 50 Hz like the peer

    SceneObject* mainObject = SceneObject::Create("Main");
    auto* fight = mainObject->AddComponent<FightMain>();
    fight->n = n;
    fight->k = k;

    // Static ground, top face at y = 0: 400 m long, room for 1000 units (they stand out to |x| = 121 m),
    // the peer's box extents 200 x 0.5 x 10.
    SceneObject* ground = SceneObject::Create("Ground");
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({400.0f, 1.0f, 20.0f});

    for (int i = 0; i < n; ++i) {
        SceneObject* o = SceneObject::Create("Unit");
        const int lane = i % 5;
        const int j = i / 5;
        const float side = j % 2 == 0 ? 1.0f : -1.0f;
        // The object's origin is the capsule's centre, as in the peer scene.
        o->transform()->SetPosition(
            {side * (2.0f + static_cast<float>(j / 2) * 1.2f), 1.0f, static_cast<float>(lane - 2) * 0.8f});
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->SetRadius(kRadius);
        capsule->SetHeight(kHeight);
        capsule->SetFriction(0.0f);  // the peer's move-and-slide has no friction either
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetFreezeRotation(true);
        auto* unit = o->AddComponent<Unit>();
        unit->idx = i;
        unit->main = fight;
        fight->units.push_back(unit);
    }

    // The clock starts in the first physics frame, so building the scene is not timed. Headless frames
    // are 1/60 s, so some frames have no physics step; their cost is charged to the K timed frames.
    while (!fight->done) engine.Frame();
    return 0;
}
