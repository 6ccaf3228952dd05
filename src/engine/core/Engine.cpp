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
constexpr std::string_view kDefaultTag = "Untagged";
}  // namespace

struct Engine::RoutineEntry {
    Behaviour* owner;
    std::shared_ptr<LifeToken> ownerLife;
    std::string name;
    Routine routine;
    bool stopped = false;
    bool running = false;
};

struct Engine::InvokeEntry {
    Behaviour* owner;
    std::shared_ptr<LifeToken> ownerLife;
    std::string method;
    double due;
    float rate;  // <= 0: once
    bool cancelled = false;
};

struct Engine::PendingDestroy {
    Ref<SceneObject> object;
    Ref<Component> component;
    double due;
};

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
void Engine::ForEachSystem(F&& f) {
    // By index: a hook may add a system (a first resource load during a scene activation, say).
    for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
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

// ------------------------------------------------------------------------------------------ routines

namespace detail {
Routine::WaitState MakeWait(WaitKind kind, double seconds, std::function<bool()> pred) {
    Routine::WaitState w;
    w.kind = kind;
    w.predicate = std::move(pred);
    Engine* e = Engine::TryGet();
    w.pass = e ? e->pass() : 0;
    w.frame = Time::frameCount;
    w.step = e ? e->fixedStepCount() : 0;
    if (kind == WaitKind::Seconds) w.until = Time::time + seconds;
    if (kind == WaitKind::RealSeconds) w.until = Time::realtimeSinceStartup + seconds;
    return w;
}
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error("routine ended by an exception: {}", ex.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

Routine::Handle Routine::Leaf(Handle root) {
    Handle h = root;
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool Routine::Ready(Handle root, WaitKind stage, const Clock& now) {
    const WaitState& w = Leaf(root).promise().wait;
    if (w.pass >= now.pass) return false;  // waits begun in this pass resume in a later one
    const bool laterFrame = stage == WaitKind::NextFrame && now.frame > w.frame;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::FixedStep:
            return stage == WaitKind::FixedStep && now.step > w.step;
        case WaitKind::EndOfFrame:
            return stage == WaitKind::EndOfFrame;
        case WaitKind::Seconds:
            return laterFrame && now.time + 1e-6 >= w.until;
        case WaitKind::RealSeconds:
            return laterFrame && now.realtime + 1e-6 >= w.until;
        case WaitKind::Until:
            return laterFrame && (!w.predicate || w.predicate());
        case WaitKind::Child:
            return false;
    }
    return false;
}

bool Routine::Drive(Handle root) {
    for (;;) {
        Handle leaf = Leaf(root);
        leaf.resume();
        if (!leaf.done()) {
            if (leaf.promise().child) continue;  // just awaited a routine: start it now
            return false;
        }
        if (leaf == root) return true;
        Handle parent = leaf.promise().parent;
        parent.promise().child = {};
        leaf.destroy();
    }
}

void Engine::StartRoutine(Behaviour* owner, Routine routine, std::string_view name) {
    if (!routine.valid() || routine.done()) return;
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Warning("StartRoutine {} refused: {} is inactive", name, owner->gameObject()->name());
        return;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = owner;
    entry->ownerLife = owner->life();
    entry->name = std::string(name);
    entry->routine = std::move(routine);
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    e->running = true;
    ++pass_;
    const bool finished = Routine::Drive(e->routine.handle());
    e->running = false;
    if (finished) e->stopped = true;
    if (e->stopped) e->routine.Reset();
}

void Engine::ResumeRoutines(WaitKind stage) {
    ++pass_;
    const unsigned long pass = pass_;
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped || !e->ownerLife->alive || !e->routine.valid()) continue;
        const Routine::Clock now{pass, Time::frameCount, fixedSteps_, Time::time, Time::realtimeSinceStartup};
        if (!Routine::Ready(e->routine.handle(), stage, now)) continue;
        e->running = true;
        const bool finished = Routine::Drive(e->routine.handle());
        e->running = false;
        if (finished) e->stopped = true;
        if (e->stopped) e->routine.Reset();
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        return !e->running && (e->stopped || !e->ownerLife->alive || !e->routine.valid());
    });
    ++pass_;
}

void Engine::StopRoutine(Behaviour* owner, std::string_view name) {
    for (auto& e : routines_)
        if (e->owner == owner && !e->stopped && e->name == name) {
            e->stopped = true;
            if (!e->running) e->routine.Reset();
        }
}

void Engine::StopAllRoutines(const Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner && !e->stopped) {
            e->stopped = true;
            if (!e->running) e->routine.Reset();
        }
}

bool Engine::IsRoutineRunning(const Behaviour* owner, std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const std::unique_ptr<RoutineEntry>& e) {
        return e->owner == owner && !e->stopped && e->ownerLife->alive && e->name == name;
    });
}

int Engine::runningRoutineCount() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](const std::unique_ptr<RoutineEntry>& e) {
            return !e->stopped && e->ownerLife->alive && e->routine.valid();
        }));
}

// ------------------------------------------------------------------------------------------ invokes

void Engine::Invoke(Behaviour* owner, std::string_view method, float delay, float rate) {
    if (!owner->type().messages->Find(method)) {
        Log::Warning("Invoke: {} has no method named {}", owner->typeName(), method);
        return;
    }
    invokes_.push_back({owner, owner->life(), std::string(method), Time::time + std::max(0.0f, delay), rate});
}

void Engine::CancelInvoke(const Component* owner, std::string_view method) {
    for (auto& e : invokes_)
        if (e.owner == owner && (method.empty() || e.method == method)) e.cancelled = true;
}

bool Engine::IsInvoking(const Behaviour* owner, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return e.owner == owner && !e.cancelled && (method.empty() || e.method == method);
    });
}

// ------------------------------------------------------------------------------------ object lifecycle

SceneObject* Engine::NewObject(std::string name, Scene* scene) {
    if (!scene) scene = active_.get();
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene));
    SceneObject* raw = obj.get();
    raw->serial_ = nextSerial_++;
    raw->sceneSlot_ = scene->objects_.size();
    scene->objects_.push_back(std::move(obj));
    return raw;
}

void Engine::OnComponentAttached(Component* c) {
    SceneObject* obj = c->gameObject();
    c->serial_ = nextSerial_++;
    if (!obj->scene() || !obj->scene()->live()) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->registryIndex_ = static_cast<int>(behaviours_.size());
        behaviours_.push_back(b);
        const ComponentType& t = b->type();
        const bool hooks[kStageLists] = {t.fixedUpdate, t.update, t.lateUpdate};
        for (int l = 0; l < kStageLists; ++l)
            if (hooks[l]) {
                b->stageSlots_[l] = static_cast<int>(stageLists_[l].size());
                stageLists_[l].push_back(b);
            }
    }
    IndexComponent(c);
    if (batchDepth_ > 0)
        batchPending_.push_back(c);
    else if (obj->activeInHierarchy())
        Wake(c);
}

void Engine::Wake(Component* c) {
    if (c->destroying_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (!c->enableNotified_ && c->enabledSelf() && c->gameObject()->activeInHierarchy() && !c->destroying_) {
        c->enableNotified_ = true;
        c->OnEnable();
    }
    if (c->registryIndex_ >= 0) QueueStart(static_cast<Behaviour*>(c));
}

void Engine::NotifyDisable(Component* c) {
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
    }
}

void Engine::EndBatch() {
    ENGINE_ASSERT(batchDepth_ > 0);
    if (--batchDepth_ > 0) return;
    auto pending = std::move(batchPending_);
    batchPending_.clear();
    std::vector<Ref<Component>> refs(pending.begin(), pending.end());
    for (auto& r : refs)
        if (Component* c = r.get(); c && c->gameObject()->activeInHierarchy()) Wake(c);
}

void Engine::AbortBatch(const std::vector<SceneObject*>& created) {
    // Nothing of a failed load may survive: free without lifecycle calls, children with their roots.
    std::vector<Ref<SceneObject>> refs(created.begin(), created.end());
    std::erase_if(batchPending_, [&](Component* c) {
        return std::find(created.begin(), created.end(), c->gameObject()) != created.end();
    });
    for (auto& r : refs)
        if (SceneObject* o = r.get(); o && !o->transform()->parent()) Free(o);
    for (auto& r : refs)
        if (SceneObject* o = r.get()) Free(o);
    if (batchDepth_ > 0) --batchDepth_;
    // What was switched on during the batch, outside it, still wakes.
    if (batchDepth_ == 0 && !batchPending_.empty()) {
        ++batchDepth_;
        EndBatch();
    }
}

void Engine::OnActivated(SceneObject* obj) {
    if (!obj->scene() || !obj->scene()->live() || !obj->activeInHierarchy()) return;
    const size_t base = walk_.size();
    if (batchDepth_ > 0) {
        // The batch wakes everything at its end, this object's components too.
        walk_.push_back(obj);
        while (walk_.size() > base) {
            SceneObject* o = walk_.back();
            walk_.pop_back();
            if (!o->activeSelf()) continue;
            for (auto& c : o->components_) batchPending_.push_back(c.get());
            for (Transform* ch : o->transform()->children()) walk_.push_back(ch->gameObject());
        }
        return;
    }
    const size_t from = waking_.size();
    walk_.push_back(obj);
    while (walk_.size() > base) {
        SceneObject* o = walk_.back();
        walk_.pop_back();
        if (!o->activeSelf()) continue;
        for (auto& c : o->components_) waking_.emplace_back(c.get());
        auto& ch = o->transform()->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) walk_.push_back((*it)->gameObject());
    }
    const size_t to = waking_.size();
    // By index: a handler that activates something else grows the list (and may move it) past `to`.
    for (size_t i = from; i < to; ++i)
        if (Component* c = waking_[i].get()) Wake(c);
    waking_.erase(waking_.begin() + static_cast<std::ptrdiff_t>(from), waking_.end());
}

void Engine::OnDeactivated(SceneObject* obj) {
    if (!obj->scene() || !obj->scene()->live()) return;
    const size_t base = walk_.size();
    walk_.push_back(obj);
    while (walk_.size() > base) {
        SceneObject* o = walk_.back();
        walk_.pop_back();
        for (auto& c : o->components_) {
            NotifyDisable(c.get());
            StopAllRoutines(c.get());
            CancelInvoke(c.get(), {});
        }
        for (Transform* ch : o->transform()->children())
            if (ch->gameObject()->activeSelf()) walk_.push_back(ch->gameObject());
    }
}

void Engine::Restart(SceneObject* obj) {
    if (!obj) return;
    for (auto& c : obj->components_)
        if (c->registryIndex_ >= 0) {
            auto* b = static_cast<Behaviour*>(c.get());
            b->started_ = false;
            QueueStart(b);
        }
    for (Transform* ch : obj->transform()->children()) Restart(ch->gameObject());
}

void Engine::OnBehaviourEnabled(Behaviour* b, bool enabled) {
    if (!b->gameObject()->scene() || !b->gameObject()->scene()->live()) return;
    if (!b->gameObject()->activeInHierarchy()) return;
    if (!enabled)
        NotifyDisable(b);
    else if (batchDepth_ > 0)
        batchPending_.push_back(b);  // the batch wakes everything at its end
    else
        Wake(b);
}

void Engine::OnTagChanged(SceneObject* obj, const std::string& from) {
    if (!obj->scene() || !obj->scene()->live()) return;
    if (from != kDefaultTag)
        if (auto it = tagged_.find(from); it != tagged_.end()) std::erase(it->second, obj);
    if (obj->tag() != kDefaultTag) tagged_[obj->tag()].push_back(obj);
}

const std::vector<SceneObject*>* Engine::ObjectsTagged(std::string_view tag) const {
    static const std::vector<SceneObject*> kNone;
    if (tag == kDefaultTag) return nullptr;
    auto it = tagged_.find(tag);
    return it == tagged_.end() ? &kNone : &it->second;
}

void Engine::Forget(SceneObject* obj) {
    if (obj->tag() != kDefaultTag)
        if (auto it = tagged_.find(obj->tag()); it != tagged_.end()) std::erase(it->second, obj);
    for (auto& c : obj->components_) Unregister(c.get());
}

void Engine::Unregister(Component* c) {
    if (c->registryIndex_ >= 0) {
        auto* b = static_cast<Behaviour*>(c);
        if (static_cast<size_t>(c->registryIndex_) < behaviours_.size() &&
            behaviours_[static_cast<size_t>(c->registryIndex_)] == b)
            behaviours_[static_cast<size_t>(c->registryIndex_)] = nullptr;
        for (int l = 0; l < kStageLists; ++l) {
            const int slot = b->stageSlots_[l];
            if (slot >= 0 && static_cast<size_t>(slot) < stageLists_[l].size() &&
                stageLists_[l][static_cast<size_t>(slot)] == b)
                stageLists_[l][static_cast<size_t>(slot)] = nullptr;
            b->stageSlots_[l] = -1;
        }
        if (b->startQueued_)
            for (auto& e : startQueue_)
                if (e.behaviour == b) e.behaviour = nullptr;
        b->startQueued_ = false;
        c->registryIndex_ = -1;
        behavioursDirty_ = true;
    }
    UnindexComponent(c);
    if (batchDepth_ > 0) std::erase(batchPending_, c);
}

Engine::TypeIndex& Engine::AddTypeIndex(bool (*matches)(Component*)) {
    auto index = std::make_unique<TypeIndex>();
    index->matches = matches;
    index->bit = typeIndexes_.size() < 64 ? static_cast<int>(typeIndexes_.size()) : -1;
    for (Scene* s : {persistent_.get(), active_.get()})
        for (const auto& o : s->objects_)
            if (o)
                for (const auto& c : o->components_)
                    if (matches(c.get())) {
                        index->items.push_back(c.get());
                        if (index->bit >= 0) c->indexMask_ |= std::uint64_t{1} << index->bit;
                    }
    typeIndexes_.push_back(std::move(index));
    return *typeIndexes_.back();
}

void Engine::IndexComponent(Component* c) {
    for (auto& index : typeIndexes_)
        if (index->matches(c)) {
            index->items.push_back(c);
            if (index->bit >= 0) c->indexMask_ |= std::uint64_t{1} << index->bit;
        }
}

void Engine::UnindexComponent(Component* c) {
    for (auto& index : typeIndexes_)
        if (index->bit < 0 || (c->indexMask_ >> index->bit & 1u)) std::erase(index->items, c);
    c->indexMask_ = 0;
}

bool Engine::ObjectOrderLess(const SceneObject* a, const SceneObject* b) const {
    const bool pa = a->scene_ == persistent_.get(), pb = b->scene_ == persistent_.get();
    if (pa != pb) return pa;
    return a->serial_ < b->serial_;
}

bool Engine::SceneOrderLess(const Component* a, const Component* b) const {
    if (a->object_ != b->object_) return ObjectOrderLess(a->object_, b->object_);
    return a->serial_ < b->serial_;
}

void Engine::Destroy(SceneObject* obj, float delay) {
    if (!obj || obj->destroying_) return;
    destroyQueue_.push_back({obj, nullptr, Time::time + std::max(0.0f, delay)});
}

void Engine::Destroy(Component* c, float delay) {
    if (!c || c->destroying_) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Warning("a Transform cannot be destroyed on its own ({})", c->gameObject()->name());
        return;
    }
    destroyQueue_.push_back({nullptr, c, Time::time + std::max(0.0f, delay)});
}

void Engine::TearDown(SceneObject* obj) {
    // Children first, so a parent's OnDestroy still finds its own components alive.
    for (Transform* ch : std::vector<Transform*>(obj->transform()->children())) TearDown(ch->gameObject());
    obj->destroying_ = true;
    for (auto& c : obj->components_) {
        NotifyDisable(c.get());
        if (c->awoken_) c->OnDestroy();
        c->destroying_ = true;
        StopAllRoutines(c.get());
        CancelInvoke(c.get(), {});
    }
    ForEachSystem([&](EngineSystem& s) { s.OnObjectDestroyed(obj); });
}

void Engine::DestroyImmediate(SceneObject* obj) {
    if (!obj || (obj->destroying_ && !tearingDown_)) return;
    TearDown(obj);
    Free(obj);
}

void Engine::Free(SceneObject* obj) {
    for (Transform* ch : std::vector<Transform*>(obj->transform()->children())) Free(ch->gameObject());
    obj->transform()->SetParent(nullptr, false);
    Scene* scene = obj->scene_;
    auto& list = scene->objects_;
    if (obj->sceneSlot_ < list.size() && list[obj->sceneSlot_].get() == obj) {
        ++scene->holes_;
        list[obj->sceneSlot_].reset();  // frees the object and its components
    }
}

void Engine::CompactBehaviours() {
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = static_cast<int>(i);
    for (int l = 0; l < kStageLists; ++l) {
        auto& v = stageLists_[l];
        std::erase(v, nullptr);
        for (size_t i = 0; i < v.size(); ++i) v[i]->stageSlots_[l] = static_cast<int>(i);
    }
    std::erase_if(startQueue_, [](const StartEntry& e) { return e.behaviour == nullptr; });
    for (auto& e : startQueue_) e.order = e.behaviour->registryIndex_;
    std::make_heap(startQueue_.begin(), startQueue_.end(), std::greater<>());
    behavioursDirty_ = false;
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
