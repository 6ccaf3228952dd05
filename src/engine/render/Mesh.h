#pragma once
/// Primitive meshes built in code: cube, sphere, capsule, cylinder, plane and quad, as CPU-side data.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Fields.h"

namespace bv {

/// The built-in shapes. Sizes follow the usual conventions: cube 1, sphere diameter 1, capsule and
/// cylinder 2 tall with radius 0.5, plane 10x10 facing +Y, quad 1x1 facing -Z.
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

inline constexpr int kPrimitiveTypeCount = 6;

/// One vertex as the shaders read it: position, normal, texture coordinate.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

/// Triangle list. Front faces wind clockwise seen from outside (left-handed world), so the numeric
/// cross product (b - a) x (c - a) points along the outward normal.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    Bounds bounds;
};

/// The CPU mesh of a primitive; built once and cached.
const MeshData& PrimitiveMesh(PrimitiveType type);
/// World box around a local box placed by an affine matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& toWorld);

}  // namespace bv

template <>
struct bv::EnumNames<bv::PrimitiveType> {
    static constexpr std::pair<bv::PrimitiveType, const char*> values[] = {
        {bv::PrimitiveType::Cube, "Cube"},       {bv::PrimitiveType::Sphere, "Sphere"},
        {bv::PrimitiveType::Capsule, "Capsule"}, {bv::PrimitiveType::Cylinder, "Cylinder"},
        {bv::PrimitiveType::Plane, "Plane"},     {bv::PrimitiveType::Quad, "Quad"},
    };
};
