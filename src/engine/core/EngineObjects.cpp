// How objects and components come and go: creation, waking, activation, tags, type indexes and
// destruction.
#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/ScratchScope.h"
#include "engine/base/Time.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace bv {
namespace {
// Carries objects and components from creation to release. Components of live scenes are entered
// in the frame lists and type indexes, then woken: Awake, OnEnable, then queued for Start. While a
// batch is open, waking is just collected in batchPending_ and the outermost EndBatch delivers it.
// Destroy only queues a request; TearDown makes the farewell calls and Free then releases the
// memory. Removed behaviours leave null entries behind, so positions stay valid until
// CompactBehaviours closes the gaps and renumbers.
constexpr std::string_view kDefaultTag = "Untagged";
}  // namespace

SceneObject* Engine::NewObject(std::string name, Scene* scene) {
    if (!scene) scene = active_.get();
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene));
    SceneObject* raw = obj.get();
    raw->serial_ = nextSerial_++;
    // Read before the push, so it is the position the object is about to take: with 3 slots in use
    // it gets slot 3. Free relies on it to reach the object without a search.
    raw->sceneSlot_ = scene->objects_.size();
    scene->objects_.push_back(std::move(obj));
    return raw;
}

void Engine::OnComponentAttached(Component* c) {
    SceneObject* obj = c->gameObject();
    // Objects and components draw from one counter, and even components outside live scenes get a
    // serial. SceneOrderLess sorts the components of one object by it.
    c->serial_ = nextSerial_++;
    if (!obj->scene() || !obj->scene()->live()) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->registryIndex_ = static_cast<int>(behaviours_.size());
        behaviours_.push_back(b);
        const ComponentType& t = b->type();
        // In the order of StageList; a behaviour joins just the lists whose hook its type has.
        const bool hooks[kStageLists] = {t.fixedUpdate, t.update, t.lateUpdate};
        for (int l = 0; l < kStageLists; ++l)
            if (hooks[l]) {
                b->stageSlots_[l] = static_cast<int>(stageLists_[l].size());
                stageLists_[l].push_back(b);
            }
    }
    // Indexed before it wakes, so a lookup made from its own Awake finds it in the indexes that
    // already exist.
    IndexComponent(c);
    if (batchDepth_ > 0)
        batchPending_.push_back(c);
    else if (obj->activeInHierarchy())
        Wake(c);
}

// Each step has its own flag, so repeated calls are harmless and a later call picks up what an
// earlier one skipped. A disabled component gets Awake now and OnEnable from the Wake that follows
// its enabling.
void Engine::Wake(Component* c) {
    if (c->destroying_) return;
    if (!c->awoken_) {
        // Set before the call: Awake may toggle its object and come back here, and must not run
        // twice.
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (!c->enableNotified_ && c->enabledSelf() && c->gameObject()->activeInHierarchy() && !c->destroying_) {
        c->enableNotified_ = true;
        c->OnEnable();
    }
    // Only a Behaviour is given a registry index, which is what makes this cast valid.
    if (c->registryIndex_ >= 0) QueueStart(static_cast<Behaviour*>(c));
}

// Pairs each OnDisable with an earlier OnEnable. Tearing down an object that is already inactive
// therefore sends no second OnDisable.
void Engine::NotifyDisable(Component* c) {
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
    }
}

void Engine::EndBatch() {
    ENGINE_ASSERT(batchDepth_ > 0);
    // Batches nest: at depth 2 the inner call drops to 1 and returns, and the outer one wakes
    // everything.
    if (--batchDepth_ > 0) return;
    // Taken out first, so a batch opened by one of the handlers below collects into an empty list.
    auto pending = std::move(batchPending_);
    batchPending_.clear();
    // Held as Refs because one component's Awake may free another that is still waiting its turn.
    std::vector<Ref<Component>> refs(pending.begin(), pending.end());
    for (auto& r : refs)
        if (Component* c = r.get(); c && c->gameObject()->activeInHierarchy()) Wake(c);
}

void Engine::AbortBatch(const std::vector<SceneObject*>& created) {
    // Nothing of a failed load may survive: free without lifecycle calls, children with their roots.
    std::vector<Ref<SceneObject>> refs(created.begin(), created.end());
    // Must come before the wake-up at the end, or components of the failed objects would get
    // Awake.
    std::erase_if(batchPending_, [&](Component* c) {
        return std::find(created.begin(), created.end(), c->gameObject()) != created.end();
    });
    // Freeing a root takes its children along, and their Refs then read null.
    for (auto& r : refs)
        if (SceneObject* o = r.get(); o && !o->transform()->parent()) Free(o);
    // What remains hangs under an object that is not part of the failed set, so no root above took
    // it along.
    for (auto& r : refs)
        if (SceneObject* o = r.get()) Free(o);
    if (batchDepth_ > 0) --batchDepth_;
    // What was switched on during the batch, outside it, still wakes.
    if (batchDepth_ == 0 && !batchPending_.empty()) {
        // Reopens one level, so EndBatch passes its assert and its decrement from 1 to 0 triggers
        // the waking.
        ++batchDepth_;
        EndBatch();
    }
}

void Engine::OnActivated(SceneObject* obj) {
    if (!obj->scene() || !obj->scene()->live() || !obj->activeInHierarchy()) return;
    // Entries below base belong to a walk further up the call stack; this one stops when it is
    // back at base.
    const size_t base = walk_.size();
    if (batchDepth_ > 0) {
        // The batch wakes everything at its end, this object's components too.
        walk_.push_back(obj);
        while (walk_.size() > base) {
            SceneObject* o = walk_.back();
            walk_.pop_back();
            // A child switched off itself stays inactive under an active parent, and so does its
            // whole subtree.
            if (!o->activeSelf()) continue;
            for (auto& c : o->components_) batchPending_.push_back(c.get());
            for (Transform* ch : o->transform()->children()) walk_.push_back(ch->gameObject());
        }
        return;
    }
    // The subtree is gathered in full before the first handler runs, since handlers may add, free
    // or move objects.
    const ScratchScope waking(waking_);
    walk_.push_back(obj);
    while (walk_.size() > base) {
        SceneObject* o = walk_.back();
        walk_.pop_back();
        if (!o->activeSelf()) continue;
        for (auto& c : o->components_) waking_.emplace_back(c.get());
        auto& ch = o->transform()->children();
        // Pushed in reverse because the stack pops the last one first: for children A and B, A and
        // its subtree come out before B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) walk_.push_back((*it)->gameObject());
    }
    const size_t to = waking_.size();
    // By index: a handler that activates something else grows the list (and may move it) past `to`.
    for (size_t i = waking.base(); i < to; ++i)
        if (Component* c = waking_[i].get()) Wake(c);
}

void Engine::OnDeactivated(SceneObject* obj) {
    if (!obj->scene() || !obj->scene()->live()) return;
    const size_t base = walk_.size();
    walk_.push_back(obj);
    while (walk_.size() > base) {
        SceneObject* o = walk_.back();
        walk_.pop_back();
        for (auto& c : o->components_) {
            // OnDisable goes first, so an Invoke it makes is cancelled below with the rest; the
            // empty name cancels them all.
            NotifyDisable(c.get());
            StopAllRoutines(c.get());
            CancelInvoke(c.get(), {});
        }
        // A child switched off on its own was inactive before, so nothing changes for its subtree.
        for (Transform* ch : o->transform()->children())
            if (ch->gameObject()->activeSelf()) walk_.push_back(ch->gameObject());
    }
}

void Engine::Restart(SceneObject* obj) {
    if (!obj) return;
    for (auto& c : obj->components_)
        if (c->registryIndex_ >= 0) {
            auto* b = static_cast<Behaviour*>(c.get());
            // awoken_ stays set: Start is repeated, Awake is not.
            b->started_ = false;
            QueueStart(b);
        }
    for (Transform* ch : obj->transform()->children()) Restart(ch->gameObject());
}

void Engine::OnBehaviourEnabled(Behaviour* b, bool enabled) {
    if (!b->gameObject()->scene() || !b->gameObject()->scene()->live()) return;
    // Under an inactive object nothing is sent now; OnActivated wakes the component later and Wake
    // reads its enabled state then.
    if (!b->gameObject()->activeInHierarchy()) return;
    if (!enabled)
        NotifyDisable(b);
    else if (batchDepth_ > 0)
        batchPending_.push_back(b);  // the batch wakes everything at its end
    else
        Wake(b);
}

// Expects the object to carry its new tag already, with the old one in from. Going from the
// default tag to another only adds an entry, and going back only removes one.
void Engine::OnTagChanged(SceneObject* obj, const std::string& from) {
    if (!obj->scene() || !obj->scene()->live()) return;
    if (from != kDefaultTag)
        if (auto it = tagged_.find(from); it != tagged_.end()) std::erase(it->second, obj);
    if (obj->tag() != kDefaultTag) tagged_[obj->tag()].push_back(obj);
}

const std::vector<SceneObject*>* Engine::ObjectsTagged(std::string_view tag) const {
    // Lets callers tell a tag nobody carries (an empty list) from the default tag (null).
    static const std::vector<SceneObject*> kNone;
    if (tag == kDefaultTag) return nullptr;
    auto it = tagged_.find(tag);
    return it == tagged_.end() ? &kNone : &it->second;
}

// Needs the object's tag and component list intact, so it has to run before they are destroyed.
void Engine::Forget(SceneObject* obj) {
    if (obj->tag() != kDefaultTag)
        if (auto it = tagged_.find(obj->tag()); it != tagged_.end()) std::erase(it->second, obj);
    for (auto& c : obj->components_) Unregister(c.get());
}

void Engine::Unregister(Component* c) {
    if (c->registryIndex_ >= 0) {
        auto* b = static_cast<Behaviour*>(c);
        // The entry is nulled, not erased: erasing would shift every later behaviour away from its
        // stored index. behavioursDirty_ records that there are gaps to close.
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
        // The entry stays in the heap with its order unchanged, so the heap remains valid.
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
    // Indexes 0 to 63 get a bit in the component's mask. From the 65th on the bit is -1, and
    // removal has to search the list instead.
    index->bit = typeIndexes_.size() < 64 ? static_cast<int>(typeIndexes_.size()) : -1;
    // Prototypes are left out, matching OnComponentAttached, which indexes live scenes only.
    for (Scene* s : {persistent_.get(), active_.get()})
        for (const auto& o : s->objects_)
            if (o)
                for (const auto& c : o->components_)
                    if (matches(c.get())) {
                        index->items.push_back(c.get());
                        if (index->bit >= 0) c->indexMask_ |= std::uint64_t{1} << index->bit;
                    }
    typeIndexes_.push_back(std::move(index));
    // The index is held by pointer, so this reference and those in typeIndexBySlot_ survive growth
    // of typeIndexes_.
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
    // Skips lists the component is not in. With mask 9 (bits 0 and 3), index 3 gives 9 >> 3 & 1 =
    // 1 and is searched; index 1 gives 4 & 1 = 0 and is not.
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
    // A negative delay counts as zero: at time 10, a delay of 2 is due at 12 and -1 at 10.
    // destroying_ is not set yet, so the object keeps living until its teardown.
    destroyQueue_.push_back({obj, nullptr, Time::time + std::max(0.0f, delay)});
}

void Engine::Destroy(Component* c, float delay) {
    if (!c || c->destroying_) return;
    // The hierarchy walks and Free use an object's transform without checking, so it must last as
    // long as the object.
    if (dynamic_cast<Transform*>(c)) {
        Log::Warning("a Transform cannot be destroyed on its own ({})", c->gameObject()->name());
        return;
    }
    destroyQueue_.push_back({nullptr, c, Time::time + std::max(0.0f, delay)});
}

// Makes the farewell calls but frees nothing. The child list is copied because an OnDestroy may
// change the hierarchy during the loop.
void Engine::TearDown(SceneObject* obj) {
    // Children first, so a parent's OnDestroy still finds its own components alive.
    for (Transform* ch : std::vector<Transform*>(obj->transform()->children())) TearDown(ch->gameObject());
    obj->destroying_ = true;
    for (auto& c : obj->components_) {
        NotifyDisable(c.get());
        // A component that never had Awake gets no OnDestroy either.
        if (c->awoken_) c->OnDestroy();
        c->destroying_ = true;
        // After OnDestroy, so that anything it scheduled is dropped too.
        StopAllRoutines(c.get());
        CancelInvoke(c.get(), {});
    }
    // Systems hear of it while the object and its components are still in memory.
    ForEachSystem([&](EngineSystem& s) { s.OnObjectDestroyed(obj); });
}

void Engine::DestroyImmediate(SceneObject* obj) {
    if (!obj || (obj->destroying_ && !tearingDown_)) return;
    TearDown(obj);
    Free(obj);
}

void Engine::Free(SceneObject* obj) {
    // Works on a copy, since each child detaches itself from this object on the next line of its
    // own Free.
    for (Transform* ch : std::vector<Transform*>(obj->transform()->children())) Free(ch->gameObject());
    obj->transform()->SetParent(nullptr, false);
    Scene* scene = obj->scene_;
    auto& list = scene->objects_;
    if (obj->sceneSlot_ < list.size() && list[obj->sceneSlot_].get() == obj) {
        ++scene->holes_;
        // The slot is emptied, not erased, so the sceneSlot_ of later objects stays right.
        list[obj->sceneSlot_].reset();  // frees the object and its components
    }
}

// Moves entries, so it must not run while one of these lists is being walked by index. From [A,
// null, C], C goes from index 2 to 1.
void Engine::CompactBehaviours() {
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = static_cast<int>(i);
    for (int l = 0; l < kStageLists; ++l) {
        auto& v = stageLists_[l];
        std::erase(v, nullptr);
        for (size_t i = 0; i < v.size(); ++i) v[i]->stageSlots_[l] = static_cast<int>(i);
    }
    std::erase_if(startQueue_, [](const StartEntry& e) { return e.behaviour == nullptr; });
    // Queued entries still hold the old indexes; they take the new ones before the heap is rebuilt
    // with the lowest order in front.
    for (auto& e : startQueue_) e.order = e.behaviour->registryIndex_;
    std::make_heap(startQueue_.begin(), startQueue_.end(), std::greater<>());
    behavioursDirty_ = false;
}

}  // namespace bv
