#pragma once
/// Asset: settings and data objects loaded by name from assets/resources and kept for the process.
#include <memory>
#include <string>

#include "engine/scene/Fields.h"

namespace bv {

/// Base of settings assets ("GameSettings", "AdsSettingsData", clips, controllers). Subclasses list
/// their fields and register a type name so files can say which type they hold.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    virtual void Fields(FieldVisitor&) {}
    /// Called once after the fields are loaded (derived data, validation).
    virtual bool OnLoaded(std::string& /*error*/) { return true; }

private:
    friend class Resources;
    std::string name_;
};

/// A text file of assets/resources ("EnemyNames.txt").
class TextAsset : public Asset {
public:
    std::string text;
};

/// Asset references in fields are raw pointers: assets live for the whole process.
template <typename T>
requires std::is_base_of_v<Asset, T>
struct FieldCodec<T*> {
    static bool Read(T*& v, const Json& j, LoadContext& ctx);
    static void Write(T* const& v, Json& j) {
        if (v)
            j = v->name();
        else
            j = nullptr;
    }
    static void Copy(T*& d, T* const& s, CloneContext&) { d = s; }
};

}  // namespace bv

#include "engine/scene/Resources.h"

namespace bv {
template <typename T>
requires std::is_base_of_v<Asset, T>
bool FieldCodec<T*>::Read(T*& v, const Json& j, LoadContext& ctx) {
    v = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) return ReadFailed(ctx, "an asset name", j);
    v = Resources::Load<T>(j.get<std::string>());
    if (!v) {
        ctx.Fail("missing asset \"" + j.get<std::string>() + "\"");
        return false;
    }
    return true;
}
}  // namespace bv
