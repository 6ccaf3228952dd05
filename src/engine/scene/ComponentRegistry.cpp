/*
 * Keeps two process-wide name tables, one for component types and one for asset factories, that
 * registration fills and lookups by name read.
 */
#include "engine/scene/ComponentRegistry.h"

#include <map>

namespace bv {
namespace {
// Created on first call, so a registration that runs during static initialisation of another
// source file finds the map ready.
std::map<std::string, ComponentType*, std::less<>>& Components() {
    static std::map<std::string, ComponentType*, std::less<>> m;
    return m;
}
std::map<std::string, AssetRegistry::Factory, std::less<>>& Assets() {
    static std::map<std::string, AssetRegistry::Factory, std::less<>> m;
    return m;
}
}  // namespace

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = Components().find(name);
    return it == Components().end() ? nullptr : it->second;
}
bool ComponentRegistry::Answers(std::string_view message) {
    for (const auto& [name, type] : Components())
        if (type->messages && type->messages->Find(message)) return true;
    return false;
}
// A second registration under the same name replaces the first.
void ComponentRegistry::Add(const std::string& name, ComponentType* type) { Components()[name] = type; }

AssetRegistry::Factory AssetRegistry::Find(std::string_view name) {
    auto it = Assets().find(name);
    return it == Assets().end() ? nullptr : it->second;
}
void AssetRegistry::Add(const std::string& name, Factory f) { Assets()[name] = f; }

}  // namespace bv
