#pragma once
/// SceneObject: a named node of a scene with tag, layer, active flag, a Transform and components.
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
        T* found = nullptr;
        Engine::Get().ForEachLiveObject([&](SceneObject* o) {
            if (!found && o->activeInHierarchy()) found = o->GetComponent<T>();
        });
        return found;
    }
    template <typename T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        Engine::Get().ForEachLiveObject([&](SceneObject* o) {
            if (!o->activeInHierarchy()) return;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        });
        return out;
    }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) {
        layer_ = l;
        Transform::NoteChange();
    }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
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
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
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
        for (const SceneObject* o = this; o; o = o->transform_.parent() ? o->transform_.parent()->gameObject() : nullptr)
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
    SceneObject(std::string name, Scene* scene);

    void Attach(std::unique_ptr<Component> c, const ComponentType& type);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_.children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace bv
