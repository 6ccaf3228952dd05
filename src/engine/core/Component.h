#pragma once
/// Component and Behaviour: the pieces attached to scene objects and called by the engine's frame.
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Ref.h"

namespace bv {

class SceneObject;
class Transform;
class FieldVisitor;
class Collider;
struct Collision;
class Routine;

/// Static facts about one component type: its registered name and the messages it answers.
struct ComponentType {
    std::string name;
    const MessageMap* messages = nullptr;
    std::unique_ptr<Component> (*make)() = nullptr;  ///< default construction, for loading and cloning
};

template <typename T>
ComponentType& TypeOf() {
    static ComponentType t = [] {
        ComponentType ct{typeid(T).name(), &MessagesOf<T>(), nullptr};
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            ct.make = [] { return std::unique_ptr<Component>(new T()); };
        return ct;
    }();
    return t;
}

/// A part of a scene object. Engine components derive from this; game code derives from Behaviour.
class Component : public Lifetime {
public:
    ~Component() override = default;

    SceneObject* gameObject() const { return object_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const ComponentType& type() const { return *type_; }
    std::string_view typeName() const { return type_->name; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;
    void SendMessage(std::string_view name, const MessageArg& arg = {}) const;

    /// The field list that drives loading, cloning and the debug dump.
    virtual void Fields(FieldVisitor&) {}

    // Lifecycle hooks (see Engine for the order).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Behaviours have an enabled flag; plain components are always enabled.
    virtual bool enabledSelf() const { return true; }
    bool isActiveAndEnabled() const;

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, cached: hot in physics and movement
    const ComponentType* type_ = nullptr;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroying_ = false;
    int registryIndex_ = -1;
};

/// A component with an enabled flag and the per-frame hooks; game components derive from this.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    /// Enabling or disabling calls OnEnable/OnDisable when the object is active.
    void SetEnabled(bool value);
    bool enabledSelf() const override { return enabled_; }

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Timed calls by declared message name, on scaled time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // Routines owned by this behaviour; they end with it and stop when its object is deactivated.
    void StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

private:
    bool enabled_ = true;
};

}  // namespace bv
