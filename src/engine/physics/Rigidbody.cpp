/*
 * Keeps a component's physics settings and routes reads and writes by registered_: to the Bullet
 * body while it is true, otherwise to plain members or the transform. Enabling hands the component
 * to PhysicsWorld, and disabling or destroying takes it out again. Setters for mass, gravity,
 * kinematic state and constraints store the value and then have the world refresh the body.
 * Forces, torques and Sleep do nothing on an unregistered or kinematic body, and body_ is
 * dereferenced on the strength of registered_ alone, so the flag may be true only while a body
 * exists.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MathCodecs.h"

namespace bv {

using detail::FromBt;
using detail::ToBt;

Rigidbody::Rigidbody() = default;

// Covers a component destroyed while still registered, so that the world keeps no pointer to it;
// the world itself may be gone by then, hence the test of TryGet.
Rigidbody::~Rigidbody() {
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->Remove(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->Remove(this);
}

namespace {
// Refresh receives only the component, so callers must store the new setting before calling this.
void RefreshIfLive(Rigidbody* rb, bool registered) {
    if (registered)
        if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->Refresh(rb);
}
}  // namespace

void Rigidbody::SetMass(float m) {
    // Zero and negative masses become 1e-7, because Bullet takes a mass of 0 to mean a static
    // body.
    mass_ = std::max(m, 1e-7f);
    RefreshIfLive(this, registered_);
}

void Rigidbody::SetUseGravity(bool g) {
    if (g == useGravity_) return;
    useGravity_ = g;
    RefreshIfLive(this, registered_);
}

void Rigidbody::SetIsKinematic(bool k) {
    if (k == isKinematic_) return;
    isKinematic_ = k;
    RefreshIfLive(this, registered_);
}

void Rigidbody::SetConstraints(int c) {
    if (c == constraints_) return;
    constraints_ = c;
    RefreshIfLive(this, registered_);
}

bool Rigidbody::freezeRotation() const {
    // All three bits must be set: FreezeRotationX alone gives 16 & 112 = 16, not 112, so the
    // answer is false.
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::SetFreezeRotation(bool f) {
    // Position bits survive, but single rotation flags are not remembered: 18 (position X,
    // rotation X) becomes 114 when frozen and 2 when released.
    SetConstraints(f ? constraints_ | RigidbodyConstraints::FreezeRotation
                     : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::velocity() const { return registered_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!registered_) {
        velocity_ = v;
        return;
    }
    // Bullet stores the velocity as given, so the factor is multiplied in here; a factor of 0 on
    // an axis drops that component.
    body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
    // Setting a velocity does not wake a sleeping body, and a sleeping one would not move.
    body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return registered_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!registered_) {
        angularVelocity_ = w;
        return;
    }
    body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
    body_->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!registered_ || isKinematic_) return;
    const btVector3 f = ToBt(force);
    // Force and Acceleration accumulate until the step integrates them; Impulse and VelocityChange
    // alter the velocity at once. With mass 2, an impulse of 10 adds 5 to the velocity, a velocity
    // change of 10 adds 10.
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again, so it cancels out: 3 at mass 2 is a force of 6 and
            // an acceleration of 3.
            body_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!registered_ || isKinematic_) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia gives the world inertia tensor; multiplied by the
            // wanted angular acceleration it yields the torque that produces it.
            body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

namespace {
// The body sits at its collider's centre when it has one collider; the object is offset from it.
btTransform ObjectPose(const btRigidBody& body, const Vector3& offsetPosition,
                       const Quaternion& offsetRotation) {
    // The body's pose is the object's pose times the offset, so the inverse offset goes on the
    // right. With offset (0, 1, 0) and no rotation, a body at (0, 3, 0) means an object at (0, 2,
    // 0).
    return body.getWorldTransform() * ToBt(offsetPosition, offsetRotation).inverse();
}
}  // namespace

Vector3 Rigidbody::position() const {
    if (!registered_) return transform()->position();
    return FromBt(ObjectPose(*body_, offsetPosition_, offsetRotation_).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!registered_) return transform()->rotation();
    return FromBt(ObjectPose(*body_, offsetPosition_, offsetRotation_).getRotation());
}

void Rigidbody::SetPosition(const Vector3& p) {
    // The transform goes first: PushBody is given no pose, only this component.
    transform()->SetPosition(p);
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->PushBody(this);
}

void Rigidbody::SetRotation(const Quaternion& r) {
    transform()->SetRotation(r);
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->PushBody(this);
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!registered_) {
        transform()->SetPosition(p);
        return;
    }
    // Only the target is recorded here; a second call before the step replaces the first. Rotation
    // has its own flag, so either can be requested alone.
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& r) {
    if (!registered_) {
        transform()->SetRotation(r);
        return;
    }
    moveRotation_ = r;
    hasMoveRotation_ = true;
}

void Rigidbody::Sleep() {
    if (!registered_ || isKinematic_) return;
    // Velocities are cleared so that the body does not resume its old motion when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (registered_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const { return registered_ && !isKinematic_ && !body_->isActive(); }

void Rigidbody::Fields(FieldVisitor& f) {
    // The visitor gets the members directly, so neither the mass floor nor a refresh applies here.
    f("mass", mass_)("drag", drag_)("angularDrag", angularDrag_)("useGravity", useGravity_)(
        "isKinematic", isKinematic_)("constraints", constraints_);
}

BV_REGISTER_COMPONENT(Rigidbody);

}  // namespace bv
