#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/RunState.h"
#include "engine/base/Time.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"

namespace bv {
namespace {
Engine* g_engine = nullptr;
}  // namespace

Engine::Engine(Options options) : options_(options) {
    ENGINE_ASSERT(g_engine == nullptr);
    g_engine = this;
    RunState::StartRun();  // the clock, the game's static events and lists: a run starts clean
    Random::InitState(options_.seed);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", true);
    active_ = std::make_unique<Scene>("", true);
    prototypes_ = std::make_unique<Scene>("Prototypes", false);
}

Engine::~Engine() {
    tearingDown_ = true;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        for (auto& sys : systems_) sys->OnSceneUnloaded(s);
        for (SceneObject* root : s->rootObjects()) DestroyImmediate(root);
    }
    routines_.clear();
    invokes_.clear();
    prototypes_.reset();
    active_.reset();
    persistent_.reset();
    systems_.clear();
    g_engine = nullptr;
}

Engine& Engine::Get() {
    ENGINE_ASSERT(g_engine != nullptr);
    return *g_engine;
}
Engine* Engine::TryGet() { return g_engine; }

// ---------------------------------------------------------------------------------------------- frame

void Engine::Frame() {
    for (FrameStage stage : kFrameOrder) RunStage(stage);
}

void Engine::Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

void Engine::RunStage(FrameStage stage) {
    using StageFn = void (Engine::*)();
    static constexpr std::array<std::pair<FrameStage, StageFn>, 9> kStages = {{
        {FrameStage::Input, &Engine::StageInput},
        {FrameStage::Start, &Engine::StageStart},
        {FrameStage::Physics, &Engine::StagePhysics},
        {FrameStage::Update, &Engine::StageUpdate},
        {FrameStage::Timers, &Engine::StageTimers},
        {FrameStage::Animation, &Engine::StageAnimation},
        {FrameStage::LateUpdate, &Engine::StageLateUpdate},
        {FrameStage::Cleanup, &Engine::StageCleanup},
        {FrameStage::Render, &Engine::StageRender},
    }};
    (this->*kStages[static_cast<size_t>(stage)].second)();
}

void Engine::StageInput() {
    const float real = options_.headless ? options_.headlessFrameTime : realFrameTime_;
    Time::frameCount += 1;
    Time::realtimeSinceStartup += real;
    Time::unscaledDeltaTime = std::min(real, Time::maximumDeltaTime);
    Time::unscaledTime += Time::unscaledDeltaTime;
    Time::deltaTime = Time::unscaledDeltaTime * Time::timeScale;
    Time::time += Time::deltaTime;
    ForEachSystem([&](EngineSystem& s) { s.OnFrameBegin(); });
}

template <typename F>
void Engine::ForEachRunningBehaviour(StageList list, F&& f) {
    // Behaviours added during the loop run from the next stage on; removed ones are nulled, not erased.
    const std::vector<Behaviour*>& v = stageLists_[list];
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = v[i];
        if (b && b->started_ && !b->destroying_ && b->isActiveAndEnabled()) f(b);
    }
}

namespace {
bool ReadyToStart(const Behaviour* b, bool awoken, bool started, bool destroying) {
    return awoken && !started && !destroying && b->isActiveAndEnabled();
}
}  // namespace

void Engine::QueueStart(Behaviour* b) {
    if (b->startQueued_ || b->registryIndex_ < 0 || !ReadyToStart(b, b->awoken_, b->started_, b->destroying_))
        return;
    b->startQueued_ = true;
    startQueue_.push_back({b->registryIndex_, b});
    std::push_heap(startQueue_.begin(), startQueue_.end(), std::greater<>());
}

void Engine::StageStart() {
    // In creation order, as one pass over every behaviour would: one that becomes ready during the pass
    // starts in it when it comes later than the one starting now, else next frame.
    const int n = static_cast<int>(behaviours_.size());
    int passed = -1;
    std::vector<StartEntry> later;
    while (!startQueue_.empty()) {
        std::pop_heap(startQueue_.begin(), startQueue_.end(), std::greater<>());
        const StartEntry e = startQueue_.back();
        startQueue_.pop_back();
        Behaviour* b = e.behaviour;
        if (!b) continue;
        if (e.order <= passed || e.order >= n) {
            later.push_back(e);
            continue;
        }
        b->startQueued_ = false;
        if (!ReadyToStart(b, b->awoken_, b->started_, b->destroying_)) continue;
        passed = e.order;
        b->started_ = true;
        b->Start();
    }
    for (const StartEntry& e : later) {
        startQueue_.push_back(e);
        std::push_heap(startQueue_.begin(), startQueue_.end(), std::greater<>());
    }
}

void Engine::StagePhysics() {
    if (Time::timeScale <= 0.0f) return;
    physicsAccumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    // A small tolerance keeps 1/60 s frames from drifting into an extra or a missing step.
    int steps = 0;
    while (physicsAccumulator_ + 1e-6f >= Time::fixedDeltaTime) {
        // A frame that owes more steps than the cap would only fall further behind (a tiny step or a huge
        // time scale never catches up): the time it cannot catch up is dropped.
        if (steps++ == kMaxFixedStepsPerFrame) {
            if (!droppedPhysicsTime_)
                Log::Warning("Physics: more than {} fixed steps due in one frame; dropping the time behind",
                             kMaxFixedStepsPerFrame);
            droppedPhysicsTime_ = true;
            physicsAccumulator_ = 0.0f;
            break;
        }
        physicsAccumulator_ -= Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        ++fixedSteps_;
        ForEachSystem([&](EngineSystem& s) { s.OnBeforeFixedUpdate(); });
        ForEachRunningBehaviour(kFixedList, [](Behaviour* b) { b->FixedUpdate(); });
        ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(Time::fixedDeltaTime); });
        ResumeRoutines(WaitKind::FixedStep);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
}

void Engine::StageUpdate() {
    ForEachRunningBehaviour(kUpdateList, [](Behaviour* b) { b->Update(); });
}

void Engine::StageTimers() {
    // Timed calls due by now, earliest first; a call may schedule more, which wait for a later frame.
    const size_t n = invokes_.size();
    std::vector<size_t>& due = dueInvokes_;
    due.clear();
    for (size_t i = 0; i < n; ++i)
        if (!invokes_[i].cancelled && invokes_[i].due <= Time::time + 1e-6) due.push_back(i);
    // Equal times in the order they were asked for; a stable sort would take a buffer each time.
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        return invokes_[a].due < invokes_[b].due || (invokes_[a].due == invokes_[b].due && a < b);
    });
    for (size_t i : due) {
        InvokeEntry& e = invokes_[i];
        if (e.cancelled || !e.ownerLife->alive) continue;
        Behaviour* owner = e.owner;
        const std::string method = e.method;
        if (e.rate > 0.0f)
            e.due += e.rate;
        else
            e.cancelled = true;
        if (!owner->gameObject()->activeInHierarchy()) continue;
        const MessageMap::Handler* h = owner->type().messages->Find(method);
        if (!h) {
            Log::Warning("Invoke: {} has no method named {}", owner->typeName(), method);
            continue;
        }
        (*h)(*owner, MessageArg{});
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.ownerLife->alive; });

    ResumeRoutines(WaitKind::NextFrame);
    ForEachSystem([&](EngineSystem& s) { s.OnAfterTimers(); });
}

void Engine::StageAnimation() {
    ForEachSystem([&](EngineSystem& s) { s.OnAnimate(Time::deltaTime); });
}

void Engine::StageLateUpdate() {
    ForEachRunningBehaviour(kLateList, [](Behaviour* b) { b->LateUpdate(); });
}

void Engine::StageCleanup() {
    // Objects and components whose time has come, in the order they were marked.
    std::vector<PendingDestroy> now;
    std::vector<PendingDestroy> later;
    for (auto& d : destroyQueue_) (d.due <= Time::time + 1e-6 ? now : later).push_back(std::move(d));
    destroyQueue_ = std::move(later);
    for (auto& d : now) {
        if (SceneObject* o = d.object.get())
            DestroyImmediate(o);
        else if (Component* c = d.component.get()) {
            SceneObject* owner = c->gameObject();
            NotifyDisable(c);
            if (c->awoken_) c->OnDestroy();
            StopAllRoutines(c);
            CancelInvoke(c, {});
            Unregister(c);
            std::erase_if(owner->components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
    }
    auto queued = std::move(cleanupQueue_);
    cleanupQueue_.clear();
    for (auto& fn : queued) fn();
    ForEachSystem([&](EngineSystem& s) { s.OnCleanup(); });
    if (behavioursDirty_) CompactBehaviours();
    persistent_->Compact();
    active_->Compact();
    // A value written during the frame is durable once the frame is over.
    if (Prefs::HasPending()) Prefs::Flush();
}

void Engine::StageRender() {
    ForEachSystem([&](EngineSystem& s) { s.OnRender(); });
    ResumeRoutines(WaitKind::EndOfFrame);
}

// ------------------------------------------------------------------------------------------ scenes

Scene& Engine::ReplaceActiveScene(std::string name) {
    ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloaded(active_.get()); });
    for (SceneObject* root : active_->rootObjects()) DestroyImmediate(root);
    std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return !d.object && !d.component; });
    active_ = std::make_unique<Scene>(std::move(name), true);
    if (behavioursDirty_) CompactBehaviours();
    return *active_;
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    if (obj->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects ({})", obj->name());
        return;
    }
    if (obj->scene_ == persistent_.get()) return;
    std::vector<SceneObject*> stack{obj};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        Scene* from = o->scene_;
        if (o->sceneSlot_ < from->objects_.size() && from->objects_[o->sceneSlot_].get() == o) {
            auto moved = std::move(from->objects_[o->sceneSlot_]);
            ++from->holes_;
            o->sceneSlot_ = persistent_->objects_.size();
            o->serial_ = nextSerial_++;
            persistent_->objects_.push_back(std::move(moved));
        }
        o->scene_ = persistent_.get();
        for (Transform* ch : o->transform()->children()) stack.push_back(ch->gameObject());
    }
}

void Engine::ForEachLiveObject(const std::function<void(SceneObject*)>& f) const {
    for (Scene* s : {persistent_.get(), active_.get()}) {
        s->Compact();
        // A callback may free objects (a hole) or read the list (which closes the holes) as it goes.
        const size_t n = s->objects_.size();
        for (size_t i = 0; i < n && i < s->objects_.size(); ++i) {
            SceneObject* o = s->objects_[i].get();
            if (o && !o->destroying_) f(o);
        }
    }
}

void Destroy(SceneObject* obj, float delay) { Engine::Get().Destroy(obj, delay); }
void Destroy(Component* c, float delay) { Engine::Get().Destroy(c, delay); }
void DontDestroyOnLoad(SceneObject* obj) { Engine::Get().DontDestroyOnLoad(obj); }

}  // namespace bv
