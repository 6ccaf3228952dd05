#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace bv {
namespace {

constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 8;      // per hemisphere

struct ProfilePoint {
    float radius;
    float y;
    float normalRadial;
    float normalY;
    float v;
};

// Appends a triangle wound so it faces along its vertices' normals; slivers of zero area (the
// collapsed rings at poles and cap centres) are dropped.
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& va = m.vertices[a];
    const auto& vb = m.vertices[b];
    const auto& vc = m.vertices[c];
    const Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
    if (face.sqrMagnitude() < 1e-12f) return;
    if (Vector3::Dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void AddQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

// Sweeps a profile (radius, height) around the Y axis; consecutive points are joined into bands.
void Lathe(MeshData& m, const std::vector<ProfilePoint>& profile, bool planarUv = false) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const std::uint32_t stride = kSegments + 1;  // the seam column is doubled for the texture wrap
    for (const auto& p : profile) {
        for (int j = 0; j <= kSegments; ++j) {
            const float u = static_cast<float>(j) / kSegments;
            const float angle = u * 2.0f * Mathf::PI;
            const float cs = std::cos(angle), sn = std::sin(angle);
            MeshVertex v;
            v.position = {p.radius * cs, p.y, p.radius * sn};
            v.normal = Vector3(p.normalRadial * cs, p.normalY, p.normalRadial * sn).normalized();
            v.uv = planarUv ? Vector2(0.5f + v.position.x, 0.5f + v.position.z) : Vector2(u, p.v);
            m.vertices.push_back(v);
        }
    }
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (std::uint32_t j = 0; j < kSegments; ++j) {
            const std::uint32_t a = base + i * stride + j;
            const std::uint32_t b = base + (i + 1) * stride + j;
            AddQuad(m, a, b, b + 1, a + 1);
        }
    }
}

// Half a sphere of radius 0.5 centred at centreY, from the equator to the pole (up or down).
void Hemisphere(std::vector<ProfilePoint>& out, float centreY, bool top, float v0, float v1) {
    for (int i = 0; i <= kRings; ++i) {
        const float t = static_cast<float>(i) / kRings;
        // Bottom goes pole to equator, top equator to pole, so the profile climbs monotonically.
        const float phi = top ? t * Mathf::PI * 0.5f : (t - 1.0f) * Mathf::PI * 0.5f;
        out.push_back({0.5f * std::cos(phi), centreY + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi),
                       Mathf::Lerp(v0, v1, t)});
    }
}

void AddFlatQuad(MeshData& m, const Vector3& centre, const Vector3& normal, const Vector3& u,
                 const Vector3& v) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const std::array<Vector2, 4> corners{Vector2(-0.5f, -0.5f), Vector2(0.5f, -0.5f), Vector2(0.5f, 0.5f),
                                         Vector2(-0.5f, 0.5f)};
    for (const auto& c : corners)
        m.vertices.push_back({centre + u * c.x + v * c.y, normal, Vector2(c.x + 0.5f, c.y + 0.5f)});
    AddQuad(m, base, base + 1, base + 2, base + 3);
}

MeshData Build(PrimitiveType type) {
    MeshData m;
    switch (type) {
        case PrimitiveType::Cube: {
            const std::array<Vector3, 6> normals{Vector3::right(), Vector3::left(),    Vector3::up(),
                                                 Vector3::down(),  Vector3::forward(), Vector3::back()};
            for (const auto& n : normals) {
                const Vector3 u = std::abs(n.y) > 0.5f ? Vector3::right() : Vector3::Cross(Vector3::up(), n);
                const Vector3 v = Vector3::Cross(n, u);
                AddFlatQuad(m, n * 0.5f, n, u, v);
            }
            break;
        }
        case PrimitiveType::Sphere: {
            std::vector<ProfilePoint> p;
            Hemisphere(p, 0.0f, false, 0.0f, 0.5f);
            p.pop_back();  // the equator is the first ring of the top half
            Hemisphere(p, 0.0f, true, 0.5f, 1.0f);
            Lathe(m, p);
            break;
        }
        case PrimitiveType::Capsule: {
            std::vector<ProfilePoint> p;
            Hemisphere(p, -0.5f, false, 0.0f, 0.25f);
            Hemisphere(p, 0.5f, true, 0.75f, 1.0f);  // the band between the halves is the cylinder
            Lathe(m, p);
            break;
        }
        case PrimitiveType::Cylinder:
            Lathe(m, {{0.5f, -1.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f, 1.0f}});
            Lathe(m, {{0.0f, 1.0f, 0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 1.0f, 1.0f}}, true);
            Lathe(m, {{0.0f, -1.0f, 0.0f, -1.0f, 0.0f}, {0.5f, -1.0f, 0.0f, -1.0f, 1.0f}}, true);
            break;
        case PrimitiveType::Plane:
            AddFlatQuad(m, Vector3::zero(), Vector3::up(), Vector3::right() * 10.0f,
                        Vector3::forward() * 10.0f);
            break;
        case PrimitiveType::Quad:
            AddFlatQuad(m, Vector3::zero(), Vector3::back(), Vector3::right(), Vector3::up());
            break;
    }
    Vector3 lo = Vector3::positiveInfinity(), hi = Vector3::negativeInfinity();
    for (const auto& v : m.vertices) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
    }
    m.bounds.SetMinMax(lo, hi);
    return m;
}

}  // namespace

Bounds TransformBounds(const Bounds& local, const Matrix4x4& toWorld) {
    // The eight corners, placed: exact for the box's own orientation, conservative for the mesh.
    Vector3 lo = Vector3::positiveInfinity(), hi = Vector3::negativeInfinity();
    for (int i = 0; i < 8; ++i) {
        const Vector3 e = local.extents;
        const Vector3 corner =
            local.center + Vector3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
        const Vector3 p = toWorld.MultiplyPoint3x4(corner);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

const MeshData& PrimitiveMesh(PrimitiveType type) {
    static const std::array<MeshData, kPrimitiveTypeCount> meshes = [] {
        std::array<MeshData, kPrimitiveTypeCount> all;
        for (int i = 0; i < kPrimitiveTypeCount; ++i) all[i] = Build(static_cast<PrimitiveType>(i));
        return all;
    }();
    return meshes[static_cast<int>(type)];
}

}  // namespace bv
