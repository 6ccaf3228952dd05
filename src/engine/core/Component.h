#pragma once
/// Component and Behaviour: the pieces attached to scene objects and called by the engine's frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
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
    const std::type_info* rtti = nullptr;            ///< the class itself, when known
    // Which per-frame hooks the class has; a type made by hand runs them all.
    bool fixedUpdate = true;
    bool update = true;
    bool lateUpdate = true;
    /// Per queried type: whether and at what offset a component of this class is one (filled on use).
    mutable std::vector<std::int32_t> casts;
};

namespace detail {
int NextCastSlot();
template <typename T>
int CastSlot() {
    static const int slot = NextCastSlot();
    return slot;
}
inline constexpr std::int32_t kCastUnknown = INT32_MIN;
inline constexpr std::int32_t kCastNone = INT32_MIN + 1;
}  // namespace detail

template <typename T>
ComponentType& TypeOf();

/// A part of a scene object. Engine components derive from this; game code derives from Behaviour.
class Component : public Lifetime {
public:
    ~Component() override = default;

    SceneObject* gameObject() const { return object_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const ComponentType& type() const { return *type_; }
    /// This component as a T, or null; the answer per class is kept, so it costs a lookup after the first.
    template <typename T>
    T* As();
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
    /// Marked for removal (or being torn down).
    bool destroying() const { return destroying_; }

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
    std::uint64_t serial_ = 0;     // attach order: sorts components of one object
    std::uint64_t indexMask_ = 0;  // typed indexes holding this component (the first 64)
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
    friend class Engine;
    bool enabled_ = true;
    bool startQueued_ = false;
    int stageSlots_[3] = {-1, -1, -1};  // places in the engine's FixedUpdate, Update, LateUpdate lists
};

/// Whether T has its own version of a Behaviour hook (an inaccessible or overloaded one counts as yes).
#define BV_HOOK_OVERRIDDEN(T, hook)                                                 \
    [] {                                                                            \
        if constexpr (!std::is_base_of_v<Behaviour, T>)                             \
            return false;                                                           \
        else if constexpr (requires { &T::hook; })                                  \
            return !std::is_same_v<decltype(&T::hook), decltype(&Behaviour::hook)>; \
        else                                                                        \
            return true;                                                            \
    }()

template <typename T>
ComponentType& TypeOf() {
    static ComponentType t = [] {
        ComponentType ct;
        ct.name = typeid(T).name();
        ct.messages = &MessagesOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            ct.make = [] { return std::unique_ptr<Component>(new T()); };
        ct.rtti = &typeid(T);
        ct.fixedUpdate = BV_HOOK_OVERRIDDEN(T, FixedUpdate);
        ct.update = BV_HOOK_OVERRIDDEN(T, Update);
        ct.lateUpdate = BV_HOOK_OVERRIDDEN(T, LateUpdate);
        return ct;
    }();
    return t;
}
#undef BV_HOOK_OVERRIDDEN

template <typename T>
T* Component::As() {
    if constexpr (std::is_same_v<T, Component>) {
        return this;
    } else {
        const ComponentType& ty = *type_;
        const auto slot = static_cast<size_t>(detail::CastSlot<T>());
        if (slot < ty.casts.size()) {
            const std::int32_t at = ty.casts[slot];
            if (at == detail::kCastNone) return nullptr;
            if (at != detail::kCastUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + at);
        }
        T* t = dynamic_cast<T*>(this);
        // Only a component of exactly its type's class may teach the type the answer.
        if (ty.rtti == &typeid(*this)) {
            if (slot >= ty.casts.size()) ty.casts.resize(slot + 1, detail::kCastUnknown);
            ty.casts[slot] =
                t ? static_cast<std::int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(this))
                  : detail::kCastNone;
        }
        return t;
    }
}

}  // namespace bv
