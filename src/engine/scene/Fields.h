#pragma once
/// Field lists: one per component, record or asset type, driving JSON loading, cloning and the debug dump.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace bv {

using Json = nlohmann::json;

class LoadContext;
class CloneContext;
class SceneObject;
class Component;

/// Type-erased read/write/copy of one field kind.
struct FieldOps {
    bool (*read)(void* p, const Json& j, LoadContext& ctx);
    void (*write)(const void* p, Json& j);
    void (*copy)(void* dst, const void* src, CloneContext& ctx);
};

/// How one C++ type appears in files and clones. Specialised per field kind below and by subsystems.
template <typename T, typename Enable = void>
struct FieldCodec;

template <typename T>
const FieldOps& OpsOf() {
    static const FieldOps ops{
        [](void* p, const Json& j, LoadContext& ctx) {
            return FieldCodec<T>::Read(*static_cast<T*>(p), j, ctx);
        },
        [](const void* p, Json& j) { FieldCodec<T>::Write(*static_cast<const T*>(p), j); },
        [](void* d, const void* s, CloneContext& ctx) {
            FieldCodec<T>::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), ctx);
        }};
    return ops;
}

/// Walks a field list: `f("MaxHp", MaxHp)("CurrentHp", CurrentHp)`.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    template <typename T>
    FieldVisitor& operator()(const char* name, T& value) {
        Visit(name, &value, OpsOf<T>());
        return *this;
    }
    virtual void Visit(const char* name, void* p, const FieldOps& ops) = 0;
};

/// Load-time services for codecs: error reporting with the field path, deferred object references,
/// template and asset lookups.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Records the first error; the whole load then fails.
    virtual void Fail(std::string message) = 0;
    /// A fault that does not stop the load (a name nothing answers); logged as a warning with the file,
    /// the object and the field.
    virtual void Warn(std::string message);
    /// Resolves the reference once every object of the file exists.
    virtual void DeferRef(std::string id, std::function<bool(Lifetime* target)> assign) = 0;
    /// The prototype of a template by name, loading it on first use; null (and an error) when missing.
    virtual SceneObject* Template(const std::string& name) = 0;
    /// Field path segments ("attacks", "[2]", "damage") for error messages.
    void Push(std::string segment) { path_.push_back(std::move(segment)); }
    void Pop() { path_.pop_back(); }
    std::string FieldPath() const;

private:
    std::vector<std::string> path_;
};

/// Maps objects and components of a cloned tree to their copies; outside references stay as they are.
class CloneContext {
public:
    virtual ~CloneContext() = default;
    virtual Lifetime* Map(const Lifetime* source) const = 0;
};

// Records: plain types with their own field list (not components).
template <typename T>
concept FieldRecord = requires(T& t, FieldVisitor& f) {
    t.Fields(f);
}
&&!std::is_base_of_v<Component, T>;

bool ReadRecord(void* record, void (*visit)(void*, FieldVisitor&), const Json& j, LoadContext& ctx);
void WriteRecord(const void* record, void (*visit)(void*, FieldVisitor&), Json& j);
void CopyRecord(void* dst, const void* src, void (*visit)(void*, FieldVisitor&), CloneContext& ctx);

bool ReadFailed(LoadContext& ctx, const char* expected, const Json& got);

/// A JSON number as a float; false for anything else and for numbers beyond the float range.
bool ReadFiniteFloat(const Json& j, float& out);

/// Names of an enum's values, declared once per enum:
/// `template <> struct EnumNames<UNITSTATE> { static constexpr std::pair<UNITSTATE, const char*> values[] =
/// {…}; };`
template <typename E>
struct EnumNames;

template <typename E>
const char* EnumName(E value) {
    for (const auto& [v, n] : EnumNames<E>::values)
        if (v == value) return n;
    return "";
}

template <typename E>
bool EnumFromName(std::string_view name, E& out) {
    for (const auto& [v, n] : EnumNames<E>::values)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

template <typename T>
struct PlainCopy {
    static void Copy(T& d, const T& s, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static bool Read(bool& v, const Json& j, LoadContext& ctx) {
        if (!j.is_boolean()) return ReadFailed(ctx, "true or false", j);
        v = j.get<bool>();
        return true;
    }
    static void Write(const bool& v, Json& j) { j = v; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
    static bool Read(T& v, const Json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) return ReadFailed(ctx, "an integer", j);
        const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                                 : std::in_range<T>(j.get<std::int64_t>());
        if (!fits) {
            const std::string range = "an integer from " + std::to_string(std::numeric_limits<T>::min()) +
                                      " to " + std::to_string(std::numeric_limits<T>::max());
            return ReadFailed(ctx, range.c_str(), j);
        }
        v = j.get<T>();
        return true;
    }
    static void Write(const T& v, Json& j) { j = v; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
    static bool Read(T& v, const Json& j, LoadContext& ctx) {
        if (!j.is_number()) return ReadFailed(ctx, "a number", j);
        const T value = static_cast<T>(j.get<double>());
        if (!std::isfinite(value)) return ReadFailed(ctx, "a number within the float range", j);
        v = value;
        return true;
    }
    static void Write(const T& v, Json& j) { j = v; }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static bool Read(std::string& v, const Json& j, LoadContext& ctx) {
        if (!j.is_string()) return ReadFailed(ctx, "a string", j);
        v = j.get<std::string>();
        return true;
    }
    static void Write(const std::string& v, Json& j) { j = v; }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static bool Read(E& v, const Json& j, LoadContext& ctx) {
        if (j.is_string() && EnumFromName(j.get<std::string>(), v)) return true;
        if (j.is_number_integer()) {
            const auto raw = j.get<std::underlying_type_t<E>>();
            for (const auto& [value, n] : EnumNames<E>::values)
                if (static_cast<std::underlying_type_t<E>>(value) == raw) {
                    v = value;
                    return true;
                }
        }
        return ReadFailed(ctx, "a value name of the enumeration", j);
    }
    static void Write(const E& v, Json& j) { j = EnumName(v); }
};

template <FieldRecord T>
struct FieldCodec<T> {
    static void VisitFn(void* p, FieldVisitor& f) { static_cast<T*>(p)->Fields(f); }
    /// A record may check what it read (`void Loaded(LoadContext&)`), e.g. that a name it holds is known.
    static bool Read(T& v, const Json& j, LoadContext& ctx) {
        if (!ReadRecord(&v, &VisitFn, j, ctx)) return false;
        if constexpr (requires { v.Loaded(ctx); }) v.Loaded(ctx);
        return true;
    }
    static void Write(const T& v, Json& j) { WriteRecord(&v, &VisitFn, j); }
    static void Copy(T& d, const T& s, CloneContext& ctx) { CopyRecord(&d, &s, &VisitFn, ctx); }
};

/// Shared records (attack lists): null or an object; clones get their own copy.
template <FieldRecord T>
struct FieldCodec<std::shared_ptr<T>> {
    static bool Read(std::shared_ptr<T>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        v = std::make_shared<T>();
        return FieldCodec<T>::Read(*v, j, ctx);
    }
    static void Write(const std::shared_ptr<T>& v, Json& j) {
        if (v)
            FieldCodec<T>::Write(*v, j);
        else
            j = nullptr;
    }
    static void Copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, CloneContext& ctx) {
        if (!s) {
            d.reset();
            return;
        }
        d = std::make_shared<T>();
        FieldCodec<T>::Copy(*d, *s, ctx);
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static bool Read(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) return ReadFailed(ctx, "a list", j);
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.Push("[" + std::to_string(i) + "]");
            // Read in place: references resolve later through the address of the element itself.
            const bool ok = FieldCodec<T>::Read(v[i], j[i], ctx);
            ctx.Pop();
            if (!ok) return false;
        }
        return true;
    }
    static void Write(const std::vector<T>& v, Json& j) {
        j = Json::array();
        for (const auto& item : v) {
            Json e;
            FieldCodec<T>::Write(item, e);
            j.push_back(std::move(e));
        }
    }
    static void Copy(std::vector<T>& d, const std::vector<T>& s, CloneContext& ctx) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], ctx);
    }
};

/// References to scene objects or components of the same file, by the target object's "id".
/// A component reference picks that object's first component of the type.
std::string RefDisplayName(const Lifetime* target);

template <typename T>
struct FieldCodec<Ref<T>> {
    static bool Read(Ref<T>& v, const Json& j, LoadContext& ctx) {
        v.Reset();
        if (j.is_null()) return true;
        if (!j.is_string()) return ReadFailed(ctx, "an object id", j);
        Ref<T>* slot = &v;
        ctx.DeferRef(j.get<std::string>(), [slot](Lifetime* target) {
            T* t = nullptr;
            if (auto* o = dynamic_cast<SceneObject*>(target))
                t = PickTyped(o);
            else
                t = dynamic_cast<T*>(target);
            if (!t) return false;
            slot->Reset(t);
            return true;
        });
        return true;
    }
    static T* PickTyped(SceneObject* o) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return o;
        else
            return o->GetComponent<T>();
    }
    static void Write(const Ref<T>& v, Json& j) {
        if (T* t = v.get())
            j = RefDisplayName(dynamic_cast<const Lifetime*>(t));
        else
            j = nullptr;
    }
    static void Copy(Ref<T>& d, const Ref<T>& s, CloneContext& ctx) {
        T* t = s.get();
        if (!t) {
            d.Reset();
            return;
        }
        Lifetime* mapped = ctx.Map(dynamic_cast<const Lifetime*>(t));
        d.Reset(mapped ? dynamic_cast<T*>(mapped) : t);
    }
};

}  // namespace bv

#include "engine/scene/MathCodecs.h"
#include "engine/scene/TemplateCodec.h"
