#pragma once
/// Component and asset types by name, for scene files: BV_REGISTER_COMPONENT(HealthSystem) in the .cpp.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Registration.h"
#include "engine/core/Component.h"

namespace bv {

class Asset;

class ComponentRegistry {
public:
    template <typename T>
    static bool Register(const char* name) {
        ComponentType& t = TypeOf<T>();
        t.name = name;
        Add(name, &t);
        return true;
    }
    static const ComponentType* Find(std::string_view name);
    /// Whether some registered type declares a handler of that message: content that calls a method by
    /// name (clip events, button calls) is checked against it when it loads.
    static bool Answers(std::string_view message);
    static void Add(const std::string& name, ComponentType* type);
};

class AssetRegistry {
public:
    using Factory = std::unique_ptr<Asset> (*)();
    template <typename T>
    static bool Register(const char* name) {
        Add(name, [] { return std::unique_ptr<Asset>(new T()); });
        return true;
    }
    static Factory Find(std::string_view name);
    static void Add(const std::string& name, Factory f);
};

}  // namespace bv

#define BV_REGISTER_COMPONENT(T) \
    BV_REGISTRATION_FUNCTION(component, T, ::bv::ComponentRegistry::Register<T>(#T))
#define BV_REGISTER_ASSET(T) BV_REGISTRATION_FUNCTION(asset, T, ::bv::AssetRegistry::Register<T>(#T))
