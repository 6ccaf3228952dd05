/*
 * Converts vectors, rotations, colours, curves and gradients between their engine types and JSON.
 * Number lists pass through ReadFloats into a local buffer, which the codec turns into its value
 * once the list is complete. A mismatch goes to ReadFailed with the expected form and the
 * offending JSON. Curve and gradient keys are gathered in local vectors and handed over in one
 * SetKeys call, so a bad key leaves the target unchanged.
 */
#include "engine/scene/MathCodecs.h"

#include "engine/math/ColorUtility.h"

namespace bv {

// The size test runs first because out has room for maxCount numbers only. count is set on success
// alone, and a failure part way leaves earlier numbers in out, so callers pass scratch space.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, size_t& count) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!ReadFiniteFloat(j[i], out[i])) return false;
    }
    count = j.size();
    return true;
}

bool FieldCodec<Vector2>::Read(Vector2& v, const Json& j, LoadContext& ctx) {
    float f[2];
    size_t n = 0;
    if (!ReadFloats(j, f, 2, 2, n)) return ReadFailed(ctx, "[x, y]", j);
    v = {f[0], f[1]};
    return true;
}

bool FieldCodec<Vector3>::Read(Vector3& v, const Json& j, LoadContext& ctx) {
    float f[3];
    size_t n = 0;
    if (!ReadFloats(j, f, 3, 3, n)) return ReadFailed(ctx, "[x, y, z]", j);
    v = {f[0], f[1], f[2]};
    return true;
}

bool FieldCodec<Quaternion>::Read(Quaternion& v, const Json& j, LoadContext& ctx) {
    float f[4];
    size_t n = 0;
    if (!ReadFloats(j, f, 3, 4, n)) return ReadFailed(ctx, "Euler degrees [x, y, z] or [x, y, z, w]", j);
    // The count picks the meaning: [0, 90, 0] is read as Euler degrees and [0, 0, 0, 2] as a
    // quaternion, which normalizing brings to [0, 0, 0, 1].
    v = n == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion(f[0], f[1], f[2], f[3]).normalized();
    return true;
}

void FieldCodec<Quaternion>::Write(const Quaternion& v, Json& j) {
    const Vector3 e = v.eulerAngles();
    j = Json::array({e.x, e.y, e.z});
}

bool FieldCodec<Color>::Read(Color& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        if (ColorUtility::TryParseHtmlString(j.get<std::string>(), v)) return true;
        return ReadFailed(ctx, "a colour \"#RRGGBB\"", j);
    }
    // The preset alpha of 1 makes a three-number list opaque.
    float f[4] = {0, 0, 0, 1};
    size_t n = 0;
    if (!ReadFloats(j, f, 3, 4, n)) return ReadFailed(ctx, "[r, g, b, a] or \"#RRGGBB\"", j);
    v = Color(f[0], f[1], f[2], f[3]);
    return true;
}

bool FieldCodec<AnimationCurve>::Read(AnimationCurve& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ReadFailed(ctx, "a list of keys [time, value(, in, out)]", j);
    std::vector<Keyframe> keys;
    for (auto& k : j) {
        float f[4] = {0, 0, 0, 0};
        size_t n = 0;
        // Three numbers would give one tangent without the other, so a key has two or four; with
        // two, both tangents stay 0 from the buffer.
        if (!ReadFloats(k, f, 2, 4, n) || n == 3) return ReadFailed(ctx, "a key [time, value(, in, out)]", k);
        keys.emplace_back(f[0], f[1], f[2], f[3]);
    }
    v.SetKeys(std::move(keys));
    return true;
}

void FieldCodec<AnimationCurve>::Write(const AnimationCurve& v, Json& j) {
    j = Json::array();
    for (const Keyframe& k : v.keys()) j.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
}

bool FieldCodec<Gradient>::Read(Gradient& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ReadFailed(ctx, "{\"colors\": [[t, colour]…], \"alphas\": [[t, a]…]}", j);
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    // Either list may be absent and then reaches SetKeys empty.
    if (j.contains("colors"))
        for (auto& k : j["colors"]) {
            GradientColorKey key;
            if (!k.is_array() || k.size() != 2 || !ReadFiniteFloat(k[0], key.time))
                return ReadFailed(ctx, "[time, colour]", k);
            if (!FieldCodec<Color>::Read(key.color, k[1], ctx)) return false;
            colors.push_back(key);
        }
    if (j.contains("alphas"))
        for (auto& k : j["alphas"]) {
            float time = 0.0f, alpha = 0.0f;
            if (!k.is_array() || k.size() != 2 || !ReadFiniteFloat(k[0], time) ||
                !ReadFiniteFloat(k[1], alpha))
                return ReadFailed(ctx, "[time, alpha]", k);
            // The file puts time first, but the key type takes alpha first.
            alphas.push_back({alpha, time});
        }
    v.SetKeys(std::move(colors), std::move(alphas));
    return true;
}

void FieldCodec<Gradient>::Write(const Gradient& v, Json& j) {
    j = Json::object();
    j["colors"] = Json::array();
    j["alphas"] = Json::array();
    // Colour keys carry r, g and b only; opacity goes into the separate alpha keys.
    for (auto& k : v.colorKeys())
        j["colors"].push_back(Json::array({k.time, Json::array({k.color.r, k.color.g, k.color.b})}));
    for (auto& k : v.alphaKeys()) j["alphas"].push_back(Json::array({k.time, k.alpha}));
}

}  // namespace bv
