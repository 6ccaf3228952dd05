#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <span>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleBoxContact.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ProjectSettings.h"

namespace bv {

using detail::FromBt;
using detail::PhysicsLink;
using detail::ToBt;

namespace {

PhysicsWorld* g_world = nullptr;

// Points closer than this count as touching; Bullet keeps a little more to make contacts persistent.
constexpr float kContactOffset = 0.01f;

const PhysicsLink* LinkOf(const btCollisionObject* o) {
    return static_cast<const PhysicsLink*>(o->getUserPointer());
}

int LayerOf(const PhysicsLink* l) {
    const SceneObject* o = l->collider ? l->collider->gameObject() : l->body->gameObject();
    return o->layer();
}

bool IsTrigger(const PhysicsLink* l) { return l->collider && l->collider->isTrigger(); }

// Which pairs of Bullet objects may touch: not two parts of one body, not two static objects, not two
// solids without a dynamic body between them, and only layers the collision matrix lets meet.
bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicsLink* la = LinkOf(a);
    const PhysicsLink* lb = LinkOf(b);
    if (!la || !lb) return false;
    if (la->body && la->body == lb->body) return false;
    if (!la->body && !lb->body) return false;
    if (!IsTrigger(la) && !IsTrigger(lb)) {
        const bool aDynamic = la->body && !la->collider && !la->body->isKinematic();
        const bool bDynamic = lb->body && !lb->collider && !lb->body->isKinematic();
        if (!aDynamic && !bDynamic) return false;
    }
    return ProjectSettings::LayerCollides(LayerOf(la), LayerOf(lb));
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                           static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// A sleeping body on a static solid keeps its contacts as they were; moving or removing a static solid
// wakes every body, so the cached contacts never go stale.
bool Resting(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicsLink* la = LinkOf(a);
    const PhysicsLink* lb = LinkOf(b);
    const bool aStaticSolid = !la->body && !IsTrigger(la);
    const bool bStaticSolid = !lb->body && !IsTrigger(lb);
    return (aStaticSolid && !b->isActive() && !lb->collider) ||
           (bStaticSolid && !a->isActive() && !la->collider);
}

// Layers can change while a pair exists; such a pair stops touching at once.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!PairAllowed(a, b)) {
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    if (pair.m_algorithm && Resting(a, b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

btTransform ColliderPose(const Collider* c) {
    const Transform* t = c->transform();
    return ToBt(t->TransformPoint(c->center()), t->rotation());
}

btTransform ObjectPose(const Transform* t) { return ToBt(t->position(), t->rotation()); }
btTransform BodyPose(const Rigidbody* rb) { return ObjectPose(rb->transform()); }

// Pose of a compound child relative to its body.
btTransform LocalPose(const Rigidbody* rb, const Collider* c) {
    if (c->gameObject() == rb->gameObject())
        return btTransform(btQuaternion::getIdentity(),
                           ToBt(Vector3::Scale(c->center(), c->transform()->lossyScale())));
    return BodyPose(rb).inverse() * ColliderPose(c);
}

btVector3 Factors(int constraints, int xFlag, int yFlag, int zFlag) {
    return {constraints & xFlag ? 0.0f : 1.0f, constraints & yFlag ? 0.0f : 1.0f,
            constraints & zFlag ? 0.0f : 1.0f};
}

}  // namespace

struct PhysicsWorld::Touch {
    uint64_t sa, sb;  // serials, sa < sb
    Collider* a;
    Collider* b;
    const btManifoldPoint* point;
    bool flipped;  // a is the manifold's second body
};

struct PhysicsWorld::Pair {
    uint64_t sa, sb;
    Collider* a;
    Collider* b;
    bool trigger;
    size_t firstTouch, endTouch;  // this step's points (valid for nextPairs_ only)
};

struct PhysicsWorld::Event {
    enum Kind { TriggerExit, CollisionExit, TriggerEnter, CollisionEnter, TriggerStay } kind;
    uint64_t sa, sb;
    Ref<Collider> a, b;
    Vector3 relativeVelocity;  // b's velocity minus a's
    // In the step's contact list: count points seen from a at first, then the same seen from b.
    size_t firstContact = 0, contactCount = 0;
};

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(&NearCallback);
    // Characters are capsules on boxes: their contact is solved directly.
    capsuleBox_ = std::make_unique<detail::CapsuleBoxContact::CreateFunc>();
    boxCapsule_ = std::make_unique<detail::CapsuleBoxContact::CreateFunc>();
    boxCapsule_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, boxCapsule_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter_ = std::make_unique<PairFilter>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects get their boxes refreshed when pushed; only moving bodies need it every step.
    world_->setForceUpdateAllAabbs(false);
    gravity_ = ProjectSettings::gravity;
    world_->setGravity(ToBt(gravity_));
    g_world = this;
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : std::vector<Collider*>(colliders_)) Remove(c);
    for (Rigidbody* rb : std::vector<Rigidbody*>(bodies_)) Remove(rb);
    if (g_world == this) g_world = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    if (g_world) return *g_world;
    return *Engine::Get().AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::TryGet() { return g_world; }

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) {
    const PhysicsLink* l = LinkOf(obj);
    if (!l) return nullptr;
    if (l->collider) return l->collider;
    const auto& children = l->body->children_;
    if (children.empty()) return nullptr;
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= children.size()) childIndex = 0;
    return children[static_cast<size_t>(childIndex)];
}

// ------------------------------------------------------------------------------------- registration

Rigidbody* PhysicsWorld::FindBody(const Collider* c) const {
    Rigidbody* rb = c->gameObject()->GetComponentInParent<Rigidbody>();
    return rb && rb->registered_ ? rb : nullptr;
}

btTransform PhysicsWorld::ShapePose(const Collider* c) {
    if (c->object_) return c->object_->getWorldTransform();
    const Rigidbody* rb = c->attached_;
    if (rb->compound_)
        return rb->body_->getWorldTransform() * rb->compound_->getChildTransform(c->childIndex_);
    return rb->body_->getWorldTransform();
}

btTransform PhysicsWorld::Offset(const Rigidbody* rb) {
    return ToBt(rb->offsetPosition_, rb->offsetRotation_);
}

btTransform PhysicsWorld::ObjectPoseOf(const Rigidbody* rb) {
    return rb->body_->getWorldTransform() * Offset(rb).inverse();
}

void PhysicsWorld::SetObjectPose(Rigidbody* rb, const btTransform& pose, bool teleport) {
    const btTransform world = pose * Offset(rb);
    // A kinematic body keeps its previous pose as the step's start so Bullet derives its velocity.
    if (teleport)
        rb->body_->setCenterOfMassTransform(world);
    else
        rb->body_->setWorldTransform(world);
}

void PhysicsWorld::Add(Collider* c) {
    syncedChanges_ = ~0ull;
    if (c->registered_) return;
    c->registered_ = true;
    c->tf_ = c->transform();
    colliders_.push_back(c);
    Attach(c);
}

void PhysicsWorld::Remove(Collider* c) {
    syncedChanges_ = ~0ull;
    if (!c->registered_) return;
    Detach(c, true);
    std::erase(colliders_, c);
    c->registered_ = false;
    std::erase_if(pairs_, [c](const Pair& p) { return p.a == c || p.b == c; });
}

void PhysicsWorld::Refresh(Collider* c) {
    syncedChanges_ = ~0ull;
    if (!c->registered_) return;
    Detach(c, true);
    Attach(c);
}

void PhysicsWorld::Attach(Collider* c) {
    Rigidbody* rb = FindBody(c);
    Transform* t = c->transform();
    c->attached_ = rb;
    c->childIndex_ = -1;
    c->shapeScale_ = t->lossyScale();
    c->shape_ = c->MakeShape(c->shapeScale_);
    c->syncedVersion_ = t->version();
    c->syncedLayer_ = c->gameObject()->layer();
    if (rb && !c->isTrigger_) {
        auto& ch = rb->children_;
        ch.insert(
            std::upper_bound(ch.begin(), ch.end(), c,
                             [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; }),
            c);
        RebuildBody(rb);
        return;
    }
    // Static colliders and triggers have an object of their own; a trigger on a body rides along with it.
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c->shape_.get());
    const btTransform pose = ColliderPose(c);
    obj->setWorldTransform(pose);
    obj->setInterpolationWorldTransform(pose);
    int flags = obj->getCollisionFlags();
    if (rb) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        obj->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setFriction(c->friction_);
    obj->setRestitution(c->bounciness_);
    c->link_ = {c, rb};
    obj->setUserPointer(&c->link_);
    world_->addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c->object_ = std::move(obj);
    if (!rb && !c->isTrigger_) wakeAll_ = true;
}

void PhysicsWorld::Detach(Collider* c, bool rebuildBody) {
    if (c->object_) {
        const int flags = c->object_->getCollisionFlags();
        world_->removeCollisionObject(c->object_.get());
        c->object_.reset();
        // Bodies asleep on a static collider that went away must fall.
        if ((flags & btCollisionObject::CF_STATIC_OBJECT) &&
            !(flags & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            wakeAll_ = true;
    } else if (Rigidbody* rb = c->attached_) {
        std::erase(rb->children_, c);
        if (rebuildBody) RebuildBody(rb);
    }
    c->shape_.reset();
    c->attached_ = nullptr;
    c->childIndex_ = -1;
}

void PhysicsWorld::Add(Rigidbody* rb) {
    syncedChanges_ = ~0ull;
    if (rb->registered_) return;
    rb->empty_ = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, rb->empty_.get());
    rb->body_ = std::make_unique<btRigidBody>(info);
    btRigidBody* body = rb->body_.get();
    rb->link_ = {nullptr, rb};
    body->setUserPointer(&rb->link_);
    rb->tf_ = rb->transform();
    rb->offsetPosition_ = Vector3::zero();
    rb->offsetRotation_ = Quaternion::identity();
    const btTransform pose = BodyPose(rb);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    rb->syncedVersion_ = rb->tf_->version();
    rb->syncedLayer_ = rb->gameObject()->layer();
    rb->registered_ = true;
    bodies_.push_back(rb);
    RebuildBody(rb);
    body->setLinearVelocity(ToBt(rb->velocity_) * body->getLinearFactor());
    body->setAngularVelocity(ToBt(rb->angularVelocity_) * body->getAngularFactor());
    // Colliders below that were static (or on an outer body) now belong to this one.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>())
        if (c->registered_ && c->attached_ != rb && FindBody(c) == rb) Refresh(c);
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    syncedChanges_ = ~0ull;
    if (!rb->registered_) return;
    btRigidBody* body = rb->body_.get();
    rb->velocity_ = FromBt(body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(body->getAngularVelocity());
    rb->registered_ = false;
    std::vector<Collider*> riders;
    for (Collider* c : colliders_)
        if (c->attached_ == rb) riders.push_back(c);
    if (body->isInWorld()) world_->removeRigidBody(body);
    body->setCollisionShape(rb->empty_.get());
    rb->compound_.reset();
    for (Collider* c : riders) Detach(c, false);
    rb->children_.clear();
    rb->body_.reset();
    std::erase(bodies_, rb);
    // What was part of the body is static now, or part of a body further up.
    for (Collider* c : riders) Attach(c);
}

void PhysicsWorld::Refresh(Rigidbody* rb) {
    syncedChanges_ = ~0ull;
    if (rb->registered_) RebuildBody(rb);
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    btRigidBody* body = rb->body_.get();
    if (body->isInWorld()) world_->removeRigidBody(body);
    const btTransform objectPose = ObjectPoseOf(rb);
    body->setCollisionShape(rb->empty_.get());
    rb->compound_.reset();
    rb->offsetPosition_ = Vector3::zero();
    rb->offsetRotation_ = Quaternion::identity();
    btCollisionShape* lone = nullptr;
    if (rb->children_.size() == 1) {
        // One collider: its shape is the body's, and the body sits at the collider's centre.
        Collider* c = rb->children_.front();
        c->childIndex_ = -1;
        const btTransform local = LocalPose(rb, c);
        rb->offsetPosition_ = FromBt(local.getOrigin());
        rb->offsetRotation_ = FromBt(local.getRotation());
        lone = c->shape_.get();
        body->setCollisionShape(lone);
    } else if (!rb->children_.empty()) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rb->children_.size()));
        for (size_t i = 0; i < rb->children_.size(); ++i) {
            Collider* c = rb->children_[i];
            c->childIndex_ = static_cast<int>(i);
            compound->addChildShape(LocalPose(rb, c), c->shape_.get());
        }
        body->setCollisionShape(compound.get());
        rb->compound_ = std::move(compound);
    }
    if (rb->isKinematic_) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = std::max(rb->mass_, 1e-7f);
        btVector3 inertia(mass, mass, mass);
        if (rb->compound_)
            rb->compound_->calculateLocalInertia(mass, inertia);
        else if (lone)
            lone->calculateLocalInertia(mass, inertia);
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(mass, inertia);
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
    }
    body->updateInertiaTensor();
    using RC = RigidbodyConstraints;
    body->setLinearFactor(
        Factors(rb->constraints_, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
    body->setAngularFactor(
        Factors(rb->constraints_, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
    // A body that cannot turn has no gyroscopic torque to work out each step.
    if ((rb->constraints_ & RC::FreezeRotation) == RC::FreezeRotation)
        body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    else
        body->setFlags(body->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    body->setDamping(0.0f, 0.0f);  // drag is applied by the world, per step
    const Collider* first = rb->children_.empty() ? nullptr : rb->children_.front();
    body->setFriction(first ? first->friction_ : 0.6f);
    body->setRestitution(first ? first->bounciness_ : 0.0f);
    if (rb->useGravity_)
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const btTransform world = objectPose * Offset(rb);
    body->setWorldTransform(world);
    body->setInterpolationWorldTransform(world);
    world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!rb->useGravity_) body->setGravity(btVector3(0, 0, 0));
    body->activate(true);
}

// ------------------------------------------------------------------------------------------ syncing

void PhysicsWorld::PushBody(Rigidbody* rb) {
    btRigidBody* body = rb->body_.get();
    SetObjectPose(rb, BodyPose(rb), !rb->isKinematic_);
    body->activate(true);
    world_->updateSingleAabb(body);
    rb->syncedVersion_ = rb->tf_->version();
}

void PhysicsWorld::PushCollider(Collider* c) {
    Transform* t = c->tf_;
    c->syncedVersion_ = t->version();
    if (t->lossyScale() != c->shapeScale_) {
        Refresh(c);
        return;
    }
    // Re-parenting may move a collider onto another body, or off one.
    if (!c->attached_ || c->gameObject() != c->attached_->gameObject()) {
        if (FindBody(c) != c->attached_) {
            Refresh(c);
            return;
        }
    }
    if (c->object_) {
        const btTransform pose = ColliderPose(c);
        c->object_->setWorldTransform(pose);
        c->object_->setInterpolationWorldTransform(pose);
        world_->updateSingleAabb(c->object_.get());
        if (!c->attached_ && !c->isTrigger_) wakeAll_ = true;
    } else if (Rigidbody* rb = c->attached_) {
        const btTransform local = LocalPose(rb, c);
        if (!rb->compound_) {
            if (!(Offset(rb) == local)) RebuildBody(rb);
        } else if (!(rb->compound_->getChildTransform(c->childIndex_) == local)) {
            rb->compound_->updateChildTransform(c->childIndex_, local, true);
            world_->updateSingleAabb(rb->body_.get());
        }
    }
}

void PhysicsWorld::SyncTransforms() {
    if (Transform::changeCount() == syncedChanges_) return;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i];
        if (rb->gameObject()->layer() != rb->syncedLayer_) {
            rb->syncedLayer_ = rb->gameObject()->layer();
            RebuildBody(rb);
        }
        if (rb->tf_->version() != rb->syncedVersion_) PushBody(rb);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        if (c->gameObject()->layer() != c->syncedLayer_)
            Refresh(c);
        else if (c->tf_->version() != c->syncedVersion_)
            PushCollider(c);
    }
    syncedChanges_ = Transform::changeCount();
}

void PhysicsWorld::ApplyGravity() {
    if (ProjectSettings::gravity == gravity_) return;
    gravity_ = ProjectSettings::gravity;
    world_->setGravity(ToBt(gravity_));
    wakeAll_ = true;
}

void PhysicsWorld::WakeAll() {
    for (Rigidbody* rb : bodies_)
        if (!rb->isKinematic_) rb->body_->activate(true);
    wakeAll_ = false;
}

void PhysicsWorld::ApplyPendingMoves() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
        btRigidBody* body = rb->body_.get();
        btTransform pose = ObjectPoseOf(rb);
        if (rb->hasMovePosition_) pose.setOrigin(ToBt(rb->movePosition_));
        if (rb->hasMoveRotation_) pose.setRotation(ToBt(rb->moveRotation_));
        SetObjectPose(rb, pose, !rb->isKinematic_);
        body->activate(true);
        world_->updateSingleAabb(body);
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        rb->movedThisStep_ = true;
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        btRigidBody* body = rb->body_.get();
        if (rb->isKinematic_ ? !rb->movedThisStep_ : !body->isActive()) continue;
        rb->movedThisStep_ = false;
        const btTransform pose = ObjectPoseOf(rb);
        Transform* t = rb->tf_;
        t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        rb->syncedVersion_ = t->version();
        for (Collider* c : rb->children_) c->syncedVersion_ = c->tf_->version();
    }
}

// ------------------------------------------------------------------------------------------- frame

void PhysicsWorld::OnBeforeFixedUpdate() {
    ApplyGravity();
    SyncTransforms();
}

void PhysicsWorld::OnFixedStep(float dt) {
    ApplyGravity();
    SyncTransforms();  // FixedUpdate may have moved transforms
    ApplyPendingMoves();
    if (wakeAll_) WakeAll();
    for (Rigidbody* rb : bodies_) {
        btRigidBody* body = rb->body_.get();
        if (!rb->isKinematic_ && body->isActive()) {
            if (rb->drag_ > 0.0f)
                body->setLinearVelocity(body->getLinearVelocity() / (1.0f + rb->drag_ * dt));
            if (rb->angularDrag_ > 0.0f)
                body->setAngularVelocity(body->getAngularVelocity() / (1.0f + rb->angularDrag_ * dt));
        }
        rb->preStepVelocity_ = FromBt(body->getLinearVelocity());
    }
    // One Bullet step of exactly dt: no sub-steps, no interpolation.
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    SyncTransforms();  // triggers riding on bodies follow them
    CollectTouches();
    DeliverEvents();
}

// ----------------------------------------------------------------------------------------- contacts

namespace {
/// Bottom-up merge sort (stable) using a caller-kept scratch vector instead of a fresh buffer.
template <typename T, typename Less>
void StableSortInto(std::vector<T>& v, std::vector<T>& scratch, Less less) {
    const size_t n = v.size();
    if (n < 2) return;
    scratch.resize(n);
    std::vector<T>* from = &v;
    std::vector<T>* to = &scratch;
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::merge(from->begin() + static_cast<std::ptrdiff_t>(lo),
                       from->begin() + static_cast<std::ptrdiff_t>(mid),
                       from->begin() + static_cast<std::ptrdiff_t>(mid),
                       from->begin() + static_cast<std::ptrdiff_t>(hi),
                       to->begin() + static_cast<std::ptrdiff_t>(lo), less);
        }
        std::swap(from, to);
    }
    if (from != &v) std::copy(from->begin(), from->end(), v.begin());
}
}  // namespace

void PhysicsWorld::CollectTouches() {
    touches_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kContactOffset) continue;
            Collider* c0 = ColliderOf(m->getBody0(), p.m_index0);
            Collider* c1 = ColliderOf(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool flipped = c1->serial_ < c0->serial_;
            if (flipped) std::swap(c0, c1);
            touches_.push_back({c0->serial_, c1->serial_, c0, c1, &p, flipped});
        }
    }
    // Stable, as contacts of one pair keep the manifold's order, and into a kept buffer: a step allocates
    // nothing once the crowd's size has been seen.
    static std::vector<Touch> scratch;
    StableSortInto(touches_, scratch,
                   [](const Touch& x, const Touch& y) { return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb; });
    nextPairs_.clear();
    for (size_t i = 0; i < touches_.size();) {
        size_t end = i + 1;
        while (end < touches_.size() && touches_[end].sa == touches_[i].sa &&
               touches_[end].sb == touches_[i].sb)
            ++end;
        const Touch& t = touches_[i];
        nextPairs_.push_back({t.sa, t.sb, t.a, t.b, t.a->isTrigger_ || t.b->isTrigger_, i, end});
        i = end;
    }
}

void PhysicsWorld::DeliverEvents() {
    events_.clear();
    contacts_.clear();
    auto velocityOf = [](const Collider* c) {
        return c->attached_ ? c->attached_->preStepVelocity_ : Vector3();
    };
    auto exitOf = [&](const Pair& p) {
        events_.push_back({p.trigger ? Event::TriggerExit : Event::CollisionExit, p.sa, p.sb, p.a, p.b,
                           velocityOf(p.b) - velocityOf(p.a)});
    };
    auto enterOf = [&](const Pair& p) {
        Event e{p.trigger ? Event::TriggerEnter : Event::CollisionEnter,
                p.sa,
                p.sb,
                p.a,
                p.b,
                velocityOf(p.b) - velocityOf(p.a)};
        if (!p.trigger) {
            // Copied now: a callback may remove objects, and their manifolds with them.
            e.firstContact = contacts_.size();
            e.contactCount = p.endTouch - p.firstTouch;
            for (size_t i = p.firstTouch; i < p.endTouch; ++i) {
                const Touch& t = touches_[i];
                const btManifoldPoint& mp = *t.point;
                const btVector3 n = t.flipped ? -mp.m_normalWorldOnB : mp.m_normalWorldOnB;
                contacts_.push_back({FromBt((mp.m_positionWorldOnA + mp.m_positionWorldOnB) * 0.5f),
                                     FromBt(n), mp.getDistance(), p.a, p.b});
            }
            for (size_t i = 0; i < e.contactCount; ++i) {
                ContactPoint fromB = contacts_[e.firstContact + i];
                fromB.normal = -fromB.normal;
                std::swap(fromB.thisCollider, fromB.otherCollider);
                contacts_.push_back(fromB);
            }
        }
        events_.push_back(e);
    };
    auto key = [](const Pair& p) { return std::pair(p.sa, p.sb); };
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && key(pairs_[i]) < key(nextPairs_[j]))) {
            exitOf(pairs_[i++]);
        } else if (i == pairs_.size() || key(nextPairs_[j]) < key(pairs_[i])) {
            enterOf(nextPairs_[j++]);
        } else {
            const Pair& before = pairs_[i++];
            const Pair& now = nextPairs_[j++];
            if (before.trigger != now.trigger) {
                exitOf(before);
                enterOf(now);
            } else if (now.trigger) {
                events_.push_back({Event::TriggerStay, now.sa, now.sb, now.a, now.b, {}});
            }
        }
    }
    std::swap(pairs_, nextPairs_);
    nextPairs_.clear();
    if (events_.empty()) return;
    // Delivered from a local list (callbacks may start another step); the storage comes back after.
    std::vector<Event> events = std::exchange(events_, std::move(spareEvents_));
    std::vector<ContactPoint> contacts = std::exchange(contacts_, std::move(spareContacts_));
    // Exits first, then enters, then stays, each in pair order (a pass per group: no sort buffer).
    const auto group = [](const Event& e) {
        return e.kind <= Event::CollisionExit ? 0 : e.kind <= Event::CollisionEnter ? 1 : 2;
    };
    for (int g = 0; g < 3; ++g)
        for (const Event& e : events)
            if (group(e) == g) Deliver(e, contacts);
    events.clear();
    contacts.clear();
    spareEvents_ = std::move(events);
    spareContacts_ = std::move(contacts);
}

namespace {

// The objects that hear about a collider: its own, and its body's when that is another object.
template <typename Call>
void ForEachListener(Collider* self, Call&& call) {
    // Listeners are gathered first (a callback may remove components) into one shared list that
    // nested deliveries extend past this call's part, so a steady step allocates nothing.
    static std::vector<Ref<Behaviour>> listeners;
    const size_t first = listeners.size();
    SceneObject* objects[2] = {self->gameObject(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
        objects[1] = rb->gameObject();
    for (SceneObject* o : objects)
        if (o)
            o->ForEachComponent<Behaviour>([](Behaviour* b) {
                if (!dynamic_cast<Collider*>(b)) listeners.emplace_back(b);
            });
    for (size_t i = first; i < listeners.size(); ++i)
        if (Behaviour* b = listeners[i].get(); b && b->isActiveAndEnabled()) call(b);
    listeners.resize(first);
}

Collision MakeCollision(Collider* other, std::span<const ContactPoint> contacts,
                        const Vector3& relativeVelocity) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = c.rigidbody ? c.rigidbody->transform() : other->transform();
    c.contacts = contacts;
    c.relativeVelocity = relativeVelocity;
    return c;
}

}  // namespace

void PhysicsWorld::Deliver(const Event& e, const std::vector<ContactPoint>& contacts) {
    // Each side, in turn; an earlier callback may have removed either collider.
    for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? e.a.get() : e.b.get();
        Collider* other = side == 0 ? e.b.get() : e.a.get();
        if (!self || !other || !self->registered_ || !other->registered_) return;
        switch (e.kind) {
            case Event::TriggerEnter:
                ForEachListener(self, [&](Behaviour* b) { b->OnTriggerEnter(other); });
                break;
            case Event::TriggerStay:
                ForEachListener(self, [&](Behaviour* b) { b->OnTriggerStay(other); });
                break;
            case Event::TriggerExit:
                ForEachListener(self, [&](Behaviour* b) { b->OnTriggerExit(other); });
                break;
            case Event::CollisionEnter:
            case Event::CollisionExit: {
                const auto seen = std::span(contacts).subspan(
                    e.firstContact + (side == 1 ? e.contactCount : 0), e.contactCount);
                const Collision c =
                    MakeCollision(other, seen, side == 0 ? e.relativeVelocity : -e.relativeVelocity);
                if (e.kind == Event::CollisionEnter)
                    ForEachListener(self, [&](Behaviour* b) { b->OnCollisionEnter(c); });
                else
                    ForEachListener(self, [&](Behaviour* b) { b->OnCollisionExit(c); });
                break;
            }
        }
    }
}

}  // namespace bv
