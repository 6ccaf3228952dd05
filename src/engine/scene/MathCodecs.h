#pragma once
/// How vectors, rotations, colours, curves and gradients appear in scene files.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Fields.h"

namespace bv {

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, size_t& count);

/// [x, y]
template <>
struct FieldCodec<Vector2> : PlainCopy<Vector2> {
    static bool Read(Vector2& v, const Json& j, LoadContext& ctx);
    static void Write(const Vector2& v, Json& j) { j = Json::array({v.x, v.y}); }
};

/// [x, y, z]
template <>
struct FieldCodec<Vector3> : PlainCopy<Vector3> {
    static bool Read(Vector3& v, const Json& j, LoadContext& ctx);
    static void Write(const Vector3& v, Json& j) { j = Json::array({v.x, v.y, v.z}); }
};

/// Euler degrees [x, y, z], or a quaternion [x, y, z, w].
template <>
struct FieldCodec<Quaternion> : PlainCopy<Quaternion> {
    static bool Read(Quaternion& v, const Json& j, LoadContext& ctx);
    static void Write(const Quaternion& v, Json& j);
};

/// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB[AA]".
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static bool Read(Color& v, const Json& j, LoadContext& ctx);
    static void Write(const Color& v, Json& j) { j = Json::array({v.r, v.g, v.b, v.a}); }
};

/// [[time, value], [time, value, inTangent, outTangent], …]
template <>
struct FieldCodec<AnimationCurve> : PlainCopy<AnimationCurve> {
    static bool Read(AnimationCurve& v, const Json& j, LoadContext& ctx);
    static void Write(const AnimationCurve& v, Json& j);
};

/// {"colors": [[time, colour], …], "alphas": [[time, alpha], …]}
template <>
struct FieldCodec<Gradient> : PlainCopy<Gradient> {
    static bool Read(Gradient& v, const Json& j, LoadContext& ctx);
    static void Write(const Gradient& v, Json& j);
};

}  // namespace bv
