/*
 * Casts a ray against a sphere, box or capsule with closed formulas, in the shape's own space.
 * RayShape picks the routine by shape type and yields the entry distance and outward normal. The
 * direction must have unit length, since the sphere and capsule formulas leave out its square. A
 * ray that starts inside misses, and t and normal have meaning only after a true result.
 */
#include "engine/physics/RayShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace bv::detail {
namespace {

// Takes the nearer root of t² + 2bt + c = 0. From (-3, 0, 0) along +x with r = 1: b = -3, c = 8,
// disc = 1, so t = 2.
bool RaySphere(const btVector3& center, float r, const btVector3& o, const btVector3& d, float& t) {
    const btVector3 oc = o - center;
    const float b = oc.dot(d);
    const float c = oc.length2() - r * r;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

bool RayBox(const btVector3& half, const btVector3& o, const btVector3& d, float maxT, float& t,
            btVector3& normal) {
    float tmin = 0.0f, tmax = maxT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, the ray is either between them throughout or misses;
        // dividing would blow up.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i];
        float t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The axis entered last gives the hit face. An origin exactly on a face doesn't raise
        // tmin, so it counts as inside.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;  // the origin is inside
    t = tmin;
    normal.setZero();
    normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool RayCapsule(int up, float halfHeight, float r, const btVector3& o, const btVector3& d, float maxT,
                float& t, btVector3& normal) {
    btVector3 pa(0, 0, 0), pb(0, 0, 0);
    pa[up] = -halfHeight;
    pb[up] = halfHeight;
    const btVector3 ba = pb - pa;
    const float baba = ba.length2();
    // Inside: closer to the axis segment than the radius.
    const float along = baba > 0.0f ? std::clamp((o - pa).dot(ba) / baba, 0.0f, 1.0f) : 0.0f;
    if ((o - (pa + ba * along)).length2() <= r * r) return false;

    float best = maxT;
    bool hit = false;
    const btVector3 oa = o - pa;
    const float bard = ba.dot(d), baoa = ba.dot(oa);
    const float a = baba - bard * bard;
    // Near zero when the ray runs along the axis or the segment has no length; then the caps
    // decide alone.
    if (a > 1e-12f) {
        const float b = baba * d.dot(oa) - baoa * bard;
        const float c = baba * oa.length2() - baoa * baoa - r * r * baba;
        const float h = b * b - a * c;
        if (h >= 0.0f) {
            const float tc = (-b - std::sqrt(h)) / a;
            const float y = baoa + tc * bard;
            // y is the position along the axis scaled by its length, so 0 to baba covers the
            // straight side.
            if (tc >= 0.0f && tc <= best && y > 0.0f && y < baba) {
                best = tc;
                const btVector3 p = o + d * tc;
                normal = (p - (pa + ba * (y / baba))) / r;
                hit = true;
            }
        }
    }
    for (const btVector3& cap : {pa, pb}) {
        float ts;
        // Starting best at maxT makes this comparison enforce the range too.
        if (RaySphere(cap, r, o, d, ts) && ts <= best) {
            best = ts;
            normal = (o + d * ts - cap) / r;
            hit = true;
        }
    }
    t = best;
    return hit;
}

}  // namespace

bool RayShape(const btCollisionShape& shape, const btVector3& o, const btVector3& d, float maxT, float& t,
              btVector3& normal) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            if (o.length2() <= r * r || !RaySphere(btVector3(0, 0, 0), r, o, d, t) || t > maxT) return false;
            normal = (o + d * t) / r;
            return true;
        }
        case BOX_SHAPE_PROXYTYPE:
            // Bullet stores box extents reduced by the margin, so it is added back to get the full
            // size.
            return RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o, d, maxT, t,
                          normal);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            return RayCapsule(c.getUpAxis(), c.getHalfHeight(), c.getRadius(), o, d, maxT, t, normal);
        }
        default:
            return false;
    }
}

}  // namespace bv::detail
