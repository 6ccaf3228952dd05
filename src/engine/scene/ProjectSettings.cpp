/*
 * Holds the project-wide layers, tags, collision matrix and physics values, and fills them from
 * project.json. Load parses the file, reads each section into local copies and moves them over the
 * live settings only when no section reports a fault. Layer names, the matrix and tags sit in one
 * shared State reached through S(), while the physics values are public statics. LayerMask's codec
 * looks names up in that State, so a mask is read with the layer names in force at that moment.
 */
#include "engine/scene/ProjectSettings.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/io/AssetFiles.h"
#include "engine/scene/JsonText.h"

namespace bv {
namespace {

// Bit b of collision[a] is set when layers a and b collide, and the code keeps both halves of the
// matrix equal. A layer without a name holds an empty string.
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

// Built on the first call, so other static initialisers can use it whatever order they run in.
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

// Each section of project.json reads into the settings being built and returns what is wrong with it
// (empty when nothing is); the load takes all of them or none.

std::string ReadLayers(const Json& layers, State& s) {
    if (!layers.is_object()) return "\"layers\" must map names to numbers";
    for (auto& [name, num] : layers.items()) {
        if (!num.is_number_integer() || num.get<int>() < 0 || num.get<int>() > 31)
            return fmt::format("layer \"{}\" needs a number 0..31", name);
        // Names land on top of the defaults, so a file can rename layer 0. Two names with one
        // number leave the later one in iteration order.
        s.layerNames[static_cast<size_t>(num.get<int>())] = name;
    }
    return {};
}

// Adds to the built-in tags instead of replacing them; repeats and entries that are not strings
// are passed over without an error.
void ReadTags(const Json& tags, State& s) {
    for (auto& t : tags)
        if (t.is_string() && std::find(s.tags.begin(), s.tags.end(), t.get<std::string>()) == s.tags.end())
            s.tags.push_back(t.get<std::string>());
}

// [["Player", "Pickup"], …]: pairs of layers that pass through each other.
std::string ReadIgnoredCollisions(const Json& pairs, State& s) {
    for (auto& pair : pairs) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            return "\"ignoreCollisions\" holds pairs of layer names";
        int a = -1, b = -1;
        // Finds both names in one pass over the settings being built, which needs ReadLayers to
        // have filled them already.
        for (int i = 0; i < 32; ++i) {
            if (s.layerNames[static_cast<size_t>(i)] == pair[0].get<std::string>()) a = i;
            if (s.layerNames[static_cast<size_t>(i)] == pair[1].get<std::string>()) b = i;
        }
        if (a < 0 || b < 0) return "unknown layer in \"ignoreCollisions\": " + JsonPreview(pair);
        // Clears the pair in both rows: for layers 3 and 5, row 3 loses bit 5 (value 32) and row 5
        // loses bit 3 (value 8).
        s.collision[static_cast<size_t>(a)] &= ~(1u << b);
        s.collision[static_cast<size_t>(b)] &= ~(1u << a);
    }
    return {};
}

struct Physics {
    Vector3 gravity;
    float fixedTimestep;
    bool queriesHitTriggers;
};

// out arrives holding the current values, so a missing key keeps them. A failure may leave it half
// changed; Load then drops it.
std::string ReadPhysics(const Json& p, Physics& out) {
    if (p.contains("gravity") && !ReadVector(p["gravity"], out.gravity))
        return "physics.gravity must be [x, y, z]";
    if (p.contains("fixedTimestep")) {
        // Finer steps than a millisecond cost more than any frame has; coarser than 0.1 s tunnel.
        float& step = out.fixedTimestep;
        if (!ReadFiniteFloat(p["fixedTimestep"], step) || step < kMinFixedTimestep ||
            step > kMaxFixedTimestep)
            return fmt::format("physics.fixedTimestep must be a number from {} to {} seconds, found {}",
                               kMinFixedTimestep, kMaxFixedTimestep, JsonPreview(p["fixedTimestep"]));
    }
    if (p.contains("queriesHitTriggers")) {
        if (!p["queriesHitTriggers"].is_boolean()) return "physics.queriesHitTriggers must be true or false";
        out.queriesHitTriggers = p["queriesHitTriggers"].get<bool>();
    }
    return {};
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
    // Layers, tags and the matrix start from the built-in defaults, while physics starts from the
    // values now in force.
    State s;
    Physics physics{gravity, fixedTimestep, queriesHitTriggers};
    std::string wrong;
    // Layers come first because ignoreCollisions looks up their names. Once wrong is set, the
    // later sections are skipped, so the first fault is the one reported.
    if (j.contains("layers")) wrong = ReadLayers(j["layers"], s);
    if (wrong.empty() && j.contains("tags")) ReadTags(j["tags"], s);
    if (wrong.empty() && j.contains("ignoreCollisions"))
        wrong = ReadIgnoredCollisions(j["ignoreCollisions"], s);
    if (wrong.empty() && j.contains("physics")) wrong = ReadPhysics(j["physics"], physics);
    if (!wrong.empty()) {
        error = path + ": " + wrong;
        return false;
    }
    // Nothing live changes above this point, so a failed load leaves the previous settings as they
    // were.
    S() = std::move(s);
    gravity = physics.gravity;
    fixedTimestep = physics.fixedTimestep;
    queriesHitTriggers = physics.queriesHitTriggers;
    return true;
}

int ProjectSettings::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (S().layerNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& ProjectSettings::LayerToName(int layer) {
    // A static empty string gives the returned reference something that outlives the call.
    static const std::string none;
    return layer >= 0 && layer < 32 ? S().layerNames[static_cast<size_t>(layer)] : none;
}

bool ProjectSettings::LayerCollides(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (S().collision[static_cast<size_t>(a)] & (1u << b)) != 0;
}

void ProjectSettings::SetLayerCollides(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Both rows change together, so LayerCollides(a, b) and LayerCollides(b, a) keep giving the
    // same answer.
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
    // A plain integer is taken as the raw mask, without looking at layer names.
    if (j.is_number_integer()) {
        v.value = j.get<int>();
        return true;
    }
    if (!j.is_array()) return ReadFailed(ctx, "a list of layer names", j);
    // From here the old mask is gone: an unknown name further on leaves the layers gathered so
    // far.
    v.value = 0;
    for (auto& n : j) {
        const int layer = n.is_string() ? ProjectSettings::NameToLayer(n.get<std::string>()) : -1;
        if (layer < 0) {
            ctx.Fail("unknown layer " + JsonPreview(n));
            return false;
        }
        // Layers 0 and 3 give 1 | 8 = 9.
        v.value |= 1 << layer;
    }
    return true;
}

void FieldCodec<LayerMask>::Write(const LayerMask& v, Json& j) {
    // A mask of 0 becomes an empty list, which Read turns back into 0.
    j = Json::array();
    for (int i = 0; i < 32; ++i)
        if (v.Contains(i)) {
            const std::string& n = ProjectSettings::LayerToName(i);
            j.push_back(n.empty() ? Json(i) : Json(n));
        }
}

}  // namespace bv
