/*
 * Holds a collider's settings and passes changes on to the physics world. OnEnable adds it there
 * and OnDisable removes it; in between, trigger, friction and bounciness changes go through
 * ShapeChanged to the world's Refresh. While unregistered, setters just store values.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MathCodecs.h"

namespace bv {
namespace {
uint64_t g_nextSerial = 1;
}  // namespace

Collider::Collider() : serial_(g_nextSerial++) {}

Collider::~Collider() {
    // TryGet rather than Get, so destroying a collider late does not ask for a world that may be
    // gone.
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->Remove(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->Remove(this);
}

void Collider::SetCenter(const Vector3& c) {
    center_ = c;
    syncedVersion_ = ~0u;  // the next push places the shape again
    Transform::NoteChange();
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again skips the refresh.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetFriction(float f) {
    friction_ = f < 0.0f ? 0.0f : f;
    ShapeChanged();
}

void Collider::SetBounciness(float b) {
    bounciness_ = Mathf::Clamp01(b);
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->Refresh(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The cached body holds only while registered; otherwise the parents are searched on each
    // call.
    return registered_ ? attached_ : gameObject()->GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    // Without a shape there is nothing to measure, so the box has zero size.
    if (!registered_ || !shape_) return Bounds(transform()->position(), Vector3::zero());
    const btTransform pose = PhysicsWorld::ShapePose(this);
    btVector3 mn, mx;
    shape_->getAabb(pose, mn, mx);
    Bounds b;
    b.SetMinMax(detail::FromBt(mn), detail::FromBt(mx));
    return b;
}

void Collider::Fields(FieldVisitor& f) {
    f("center", center_)("isTrigger", isTrigger_)("friction", friction_)("bounciness", bounciness_);
}

}  // namespace bv
