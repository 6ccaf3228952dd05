#pragma once
/// Project settings from assets/project.json: layer names and numbers, the layer collision matrix,
/// tags and physics settings.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Fields.h"

namespace bv {

class ProjectSettings {
public:
    /// Reads assets/project.json under the asset root; false (and an error line) when it does not load.
    static bool Load(const std::string& assetRoot, std::string& error);
    /// Back to built-in defaults (layer 0 "Default", everything collides, gravity −9.81).
    static void Reset();

    static int NameToLayer(std::string_view name);  ///< −1 when unknown
    static const std::string& LayerToName(int layer);
    static bool LayerCollides(int a, int b);
    static void SetLayerCollides(int a, int b, bool collide);
    static uint32_t CollisionMask(int layer);
    static bool IsTag(std::string_view tag);
    static const std::vector<std::string>& tags();

    static Vector3 gravity;
    static float fixedTimestep;
    static bool queriesHitTriggers;
};

/// A set of layers as a bit mask; scene files write it as a list of layer names.
struct LayerMask {
    int value = 0;
    LayerMask() = default;
    LayerMask(int v) : value(v) {}          // NOLINT(google-explicit-constructor)
    operator int() const { return value; }  // NOLINT(google-explicit-constructor)
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }
    static int NameToLayer(std::string_view name) { return ProjectSettings::NameToLayer(name); }
    template <typename... Names>
    static LayerMask GetMask(Names... names) {
        int v = 0;
        for (std::string_view n : {std::string_view(names)...})
            if (int l = NameToLayer(n); l >= 0) v |= 1 << l;
        return LayerMask(v);
    }
    static constexpr int Everything = ~0;
};

template <>
struct FieldCodec<LayerMask> : PlainCopy<LayerMask> {
    static bool Read(LayerMask& v, const Json& j, LoadContext& ctx);
    static void Write(const LayerMask& v, Json& j);
};

}  // namespace bv
