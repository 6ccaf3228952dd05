#include "engine/physics/ShapeDistance.h"

#include <algorithm>
#include <cmath>

namespace bv::detail {

float SegmentSegmentDist2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1,
                          float& s, float& t) {
    constexpr float kEps = 1e-12f;
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    if (a <= kEps && e <= kEps) {
        s = t = 0.0f;
    } else if (a <= kEps) {
        s = 0.0f;
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = d1.dot(r);
        if (e <= kEps) {
            t = 0.0f;
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = d1.dot(d2), denom = a * e - b * b;
            // Parallel segments: any s will do, the clamp of t below finds the partner.
            s = denom > kEps * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

float PointBoxDist2(const btVector3& p, const btVector3& half) {
    float d2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float out = std::fabs(p[i]) - half[i];
        if (out > 0.0f) d2 += out * out;
    }
    return d2;
}

btVector3 ClampToBox(const btVector3& p, const btVector3& half) {
    return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
            std::clamp(p.z(), -half.z(), half.z())};
}

float SegmentBoxDist2(const btVector3& p0, const btVector3& p1, const btVector3& half, float& t) {
    // The squared distance is convex in t and quadratic between the parameters where the segment
    // crosses a face plane; the minimum of each piece, clamped to it, gives the exact answer.
    const btVector3 d = p1 - p0;
    t = 0.0f;
    if (d.length2() < 1e-12f) return PointBoxDist2(p0, half);  // a sphere
    float ts[8] = {0.0f, 1.0f};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) continue;
        for (const float side : {-half[i], half[i]}) {
            const float c = (side - p0[i]) / d[i];
            if (c > 0.0f && c < 1.0f) ts[n++] = c;
        }
    }
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
    float best = PointBoxDist2(p0, half);
    t = 0.0f;
    for (int k = 0; k + 1 < n; ++k) {
        const float lo = ts[k], hi = ts[k + 1];
        const float mid = 0.5f * (lo + hi);
        // On this piece each axis is either inside its slab or beyond one fixed face.
        float a = 0.0f, b = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float pm = p0[i] + mid * d[i];
            if (pm > half[i] || pm < -half[i]) {
                const float e = p0[i] - (pm > 0.0f ? half[i] : -half[i]);
                a += d[i] * d[i];
                b += e * d[i];
            }
        }
        const float tc = a > 0.0f ? std::clamp(-b / a, lo, hi) : lo;
        for (const float c : {tc, hi}) {
            const float dist = PointBoxDist2(p0 + d * c, half);
            if (dist < best) {
                best = dist;
                t = c;
            }
        }
    }
    return best;
}

}  // namespace bv::detail
