// The box, sphere and capsule shapes, built at the object's world scale.
#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MathCodecs.h"
#include "engine/scene/ValueCheck.h"

namespace bv {
namespace {
// Smallest half extent or radius, so that a shape never collapses to nothing; a box of size 0
// becomes 0.0002 thick.
constexpr float kMinExtent = 1e-4f;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A shape is built from the absolute values, so a sign slip in a file goes unseen unless it is reported.
void CheckScale(const Collider& c, ValueCheck& check) {
    const Vector3 s = c.transform()->localScale();
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f)
        check.Warn("",
                   fmt::format("the object's scale ({}, {}, {}) is 0 on an axis; the collider has no volume",
                               s.x, s.y, s.z));
}

void CheckBox(const BoxCollider& c, ValueCheck& check) {
    CheckScale(c, check);
    const Vector3 size = c.size();
    check.NotNegative("size.x", size.x);
    check.NotNegative("size.y", size.y);
    check.NotNegative("size.z", size.z);
}

void CheckSphere(const SphereCollider& c, ValueCheck& check) {
    CheckScale(c, check);
    check.NotNegative("radius", c.radius());
}

void CheckCapsule(const CapsuleCollider& c, ValueCheck& check) {
    // A height below twice the radius is not reported; MakeShape turns it into a ball.
    CheckScale(c, check);
    check.NotNegative("radius", c.radius());
    check.NotNegative("height", c.height());
}
}  // namespace

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    // Called after the assignment, so that whatever it sets off sees the new size.
    ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& f) {
    // Without the base call the fields shared by all colliders would be left out.
    Collider::Fields(f);
    f("size", size_);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
    // Size (2, -1, 4) at scale (1, 3, 0.5) gives (2, -3, 2), hence half extents (1, 1.5, 1).
    Vector3 half = Abs(Vector3::Scale(size_, scale)) * 0.5f;
    half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
    // Changing the margin afterwards keeps the outer size, since Bullet adjusts the inner core to
    // match. A smallest half extent of 0.1 gives a margin of 0.025; from 0.16 up it stays at 0.04.
    auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
    // The margin sits inside the box; thin boxes need a thinner one to keep their faces flat.
    box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
    return box;
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("radius", radius_);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
    const Vector3 s = Abs(scale);
    // Bullet's sphere cannot become an ellipsoid, so one factor must serve: radius 0.5 at scale
    // (1, -3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(
        std::max(kMinExtent, std::fabs(radius_) * std::max({s.x, s.y, s.z})));
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Out-of-range axes go to the nearest valid one: -1 becomes 0 and 5 becomes 2.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("radius", radius_)("height", height_)("direction", direction_);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
    const Vector3 s = Abs(scale);
    // Clamped again because Fields exposes direction_ without going through SetDirection, and the
    // value indexes the scale below.
    const int axis = std::clamp(direction_, 0, 2);
    // The radius follows the larger of the two scales across the axis; the scale along it affects
    // only the height.
    const float across = axis == X ? std::max(s.y, s.z) : axis == Y ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::max(kMinExtent, std::fabs(radius_) * across);
    // The height counts both caps; Bullet wants the straight part only.
    const float straight = std::max(0.0f, std::fabs(height_) * s[axis] - 2.0f * r);
    // Radius 0.5 and height 2 along Y at scale (1, 2, 1) leave 4 - 1 = 3 of straight part. Where
    // the caps use up the whole height it is 0, which is a sphere.
    if (axis == X) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (axis == Z) return std::make_unique<btCapsuleShapeZ>(r, straight);
    // The plain capsule runs along Y, the one axis left after the two tests above.
    return std::make_unique<btCapsuleShape>(r, straight);
}

BV_REGISTER_COMPONENT(BoxCollider);
BV_REGISTER_COMPONENT(SphereCollider);
BV_REGISTER_COMPONENT(CapsuleCollider);
BV_REGISTER_VALUE_CHECK(BoxCollider, &CheckBox);
BV_REGISTER_VALUE_CHECK(SphereCollider, &CheckSphere);
BV_REGISTER_VALUE_CHECK(CapsuleCollider, &CheckCapsule);

}  // namespace bv
