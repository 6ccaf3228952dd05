/*
 * Builds and queries boxes that are stored as center and extents. Growing and testing first derive
 * the two corners, and both ways of growing end in SetMinMax, which turns corners back into the
 * stored form.
 */
#include "engine/math/Bounds.h"

#include <ostream>

namespace bv {

void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
}

void Bounds::Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

// Two opposite corners are enough, because each axis keeps its own smallest and largest value.
void Bounds::Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
}

bool Bounds::Contains(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& b) const {
    Vector3 amn = min(), amx = max(), bmn = b.min(), bmx = b.max();
    return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z &&
           amx.z >= bmn.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test; an axis the ray runs parallel to must already contain the origin.
    Vector3 mn = min(), mx = max();
    float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        float o = ray.origin[i], d = ray.direction[i];
        if (std::fabs(d) < 1e-12f) {
            if (o < mn[i] || o > mx[i]) return false;
            continue;
        }
        // Ray parameters at the two face planes: origin -3, direction 1 and faces at -1 and 1 give
        // 2 and 4.
        float t0 = (mn[i] - o) / d, t1 = (mx[i] - o) / d;
        // A negative direction meets the max face first, so the pair is put in entry, exit order.
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    // The whole crossing lies behind the origin.
    if (tFar < 0.0f) return false;
    distance = std::max(tNear, 0.0f);
    return true;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace bv
