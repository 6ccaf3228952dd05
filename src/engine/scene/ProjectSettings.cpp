#include "engine/scene/ProjectSettings.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/io/AssetFiles.h"
#include "engine/scene/JsonText.h"

namespace bv {
namespace {

struct State {
    std::array<std::string, 32> layerNames{};
    std::array<uint32_t, 32> collision{};
    std::vector<std::string> tags;
    State() {
        layerNames[0] = "Default";
        collision.fill(0xffffffffu);
        tags = {"Untagged", "Player", "MainCamera", "Respawn", "Finish", "EditorOnly", "GameController"};
    }
};

State& S() {
    static State s;
    return s;
}

constexpr float kMinFixedTimestep = 0.001f;
constexpr float kMaxFixedTimestep = 0.1f;

bool ReadVector(const Json& j, Vector3& out) {
    Vector3 v;
    if (!j.is_array() || j.size() != 3 || !ReadFiniteFloat(j[0], v.x) || !ReadFiniteFloat(j[1], v.y) ||
        !ReadFiniteFloat(j[2], v.z))
        return false;
    out = v;
    return true;
}

}  // namespace

Vector3 ProjectSettings::gravity{0.0f, -9.81f, 0.0f};
float ProjectSettings::fixedTimestep = 0.02f;
bool ProjectSettings::queriesHitTriggers = true;

void ProjectSettings::Reset() {
    S() = State();
    gravity = {0.0f, -9.81f, 0.0f};
    fixedTimestep = 0.02f;
    queriesHitTriggers = true;
}

bool ProjectSettings::Load(const std::string& assetRoot, std::string& error) {
    const std::string path = assetRoot + "/project.json";
    std::string text, why;
    if (!AssetFiles::Read(path, text, why)) {
        error = path + ": cannot be read";
        return false;
    }
    Json j;
    if (!ParseJson(text, path, j, error)) return false;
    if (!j.is_object()) {
        error = path + ": the project file holds one object of settings";
        return false;
    }
    State s;
    if (j.contains("layers")) {
        if (!j["layers"].is_object()) {
            error = path + ": \"layers\" must map names to numbers";
            return false;
        }
        for (auto& [name, num] : j["layers"].items()) {
            if (!num.is_number_integer() || num.get<int>() < 0 || num.get<int>() > 31) {
                error = fmt::format("{}: layer \"{}\" needs a number 0..31", path, name);
                return false;
            }
            s.layerNames[static_cast<size_t>(num.get<int>())] = name;
        }
    }
    if (j.contains("tags")) {
        for (auto& t : j["tags"])
            if (t.is_string() &&
                std::find(s.tags.begin(), s.tags.end(), t.get<std::string>()) == s.tags.end())
                s.tags.push_back(t.get<std::string>());
    }
    // "ignoreCollisions": [["Player", "Pickup"], …] — pairs of layers that pass through each other.
    if (j.contains("ignoreCollisions")) {
        for (auto& pair : j["ignoreCollisions"]) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                error = path + ": \"ignoreCollisions\" holds pairs of layer names";
                return false;
            }
            int a = -1, b = -1;
            for (int i = 0; i < 32; ++i) {
                if (s.layerNames[static_cast<size_t>(i)] == pair[0].get<std::string>()) a = i;
                if (s.layerNames[static_cast<size_t>(i)] == pair[1].get<std::string>()) b = i;
            }
            if (a < 0 || b < 0) {
                error = path + ": unknown layer in \"ignoreCollisions\": " + JsonPreview(pair);
                return false;
            }
            s.collision[static_cast<size_t>(a)] &= ~(1u << b);
            s.collision[static_cast<size_t>(b)] &= ~(1u << a);
        }
    }
    Vector3 g = gravity;
    float step = fixedTimestep;
    bool triggers = queriesHitTriggers;
    if (j.contains("physics")) {
        const Json& p = j["physics"];
        if (p.contains("gravity") && !ReadVector(p["gravity"], g)) {
            error = path + ": physics.gravity must be [x, y, z]";
            return false;
        }
        if (p.contains("fixedTimestep")) {
            // Finer steps than a millisecond cost more than any frame has; coarser than 0.1 s tunnel.
            if (!ReadFiniteFloat(p["fixedTimestep"], step) || step < kMinFixedTimestep ||
                step > kMaxFixedTimestep) {
                error =
                    fmt::format("{}: physics.fixedTimestep must be a number from {} to {} seconds, found {}",
                                path, kMinFixedTimestep, kMaxFixedTimestep, JsonPreview(p["fixedTimestep"]));
                return false;
            }
        }
        if (p.contains("queriesHitTriggers")) {
            if (!p["queriesHitTriggers"].is_boolean()) {
                error = path + ": physics.queriesHitTriggers must be true or false";
                return false;
            }
            triggers = p["queriesHitTriggers"].get<bool>();
        }
    }
    S() = std::move(s);
    gravity = g;
    fixedTimestep = step;
    queriesHitTriggers = triggers;
    return true;
}

int ProjectSettings::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (S().layerNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& ProjectSettings::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? S().layerNames[static_cast<size_t>(layer)] : none;
}

bool ProjectSettings::LayerCollides(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (S().collision[static_cast<size_t>(a)] & (1u << b)) != 0;
}

void ProjectSettings::SetLayerCollides(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = S().collision;
    if (collide) {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    } else {
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    }
}

uint32_t ProjectSettings::CollisionMask(int layer) {
    return layer >= 0 && layer < 32 ? S().collision[static_cast<size_t>(layer)] : 0u;
}

bool ProjectSettings::IsTag(std::string_view tag) {
    return std::find(S().tags.begin(), S().tags.end(), tag) != S().tags.end();
}

const std::vector<std::string>& ProjectSettings::tags() { return S().tags; }

bool FieldCodec<LayerMask>::Read(LayerMask& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        v.value = j.get<int>();
        return true;
    }
    if (!j.is_array()) return ReadFailed(ctx, "a list of layer names", j);
    v.value = 0;
    for (auto& n : j) {
        const int layer = n.is_string() ? ProjectSettings::NameToLayer(n.get<std::string>()) : -1;
        if (layer < 0) {
            ctx.Fail("unknown layer " + JsonPreview(n));
            return false;
        }
        v.value |= 1 << layer;
    }
    return true;
}

void FieldCodec<LayerMask>::Write(const LayerMask& v, Json& j) {
    j = Json::array();
    for (int i = 0; i < 32; ++i)
        if (v.Contains(i)) {
            const std::string& n = ProjectSettings::LayerToName(i);
            j.push_back(n.empty() ? Json(i) : Json(n));
        }
}

}  // namespace bv
