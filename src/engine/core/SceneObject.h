#pragma once
/// SceneObject: a named node of a scene with tag, layer, active flag, a Transform and components.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace bv {

class Scene;

/// One object of a scene. Created through Engine (or SceneObject::Create) and removed with Destroy.
class SceneObject : public Lifetime {
public:
    ~SceneObject() override;

    /// Creates an empty object in the active scene (or the given one).
    static SceneObject* Create(std::string name = "New Object", Scene* scene = nullptr);
    /// First active object with that name in the loaded scenes, or a path "Root/Child/Leaf".
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);
    /// First component of that type on an active object of the loaded scenes (enabled or not).
    template <typename T>
    static T* FindObjectOfType() {
        Engine& e = Engine::Get();
        Component* best = nullptr;
        for (Component* c : e.ComponentsOfType<T>())
            if (Findable(c) && (!best || e.SceneOrderLess(c, best))) best = c;
        return best ? best->As<T>() : nullptr;
    }
    template <typename T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        ForEachObjectOfType<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    /// Calls f with every component FindObjectsOfType would return, in the same order, allocating nothing
    /// when they are in creation order.
    template <typename T, typename F>
    static void ForEachObjectOfType(F&& f) {
        Engine& e = Engine::Get();
        const std::vector<Component*>& all = e.ComponentsOfType<T>();
        const Component* last = nullptr;
        bool ordered = true;
        for (Component* c : all) {
            if (!Findable(c)) continue;
            if (last && !e.SceneOrderLess(last, c)) ordered = false;
            last = c;
        }
        if (ordered) {
            for (Component* c : all)
                if (Findable(c)) f(c->As<T>());
            return;
        }
        std::vector<Component*> sorted;
        for (Component* c : all)
            if (Findable(c)) sorted.push_back(c);
        std::sort(sorted.begin(), sorted.end(),
                  [&e](const Component* a, const Component* b) { return e.SceneOrderLess(a, b); });
        for (Component* c : sorted) f(c->As<T>());
    }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) {
        layer_ = l;
        Transform::NoteChange();
    }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs Awake/OnEnable below; deactivation runs OnDisable and stops routines and timed calls.
    void SetActive(bool value);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c), TypeOf<T>());
        return raw;
    }
    /// Adds a component made by the registry (scene loading).
    Component* AddComponent(std::unique_ptr<Component> c, const ComponentType& type) {
        Component* raw = c.get();
        Attach(std::move(c), type);
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) return const_cast<Transform*>(&transform_);
        for (const auto& c : components_)
            if (auto* t = c->template As<T>(); t && !c->destroying_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    /// GetComponents without the list: f(T*) for each, in component order.
    template <typename T, typename F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : components_)
            if (auto* t = c->template As<T>(); t && !c->destroying_) f(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o;
             o = o->transform_.parent() ? o->transform_.parent()->gameObject() : nullptr)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls every component of this object that declares the name, in component order.
    void SendMessage(std::string_view name, const MessageArg& arg = {});
    /// SendMessage on this object and every child below it.
    void BroadcastMessage(std::string_view name, const MessageArg& arg = {});

    bool destroying() const { return destroying_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    SceneObject(std::string name, Scene* scene);

    void Attach(std::unique_ptr<Component> c, const ComponentType& type);
    /// Recomputes the kept active-in-hierarchy flag here and below.
    void RefreshActive();
    static bool Findable(const Component* c) {
        const SceneObject* o = c->gameObject();
        return !c->destroying_ && !o->destroying_ && o->activeInHierarchy_;
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        for (Transform* ch : transform_.children())
            ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = true;  // kept up to date by SetActive and SetParent
    bool destroying_ = false;
    std::uint64_t serial_ = 0;  // order within its scene, as in Scene::objects
    size_t sceneSlot_ = 0;      // place in the scene's object list
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace bv
