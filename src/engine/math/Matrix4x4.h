#pragma once
/// 4x4 float matrix, column-major like GL and GLM; transforms column vectors (M * v).
#include <glm/mat4x4.hpp>
#include <iosfwd>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace bv {

/// Affine and projective transforms; (row, col) access, column-major storage.
struct Matrix4x4 {
    /// GLM matrix, m[col][row].
    glm::mat4 m{1.0f};

    /// Identity.
    Matrix4x4() = default;
    explicit Matrix4x4(const glm::mat4& g) : m(g) {}
    /// From four columns.
    Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3);

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 zero() { return Matrix4x4(glm::mat4(0.0f)); }

    float operator()(int row, int col) const { return m[col][row]; }
    float& operator()(int row, int col) { return m[col][row]; }
    Vector4 GetColumn(int i) const;
    Vector4 GetRow(int i) const;
    void SetColumn(int i, const Vector4& v);
    void SetRow(int i, const Vector4& v);
    /// 16 floats, column-major, ready for a GL uniform upload.
    const float* data() const { return &m[0][0]; }

    /// Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    /// GL-style projection: view space looks down -Z, clip depth -1..1; fov is vertical, in degrees.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    /// GL-style orthographic projection, view space looking down -Z.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// Object-to-world placement at `from` with +Z aimed at `to` (not a view matrix; see WorldToCamera).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    /// View matrix for a camera at position with rotation: the camera looks along its +Z in the world,
    /// and the resulting view space looks down -Z (so it pairs with Perspective).
    static Matrix4x4 WorldToCamera(const Vector3& position, const Quaternion& rotation);
    /// WorldToCamera for a camera at eye looking at target.
    static Matrix4x4 LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::up());

    /// Inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }
    bool isIdentity() const { return m == glm::mat4(1.0f); }

    /// Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Affine transform of a point (ignores the bottom row); faster for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    /// Rotation and scale only, for directions.
    Vector3 MultiplyVector(const Vector3& v) const;

    /// Translation column of an affine matrix.
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
    /// Length of each basis column (loses shear and negative scale signs).
    Vector3 lossyScale() const;
    /// Rotation part of a TRS matrix.
    Quaternion rotation() const;

    Matrix4x4 operator*(const Matrix4x4& o) const { return Matrix4x4(m * o.m); }
    Vector4 operator*(const Vector4& v) const;
    bool operator==(const Matrix4x4& o) const { return m == o.m; }
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }
    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat);

}  // namespace bv
