#pragma once
/// StateMachineBehaviour: a hook placed on an animator state, called as the state is entered and left.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Registration.h"

namespace bv {

class SceneObject;
class FieldVisitor;

/// Base of state hooks. Hooks belong to a controller's state, not to a scene object: the animator passes
/// the object it animates to every call.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    /// The state became current on the animator of animatorObject.
    virtual void OnStateEnter(SceneObject* /*animatorObject*/) {}
    /// The state stopped being current (its transition out finished) on the animator of animatorObject.
    virtual void OnStateExit(SceneObject* /*animatorObject*/) {}
    /// Settings of the hook, read from the controller asset.
    virtual void Fields(FieldVisitor&) {}
};

/// State hook types by name, so controller files can name them:
/// BV_REGISTER_STATE_BEHAVIOUR(MyHook) in the hook's .cpp.
class StateMachineBehaviourRegistry {
public:
    using Factory = std::unique_ptr<StateMachineBehaviour> (*)();

    template <typename T>
    static bool Register(const char* name) {
        Map()[name] = [] { return std::unique_ptr<StateMachineBehaviour>(new T()); };
        return true;
    }
    /// A new hook of the named type, or null when no such type is registered.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name) {
        auto it = Map().find(name);
        return it == Map().end() ? nullptr : it->second();
    }

private:
    static std::map<std::string, Factory, std::less<>>& Map() {
        static std::map<std::string, Factory, std::less<>> map;
        return map;
    }
};

}  // namespace bv

#define BV_REGISTER_STATE_BEHAVIOUR(T) \
    BV_REGISTRATION_FUNCTION(state_behaviour, T, ::bv::StateMachineBehaviourRegistry::Register<T>(#T))
