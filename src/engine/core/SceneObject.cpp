/*
 * Keeps the state of scene objects and their components, finds objects by name, path or tag, and
 * delivers named messages. Changes of tag, activity, enabled state and component list are stored
 * here and reported to the Engine if there is one, while lookups, timed calls and routines require
 * it to exist. Lookups rely on the cached activeInHierarchy_ flag, which RefreshActive pushes down
 * the tree. Message delivery holds its targets through Ref, because a handler may destroy any of
 * them.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ScratchScope.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace bv {

// The transform is a direct member and not an entry of components_, so it gets here the links that
// Attach gives to other components.
SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    transform_.object_ = this;
    transform_.transform_ = &transform_;
    transform_.type_ = &TypeOf<Transform>();
    transform_.awoken_ = true;
}

SceneObject::~SceneObject() {
    // Marked dead first, so that every Ref to this object already reads null while the engine
    // forgets it and the components are destroyed.
    MarkDead();
    if (auto* e = Engine::TryGet()) e->Forget(this);
    components_.clear();
}

void SceneObject::SetTag(std::string t) {
    if (t == tag_) return;
    std::string from = std::move(tag_);
    tag_ = std::move(t);
    // Runs after the switch: the object already carries the new tag, and the old one is passed
    // along separately.
    if (auto* e = Engine::TryGet()) e->OnTagChanged(this, from);
}

void SceneObject::RefreshActive() {
    const Transform* p = transform_.parent();
    // A missing parent, or one without an object, counts as active. An object with active_ true
    // under an inactive parent still gets false.
    const bool now = active_ && (!p || !p->gameObject() || p->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the children were consistent with the old value
    // Must be stored before the loop, since each child reads its parent's flag.
    activeInHierarchy_ = now;
    for (Transform* ch : transform_.children())
        if (SceneObject* o = ch->gameObject()) o->RefreshActive();
}

SceneObject* SceneObject::Create(std::string name, Scene* scene) {
    return Engine::Get().NewObject(std::move(name), scene);
}

// Takes ownership and fills in the back links before the engine hears of the component. The type
// is kept by address, so it must outlive the component.
void SceneObject::Attach(std::unique_ptr<Component> c, const ComponentType& type) {
    Component* raw = c.get();
    raw->object_ = this;
    raw->transform_ = &transform_;
    raw->type_ = &type;
    components_.push_back(std::move(c));
    if (auto* e = Engine::TryGet()) e->OnComponentAttached(raw);
}

void SceneObject::SetActive(bool value) {
    if (active_ == value) return;
    // The engine is told only when the effective state changes. Under an inactive parent,
    // SetActive(true) sets active_ but activeInHierarchy_ stays false, so OnActivated is not
    // called.
    const bool wasActive = activeInHierarchy_;
    Engine* e = Engine::TryGet();
    if (e && wasActive && !value) {
        // OnDisable still sees the object active; the flags go down once every handler ran.
        e->OnDeactivated(this);
        active_ = false;
        RefreshActive();
        return;
    }
    active_ = value;
    // Activation runs the other way round from deactivation: the flags of the whole subtree are up
    // before OnActivated.
    RefreshActive();
    if (e && !wasActive && activeInHierarchy_) e->OnActivated(this);
}

namespace {
// Splits at the first slash: "Root/Child/Leaf" looks for a root named "Root" and lets its
// transform find "Child/Leaf". With nothing after the slash the root itself is the result. If one
// root lacks the rest of the path, the search goes on with the next root of that name.
SceneObject* FindByPath(std::string_view path) {
    const size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    SceneObject* found = nullptr;
    Engine::Get().ForEachLiveObject([&](SceneObject* o) {
        if (found || o->transform()->parent() || o->name() != rootName || !o->activeInHierarchy()) return;
        if (rest.empty())
            found = o;
        else if (Transform* t = o->transform()->Find(rest); t && t->gameObject()->activeInHierarchy())
            found = t->gameObject();
    });
    return found;
}
}  // namespace

// A plain name matches at any depth, whereas a path must start at an object without a parent.
SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath);
    SceneObject* found = nullptr;
    Engine::Get().ForEachLiveObject([&](SceneObject* o) {
        if (!found && o->name() == nameOrPath && o->activeInHierarchy()) found = o;
    });
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    Engine& e = Engine::Get();
    // The engine's tag list is not assumed to be in scene order, so one pass picks the earliest
    // active object. Without a list, all live objects are walked instead.
    if (const auto* tagged = e.ObjectsTagged(tag)) {
        SceneObject* best = nullptr;
        for (SceneObject* o : *tagged)
            if (!o->destroying_ && o->activeInHierarchy_ && (!best || e.ObjectOrderLess(o, best))) best = o;
        return best;
    }
    SceneObject* found = nullptr;
    Engine::Get().ForEachLiveObject([&](SceneObject* o) {
        if (!found && o->tag() == tag && o->activeInHierarchy()) found = o;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    Engine& e = Engine::Get();
    if (const auto* tagged = e.ObjectsTagged(tag)) {
        for (SceneObject* o : *tagged)
            if (!o->destroying_ && o->activeInHierarchy_) out.push_back(o);
        // Sorted for the same reason as in FindWithTag, whose result is the first entry here.
        std::sort(out.begin(), out.end(),
                  [&e](const SceneObject* a, const SceneObject* b) { return e.ObjectOrderLess(a, b); });
        return out;
    }
    Engine::Get().ForEachLiveObject([&](SceneObject* o) {
        if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o);
    });
    return out;
}

namespace {
// Kept snapshot of a message's targets, shared by nested messages (see ScratchScope).
thread_local std::vector<Ref<Component>> messageTargets;
}  // namespace

void SceneObject::SendMessage(std::string_view name, const MessageArg& arg) {
    // Handlers may add or remove components; walk a snapshot guarded by lifetimes.
    const ScratchScope scope(messageTargets);
    for (auto& c : components_)
        if (c->type().messages->Find(name)) messageTargets.emplace_back(c.get());
    // The end is fixed before any handler runs, so entries added by nested messages are not
    // visited by this loop. Indexing is needed because such additions can reallocate the vector.
    const size_t end = messageTargets.size();
    for (size_t i = scope.base(); i < end; ++i) {
        Component* c = messageTargets[i].get();
        if (!c || c->destroying_) continue;
        // This lookup finds a handler, since only components whose type declares the name entered
        // the snapshot.
        const MessageMap::Handler* h = c->type().messages->Find(name);
        if ((*h)(*c, arg) == MessageResult::WrongArgument)
            Log::Warning("message {} to {}.{}: argument of the wrong kind", name, name_, c->typeName());
    }
}

// Depth first, each object before its children. The object's own handlers may destroy it, hence
// the check through self. Children are listed after those handlers ran, so a child they add is
// reached too, and one destroyed by a sibling's handler is skipped.
void SceneObject::BroadcastMessage(std::string_view name, const MessageArg& arg) {
    Ref<SceneObject> self(this);
    SendMessage(name, arg);
    if (!self) return;
    std::vector<Ref<SceneObject>> kids;
    for (Transform* ch : transform_.children()) kids.emplace_back(ch->gameObject());
    for (auto& k : kids)
        if (SceneObject* o = k.get()) o->BroadcastMessage(name, arg);
}

// ------------------------------------------------------------------------------------------ Component

const std::string& Component::name() const { return object_->name(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }
void Component::SendMessage(std::string_view name, const MessageArg& arg) const {
    object_->SendMessage(name, arg);
}
bool Component::isActiveAndEnabled() const { return enabledSelf() && object_->activeInHierarchy(); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the engine is told, so callbacks run from there already see the new value.
    enabled_ = value;
    if (auto* e = Engine::TryGet()) e->OnBehaviourEnabled(this, value);
}

void Behaviour::Invoke(std::string_view method, float delay) {
    // A rate of 0 marks a single call, so InvokeRepeating with rate 0 makes exactly this request.
    Engine::Get().Invoke(this, method, delay, 0.0f);
}
void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
    Engine::Get().Invoke(this, method, delay, rate);
}
void Behaviour::CancelInvoke() { Engine::Get().CancelInvoke(this, {}); }
void Behaviour::CancelInvoke(std::string_view method) {
    // An empty name is what the overload without arguments passes on, so it is dropped here rather
    // than turned into that call.
    if (!method.empty()) Engine::Get().CancelInvoke(this, method);
}
bool Behaviour::IsInvoking(std::string_view method) const { return Engine::Get().IsInvoking(this, method); }
bool Behaviour::IsInvoking() const { return Engine::Get().IsInvoking(this, {}); }

// Hands the coroutine over to the engine; the name is what StopRoutine and IsRoutineRunning later
// look it up by.
void Behaviour::StartRoutine(Routine routine, std::string_view name) {
    Engine::Get().StartRoutine(this, std::move(routine), name);
}
void Behaviour::StopRoutine(std::string_view name) { Engine::Get().StopRoutine(this, name); }
void Behaviour::StopAllRoutines() { Engine::Get().StopAllRoutines(this); }
bool Behaviour::IsRoutineRunning(std::string_view name) const {
    return Engine::Get().IsRoutineRunning(this, name);
}

// ---------------------------------------------------------------------------------------------- Scene

Scene::~Scene() {
    // Later objects first: children are created after their parents in loaded scenes.
    while (!objects_.empty()) objects_.pop_back();
}

// Keeps creation order and renumbers every slot: A, null, B, null, C becomes A, B, C, and B's slot
// goes from 2 to 1. Indices and iterators into objects_ taken earlier no longer hold.
void Scene::Compact() const {
    if (holes_ == 0) return;
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
    holes_ = 0;
}

// Reads the list without compacting it, so null slots have to be skipped.
std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o && !o->transform()->parent()) out.push_back(o.get());
    return out;
}

namespace detail {
// Counts up from 0 with each call, so a caller has to keep the number it got.
int NextCastSlot() {
    static int next = 0;
    return next++;
}
}  // namespace detail

}  // namespace bv
