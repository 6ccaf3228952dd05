#pragma once
/// Engine: owns the scenes, runs the frame in its fixed order and keeps the schedulers.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace bv {

class Behaviour;
class Component;
class Scene;
class SceneObject;

/// The steps of one frame, in the order they run. Every rule about when game code is called lives here.
enum class FrameStage {
    Input,       ///< poll devices, advance time, activate a finished background scene load
    Start,       ///< Start of components that have not started
    Physics,     ///< fixed steps: push transforms, FixedUpdate, simulate, pull poses, contacts, FixedStep
                 ///< routines
    Update,      ///< Update
    Timers,      ///< due Invokes, then routines (next frame, seconds, real seconds, until), then tweens
    Animation,   ///< animators, animation events, state-exit hooks, root motion
    LateUpdate,  ///< LateUpdate
    Cleanup,     ///< destroy marked objects, apply pending scene loads, flush preferences
    Render,      ///< 3D then UI (nothing headless), then EndOfFrame routines
};

inline constexpr std::array<FrameStage, 9> kFrameOrder = {
    FrameStage::Input,      FrameStage::Start,   FrameStage::Physics,
    FrameStage::Update,     FrameStage::Timers,  FrameStage::Animation,
    FrameStage::LateUpdate, FrameStage::Cleanup, FrameStage::Render};

/// Fixed steps one frame may run; at the default 0.02 s step it covers the longest frame (1/3 s).
inline constexpr int kMaxFixedStepsPerFrame = 20;

/// A subsystem (physics, animation, audio, input, renderer, scene loading) hooked into the frame.
/// Each hook runs at a fixed point of the frame; the default does nothing.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameBegin() {}                   ///< in Input, after time advanced
    virtual void OnBeforeFixedUpdate() {}            ///< in each fixed step, before FixedUpdate
    virtual void OnFixedStep(float /*dt*/) {}        ///< in each fixed step, after FixedUpdate
    virtual void OnAfterTimers() {}                  ///< in Timers, after routines (tweens)
    virtual void OnAnimate(float /*dt*/) {}          ///< Animation stage
    virtual void OnCleanup() {}                      ///< Cleanup stage, after destruction
    virtual void OnRender() {}                       ///< Render stage
    virtual void OnObjectDestroyed(SceneObject*) {}  ///< an object is about to be freed
    virtual void OnSceneUnloaded(Scene*) {}
};

/// The one engine of the process. Tests create a fresh one per case.
class Engine {
public:
    struct Options {
        bool headless = true;
        float headlessFrameTime = 1.0f / 60.0f;  ///< fixed frame time when headless
        unsigned seed = 0;
    };

    explicit Engine(Options options);
    Engine() : Engine(Options{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine; asserts that one exists.
    static Engine& Get();
    static Engine* TryGet();

    /// Runs one frame: every stage of kFrameOrder.
    void Frame();
    /// Runs n frames.
    void Run(int frames);
    void RunStage(FrameStage stage);
    const Options& options() const { return options_; }
    /// Real seconds for the next frame when not headless (the window loop measures it).
    void SetRealFrameTime(float seconds) { realFrameTime_ = seconds; }

    // Scenes.
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    /// Holds template prototypes: dormant, never run.
    Scene& prototypeScene() { return *prototypes_; }
    /// Replaces the active scene with a new empty one of that name (the old one is torn down first).
    Scene& ReplaceActiveScene(std::string name);
    /// Moves a root object (and its children) to the set kept across scene loads.
    void DontDestroyOnLoad(SceneObject* obj);
    /// Every live object, persistent ones first, then the active scene, in creation order.
    void ForEachLiveObject(const std::function<void(SceneObject*)>& f) const;
    /// Whether a comes before b in that order (components of one object: in their order).
    bool SceneOrderLess(const Component* a, const Component* b) const;
    bool ObjectOrderLess(const SceneObject* a, const SceneObject* b) const;

    /// Every component of the live scenes that is a T, in any state, kept from the first ask on.
    template <typename T>
    const std::vector<Component*>& ComponentsOfType() {
        const auto slot = static_cast<size_t>(detail::CastSlot<T>());
        if (slot >= typeIndexBySlot_.size()) typeIndexBySlot_.resize(slot + 1, nullptr);
        if (!typeIndexBySlot_[slot])
            typeIndexBySlot_[slot] = &AddTypeIndex([](Component* c) { return c->As<T>() != nullptr; });
        return typeIndexBySlot_[slot]->items;
    }
    /// Live objects carrying that tag, in no particular order; null for the default tag (not indexed).
    const std::vector<SceneObject*>* ObjectsTagged(std::string_view tag) const;

    // Construction batches: objects made during loading or cloning wake up together once the batch ends.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    /// Abandons a failed batch: its objects are freed without any lifecycle call.
    void AbortBatch(const std::vector<SceneObject*>& created);

    // Destruction.
    void Destroy(SceneObject* obj, float delay = 0.0f);
    void Destroy(Component* c, float delay = 0.0f);
    /// Tears an object down now (tests and scene unloading).
    void DestroyImmediate(SceneObject* obj);
    /// Lets the behaviours of an object and its children run Start again once they are next awake, as a
    /// new clone's would (an object reused instead of cloned).
    void Restart(SceneObject* obj);

    // Systems.
    template <typename T>
    T* AddSystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        systems_.push_back(std::move(s));
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Work queued for the Cleanup stage (scene loads use it).
    void AtCleanup(std::function<void()> fn) { cleanupQueue_.push_back(std::move(fn)); }

    // Schedulers (Behaviour forwards here).
    void StartRoutine(Behaviour* owner, Routine routine, std::string_view name);
    void StopRoutine(Behaviour* owner, std::string_view name);
    void StopAllRoutines(const Component* owner);
    bool IsRoutineRunning(const Behaviour* owner, std::string_view name) const;
    int runningRoutineCount() const;
    void Invoke(Behaviour* owner, std::string_view method, float delay, float rate);
    void CancelInvoke(const Component* owner, std::string_view method);      // empty name: all
    bool IsInvoking(const Behaviour* owner, std::string_view method) const;  // empty name: any

    /// Counter of scheduler passes; routine waits compare against it.
    unsigned long pass() const { return pass_; }
    unsigned long fixedStepCount() const { return fixedSteps_; }

    // Called by SceneObject and Component.
    void OnComponentAttached(Component* c);
    void OnActivated(SceneObject* obj);
    void OnDeactivated(SceneObject* obj);
    void OnBehaviourEnabled(Behaviour* b, bool enabled);
    void OnTagChanged(SceneObject* obj, const std::string& from);
    /// Drops an object's components from the frame lists and indexes (it is being freed).
    void Forget(SceneObject* obj);
    SceneObject* NewObject(std::string name, Scene* scene);

private:
    struct RoutineEntry {
        Behaviour* owner = nullptr;
        std::shared_ptr<LifeToken> ownerLife;
        std::string name;
        Routine routine;
        bool stopped = false;
        bool running = false;
    };

    struct InvokeEntry {
        Behaviour* owner;
        std::shared_ptr<LifeToken> ownerLife;
        std::string method;
        double due;
        float rate;  // <= 0: once
        bool cancelled = false;
    };

    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };
    struct TypeIndex {
        bool (*matches)(Component*);
        std::vector<Component*> items;
        int bit;  // in Component::indexMask_, or -1 past the first 64
    };
    struct StartEntry {
        int order;  // registry index when queued
        Behaviour* behaviour;
        bool operator>(const StartEntry& o) const { return order > o.order; }
    };
    enum StageList { kFixedList, kUpdateList, kLateList, kStageLists };

    void StageInput();
    void StageStart();
    void StagePhysics();
    void StageUpdate();
    void StageTimers();
    void StageAnimation();
    void StageLateUpdate();
    void StageCleanup();
    void StageRender();

    void Wake(Component* c);
    void NotifyDisable(Component* c);
    void TearDown(SceneObject* obj);
    void Free(SceneObject* obj);
    void ResumeRoutines(WaitKind stage);
    void CompactBehaviours();
    TypeIndex& AddTypeIndex(bool (*matches)(Component*));
    void IndexComponent(Component* c);
    void UnindexComponent(Component* c);
    void Unregister(Component* c);
    void QueueStart(Behaviour* b);
    template <typename F>
    void ForEachRunningBehaviour(StageList list, F&& f);
    template <typename F>
    void ForEachSystem(F&& f) {
        // By index: a hook may add a system (a first resource load during a scene activation, say).
        for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
    }

    Options options_;
    float realFrameTime_ = 1.0f / 60.0f;
    float physicsAccumulator_ = 0.0f;
    bool droppedPhysicsTime_ = false;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> prototypes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Behaviour*> behaviours_;  // creation order; null where destroyed
    // Behaviours with their own FixedUpdate, Update or LateUpdate, in creation order; null where destroyed.
    std::array<std::vector<Behaviour*>, kStageLists> stageLists_;
    std::vector<StartEntry> startQueue_;  // a min-heap on order: awake, enabled and not started yet
    std::vector<std::unique_ptr<TypeIndex>> typeIndexes_;
    std::vector<TypeIndex*> typeIndexBySlot_;
    std::map<std::string, std::vector<SceneObject*>, std::less<>> tagged_;
    std::uint64_t nextSerial_ = 1;
    bool behavioursDirty_ = false;
    int batchDepth_ = 0;
    std::vector<Component*> batchPending_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    // Finished entries kept for the next StartRoutine, their name's room included: starting allocates
    // nothing.
    std::vector<std::unique_ptr<RoutineEntry>> spareRoutines_;
    std::vector<InvokeEntry> invokes_;
    // Kept buffers, so switching objects on and off and running due calls allocate nothing. The walks are
    // re-entrant: a handler's own walk works above the caller's part and gives it back before returning.
    std::vector<size_t> dueInvokes_;
    std::vector<SceneObject*> walk_;
    std::vector<Ref<Component>> waking_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::function<void()>> cleanupQueue_;
    unsigned long pass_ = 1;
    unsigned long fixedSteps_ = 0;
    bool tearingDown_ = false;
};

/// Marks an object for removal at the end of the frame (after delay seconds of scaled time).
void Destroy(SceneObject* obj, float delay = 0.0f);
void Destroy(Component* c, float delay = 0.0f);
void DontDestroyOnLoad(SceneObject* obj);

}  // namespace bv
