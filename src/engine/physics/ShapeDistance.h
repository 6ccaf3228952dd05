#pragma once
/// Closest points between segments, points and boxes: the exact geometry behind overlap queries and the
/// capsule contacts, free of the iterative convex tests and their margins.
#include <LinearMath/btVector3.h>

namespace bv::detail {

/// Squared distance between segments p0–p1 and q0–q1; s and t are the closest points' parameters.
float SegmentSegmentDist2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1,
                          float& s, float& t);

/// Squared distance from p to the box [−half, half] (0 inside).
float PointBoxDist2(const btVector3& p, const btVector3& half);

/// Squared distance from segment p0–p1 to the box [−half, half]; t is the closest point's parameter.
float SegmentBoxDist2(const btVector3& p0, const btVector3& p1, const btVector3& half, float& t);

/// The point of the box [−half, half] nearest p (p itself inside).
btVector3 ClampToBox(const btVector3& p, const btVector3& half);

}  // namespace bv::detail
