#pragma once
/// Load context of animation files: errors carry the file and the field path; scene references are refused.
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Fields.h"

namespace bv {

class AnimationLoadContext : public LoadContext {
public:
    explicit AnimationLoadContext(std::string file) : file_(std::move(file)) {}
    void Fail(std::string message) override {
        if (!error.empty()) return;
        error = file_ + (FieldPath().empty() ? "" : ", field \"" + FieldPath() + "\"") + ": " + message;
    }
    void Warn(std::string message) override {
        Log::Warning("{}{}: {}", file_, FieldPath().empty() ? "" : ", field \"" + FieldPath() + "\"",
                     message);
    }
    void DeferRef(std::string, std::function<bool(Lifetime*)>) override {
        Fail("animation files cannot refer to scene objects");
    }
    SceneObject* Template(const std::string&) override {
        Fail("animation files cannot name templates");
        return nullptr;
    }
    bool failed() const { return !error.empty(); }
    const std::string& file() const { return file_; }
    std::string error;

private:
    std::string file_;
};

/// Any JSON value, kept for reading after the record (values whose kind depends on another field).
struct RawJson {
    Json value;
    bool set = false;
};

template <>
struct FieldCodec<RawJson> : PlainCopy<RawJson> {
    static bool Read(RawJson& v, const Json& j, LoadContext&) {
        v.value = j;
        v.set = true;
        return true;
    }
    static void Write(const RawJson& v, Json& j) { j = v.value; }
};

}  // namespace bv
