/*
 * Builds placement, projection and view matrices on top of GLM and applies them to points and
 * directions. The transforms work directly on the columns of m: the first three hold the rotated,
 * scaled axes and the fourth the translation. Placement matrices keep +Z as forward, and
 * WorldToCamera makes the switch to the -Z view space that Perspective and Ortho expect.
 */
#include "engine/math/Matrix4x4.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <ostream>

#include "engine/math/GlmConvert.h"

namespace bv {

Matrix4x4::Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
    : m(ToGlm(c0), ToGlm(c1), ToGlm(c2), ToGlm(c3)) {}

Vector4 Matrix4x4::GetColumn(int i) const { return FromGlm(m[i]); }
// GLM indexes the column first, so a row is gathered by taking entry i from the four columns.
Vector4 Matrix4x4::GetRow(int i) const { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }
void Matrix4x4::SetColumn(int i, const Vector4& v) { m[i] = ToGlm(v); }
void Matrix4x4::SetRow(int i, const Vector4& v) {
    m[0][i] = v.x;
    m[1][i] = v.y;
    m[2][i] = v.z;
    m[3][i] = v.w;
}

// The columns of a rotation matrix are the rotated axes. Normalising first matters because the
// quaternion's vector product assumes unit length.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    Quaternion n = q.normalized();
    Vector3 r = n * Vector3::right();
    Vector3 u = n * Vector3::up();
    Vector3 f = n * Vector3::forward();
    return {Vector4(r, 0.0f), Vector4(u, 0.0f), Vector4(f, 0.0f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 t;
    t.m[3] = glm::vec4(v.x, v.y, v.z, 1.0f);
    return t;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) { return Matrix4x4(glm::scale(glm::mat4(1.0f), ToGlm(v))); }

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    Matrix4x4 r = Rotate(rot);
    // Scaling the columns of R equals R * S, and writing the last column then equals multiplying
    // by T on the left, so no full product is needed. With no rotation, scale (2,1,1) and pos
    // (5,0,0), the point (1,0,0) lands on (7,0,0).
    r.m[0] *= scale.x;
    r.m[1] *= scale.y;
    r.m[2] *= scale.z;
    r.m[3] = glm::vec4(pos.x, pos.y, pos.z, 1.0f);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    return Matrix4x4(glm::perspectiveRH_NO(fovDeg * Mathf::Deg2Rad, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return Matrix4x4(glm::orthoRH_NO(left, right, bottom, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::WorldToCamera(const Vector3& position, const Quaternion& rotation) {
    // Inverse of the camera's rigid placement, then flip Z so the camera's +Z becomes view -Z.
    Quaternion inv = Quaternion::Inverse(rotation.normalized());
    Matrix4x4 view = Rotate(inv) * Translate(-position);
    // Negates the whole row, translation included. For an unrotated camera at (0,0,-10), the world
    // origin first gets z = 10, then -10, which is in front of the camera.
    view.SetRow(2, -view.GetRow(2));
    return view;
}

Matrix4x4 Matrix4x4::LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up) {
    return WorldToCamera(eye, Quaternion::LookRotation(target - eye, up));
}

Matrix4x4 Matrix4x4::inverse() const {
    float det = glm::determinant(m);
    // Only an exactly zero or non-finite determinant counts as singular; a uniform scale of 0.001
    // has determinant 1e-9 and is still inverted.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    return Matrix4x4(glm::inverse(m));
}

Matrix4x4 Matrix4x4::transpose() const { return Matrix4x4(glm::transpose(m)); }
float Matrix4x4::determinant() const { return glm::determinant(m); }

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    glm::vec4 r = m * glm::vec4(p.x, p.y, p.z, 1.0f);
    // A point with w = 0 has no finite image, so it comes back as the zero vector instead of
    // infinities.
    float w = r.w != 0.0f ? 1.0f / r.w : 0.0f;
    return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the fourth column, so translation has no effect on the result.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Vector3 Matrix4x4::lossyScale() const {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// Rebuilds the rotation from the Z and Y columns; LookRotation normalises them, which removes
// positive scale. The X column is not read, so a mirrored X axis goes unnoticed.
Quaternion Matrix4x4::rotation() const {
    return Quaternion::LookRotation(Vector3(m[2][0], m[2][1], m[2][2]), Vector3(m[1][0], m[1][1], m[1][2]));
}

Vector4 Matrix4x4::operator*(const Vector4& v) const { return FromGlm(m * ToGlm(v)); }

std::string Matrix4x4::ToString() const {
    std::string s;
    for (int r = 0; r < 4; ++r) {
        s += fmt::format("{:.5f}\t{:.5f}\t{:.5f}\t{:.5f}\n", m[0][r], m[1][r], m[2][r], m[3][r]);
    }
    return s;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat) { return os << mat.ToString(); }

}  // namespace bv
