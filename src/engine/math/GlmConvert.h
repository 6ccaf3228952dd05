#pragma once
/// Conversions between the engine maths types and GLM, for code that talks to GL or uses GLM algorithms.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace bv {

inline glm::vec2 ToGlm(const Vector2& v) { return {v.x, v.y}; }
inline glm::vec3 ToGlm(const Vector3& v) { return {v.x, v.y, v.z}; }
inline glm::vec4 ToGlm(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
/// GLM stores w first in its constructor; the component meaning is the same.
inline glm::quat ToGlm(const Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }
inline Vector2 FromGlm(const glm::vec2& v) { return {v.x, v.y}; }
inline Vector3 FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline Vector4 FromGlm(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
inline Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace bv
