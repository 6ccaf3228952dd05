/*
 * Mirrors scene colliders and rigidbodies into one Bullet world and carries poses both ways. A
 * solid collider under a registered body becomes part of that body's shape, while static colliders
 * and triggers get a Bullet object of their own. A fixed step pushes changed transforms and
 * pending moves in, applies drag, runs Bullet once, writes poses back, syncs again, then collects
 * and delivers touches. Transform version numbers decide what has to be pushed, and WriteBack
 * records the versions it causes so that simulated motion isn't mistaken for a move from outside.
 * Changes to static solids set wakeAll_, which the next step turns into waking the bodies.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleBoxContact.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"

namespace bv {

using detail::FromBt;
using detail::PhysicsLink;
using detail::ToBt;

namespace {

PhysicsWorld* g_world = nullptr;

// The user pointer is the address of the link_ field inside a Collider or Rigidbody, so that
// component has to stay at its address while its Bullet object exists.
const PhysicsLink* LinkOf(const btCollisionObject* o) {
    return static_cast<const PhysicsLink*>(o->getUserPointer());
}

// A body's own link has a null collider, so the solid parts of a body meet the world on the layer
// of the body's object, whatever layers their own objects have.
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
    // A null body marks a static object, whether solid or trigger.
    if (!la->body && !lb->body) return false;
    if (!IsTrigger(la) && !IsTrigger(lb)) {
        // A trigger riding on a body has both link fields set, while the body's own object has
        // just the body. A kinematic platform against a static floor gives false on both sides, so
        // that pair is refused.
        const bool aDynamic = la->body && !la->collider && !la->body->isKinematic();
        const bool bDynamic = lb->body && !lb->collider && !lb->body->isKinematic();
        if (!aDynamic && !bDynamic) return false;
    }
    return ProjectSettings::LayerCollides(LayerOf(la), LayerOf(lb));
}

// Bullet asks this when a pair is about to be created and doesn't ask again while the pair lives,
// which is why NearCallback repeats the test.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                           static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// A sleeping body on a static solid keeps its contacts as they were; moving or removing a static solid
// wakes every body, so the cached contacts never go stale.
bool Resting(const btCollisionObject* a, const btCollisionObject* b) {
    // Both links are non-null here, because NearCallback has already passed the pair through
    // PairAllowed.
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
        // The pair stays in Bullet's cache, so its old contact points have to be emptied, or the
        // solver would go on using them.
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    // Without an algorithm the pair has no contacts to keep yet, so it must go through the full
    // test once even if the body is asleep.
    if (pair.m_algorithm && Resting(a, b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Scale enters the position through TransformPoint but is otherwise absent from the pose; Attach
// hands it to MakeShape instead.
btTransform ColliderPose(const Collider* c) {
    const Transform* t = c->transform();
    return ToBt(t->TransformPoint(c->center()), t->rotation());
}

btTransform ObjectPose(const Transform* t) { return ToBt(t->position(), t->rotation()); }
btTransform BodyPose(const Rigidbody* rb) { return ObjectPose(rb->transform()); }

// Pose of a compound child relative to its body.
btTransform LocalPose(const Rigidbody* rb, const Collider* c) {
    // On the body's own object the offset comes from centre and scale alone, with no world pose
    // and so no rounding that varies as the object moves. PushCollider compares offsets exactly
    // and relies on that. A centre of (0, 1, 0) at scale 2 gives (0, 2, 0).
    if (c->gameObject() == rb->gameObject())
        return btTransform(btQuaternion::getIdentity(),
                           ToBt(Vector3::Scale(c->center(), c->transform()->lossyScale())));
    return BodyPose(rb).inverse() * ColliderPose(c);
}

// Builds a per-axis multiplier, 0 for a frozen axis and 1 for a free one: with just the y flag set
// the result is (1, 0, 1).
btVector3 Factors(int constraints, int xFlag, int yFlag, int zFlag) {
    return {constraints & xFlag ? 0.0f : 1.0f, constraints & yFlag ? 0.0f : 1.0f,
            constraints & zFlag ? 0.0f : 1.0f};
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(&NearCallback);
    // Characters are capsules on boxes: their contact is solved directly.
    capsuleBox_ = std::make_unique<detail::CapsuleBoxContact::CreateFunc>();
    // The dispatcher looks algorithms up by ordered shape types, so box against capsule needs its
    // own entry, with the swapped flag set.
    boxCapsule_ = std::make_unique<detail::CapsuleBoxContact::CreateFunc>();
    boxCapsule_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, boxCapsule_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter_ = std::make_unique<PairFilter>();
    // Bullet keeps plain pointers to these parts. The header declares world_ after them, so it is
    // destroyed first.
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
    // Both loops walk copies because Remove edits the lists. With the colliders gone first,
    // removing a body has no riders left to attach again as statics.
    for (Collider* c : std::vector<Collider*>(colliders_))
        if (c) Remove(c);
    for (Rigidbody* rb : std::vector<Rigidbody*>(bodies_)) Remove(rb);
    // A world built later may have taken the pointer over, and then it must stay.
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
    // A body with a single collider has no compound, so its index of -1 falls back to child 0.
    // Otherwise the compound index equals the position in children_, since RebuildBody adds the
    // shapes in that order.
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= children.size()) childIndex = 0;
    return children[static_cast<size_t>(childIndex)];
}

// ------------------------------------------------------------------------------------- registration

Rigidbody* PhysicsWorld::FindBody(const Collider* c) const {
    // A Rigidbody that isn't registered counts as no body. Remove(Rigidbody*) depends on this when
    // it attaches the riders again.
    Rigidbody* rb = c->gameObject()->GetComponentInParent<Rigidbody>();
    return rb && rb->registered_ ? rb : nullptr;
}

// Needs a registered collider: with no object of its own, attached_ must be set. A lone collider's
// body sits at the collider's centre, so the body's pose is already the shape's.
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

// The body's world pose is the object's pose times the offset, so the inverse offset recovers the
// object. Unrotated, an object at x = 5 with its lone collider centred at 1 has its body at 6, and
// 6 - 1 gives 5 again.
btTransform PhysicsWorld::ObjectPoseOf(const Rigidbody* rb) {
    return rb->body_->getWorldTransform() * Offset(rb).inverse();
}

// For a dynamic body setCenterOfMassTransform also moves the interpolation pose and refreshes the
// world inertia tensor, so the jump leaves no stale state behind.
void PhysicsWorld::SetObjectPose(Rigidbody* rb, const btTransform& pose, bool teleport) {
    const btTransform world = pose * Offset(rb);
    // A kinematic body keeps its previous pose as the step's start so Bullet derives its velocity.
    if (teleport)
        rb->body_->setCenterOfMassTransform(world);
    else
        rb->body_->setWorldTransform(world);
}

void PhysicsWorld::Add(Collider* c) {
    // This value stands for "never synced": it makes the next SyncTransforms do its full walk even
    // if no transform has changed since the last one.
    syncedChanges_ = ~0ull;
    if (c->registered_) return;
    // Far past any level; pairs among that many colliders would cost each step more than a frame has.
    if (colliderCount() >= kMaxColliders) {
        // The error is reported once per world. A collider left out keeps registered_ false, so
        // Refresh and Remove pass over it, and a later Add can succeed once the count has dropped.
        if (!overfull_) {
            overfull_ = true;
            Resources::ReportContentError(
                fmt::format("more than {} colliders at once (the last, on \"{}\", is left out)",
                            kMaxColliders, c->gameObject()->name()));
        }
        return;
    }
    c->registered_ = true;
    c->tf_ = c->transform();
    // Remembering the slot lets Remove clear it without a search.
    c->worldSlot_ = colliders_.size();
    colliders_.push_back(c);
    Attach(c);
}

void PhysicsWorld::Remove(Collider* c) {
    syncedChanges_ = ~0ull;
    if (!c->registered_) return;
    Detach(c, true);
    if (c->worldSlot_ < colliders_.size() && colliders_[c->worldSlot_] == c) {
        colliders_[c->worldSlot_] = nullptr;
        ++colliderHoles_;
    }
    c->registered_ = false;
    // Pairs hold raw pointers, so those naming this collider can't outlive it here. The rest keep
    // their order, as pairs_ must stay sorted by serials.
    std::erase_if(pairs_, [c](const Pair& p) { return p.a == c || p.b == c; });
}

void PhysicsWorld::CompactColliders() {
    if (colliderHoles_ == 0) return;
    std::erase(colliders_, nullptr);
    // Closing the gaps shifts later entries, so the slots are numbered afresh: in [A, null, B], B
    // goes from slot 2 to slot 1.
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->worldSlot_ = i;
    colliderHoles_ = 0;
}

// Unlike Remove followed by Add, this keeps the collider's slot and its entries in pairs_.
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
    // The scale is baked into the shape, so it is remembered for PushCollider to notice a change
    // and rebuild.
    c->shapeScale_ = t->lossyScale();
    c->shape_ = c->MakeShape(c->shapeScale_);
    c->syncedVersion_ = t->version();
    c->syncedLayer_ = c->gameObject()->layer();
    if (rb && !c->isTrigger_) {
        auto& ch = rb->children_;
        // Sorting by serial makes the child order independent of the order of attaching. That
        // matters because the front child supplies the body's friction and restitution.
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
        // PushCollider moves this object, not Bullet, hence kinematic. Kept from deactivating, it
        // is still tested against bodies that sleep, since Bullet skips a pair when both sides are
        // inactive.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        obj->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setFriction(c->friction_);
    obj->setRestitution(c->bounciness_);
    // The link has to be in place before the object is added, since adding can already ask
    // PairFilter, which refuses an object without one.
    c->link_ = {c, rb};
    obj->setUserPointer(&c->link_);
    world_->addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c->object_ = std::move(obj);
    if (!rb && !c->isTrigger_) wakeAll_ = true;
}

// A collider has either its own object or a place in a body's shape. Passing false for rebuildBody
// suits a caller that is taking the whole body apart.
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
    // The shape is freed last: by now its object is gone, or the body has been given another shape
    // by RebuildBody or by the caller.
    c->shape_.reset();
    c->attached_ = nullptr;
    c->childIndex_ = -1;
}

void PhysicsWorld::Add(Rigidbody* rb) {
    syncedChanges_ = ~0ull;
    if (rb->registered_) return;
    rb->empty_ = std::make_unique<btEmptyShape>();
    // No motion state is passed, because poses travel through SyncTransforms and WriteBack.
    // RebuildBody sets the final mass and inertia.
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, rb->empty_.get());
    rb->body_ = std::make_unique<btRigidBody>(info);
    btRigidBody* body = rb->body_.get();
    rb->link_ = {nullptr, rb};
    body->setUserPointer(&rb->link_);
    rb->tf_ = rb->transform();
    // RebuildBody works out the object's pose from the body's transform and this offset, so both
    // need valid values before it runs.
    rb->offsetPosition_ = Vector3::zero();
    rb->offsetRotation_ = Quaternion::identity();
    const btTransform pose = BodyPose(rb);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    rb->syncedVersion_ = rb->tf_->version();
    rb->syncedLayer_ = rb->gameObject()->layer();
    // FindBody accepts registered bodies only, so this must precede the loop below that hands
    // colliders over.
    rb->registered_ = true;
    bodies_.push_back(rb);
    RebuildBody(rb);
    // Velocities go in after RebuildBody, which sets the factors; a frozen axis starts at 0.
    // Remove stores the velocities in the same fields, so they can carry over to a later Add.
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
    // Riders are gathered from the full list because children_ lacks the triggers attached to the
    // body.
    std::vector<Collider*> riders;
    for (Collider* c : colliders_)
        if (c && c->attached_ == rb) riders.push_back(c);
    // The order matters: the body leaves the world, then drops its shape for the empty one, and
    // then Detach may free the riders' shapes.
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

// Takes the body out of the world and puts it back, so its pairs are made and filtered anew. The
// object's pose is kept even though the offset, and with it the body's centre, may change.
void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    btRigidBody* body = rb->body_.get();
    if (body->isInWorld()) world_->removeRigidBody(body);
    // Read this while the old offset is still in place; resetting the offset first would shift the
    // object.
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
        // With several colliders the offset stays at identity, so the body sits at the object's
        // origin and the children carry their own local poses.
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
        // Zero mass gives zero inverse mass, so contacts and gravity can't move a kinematic body.
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Bullet treats mass 0 as static, so a dynamic body gets at least 1e-7.
        const float mass = std::max(rb->mass_, 1e-7f);
        // This is the inertia of a body without colliders; zeros here would leave it unable to
        // turn. For a compound, Bullet derives the inertia from the bounding box.
        btVector3 inertia(mass, mass, mass);
        if (rb->compound_)
            rb->compound_->calculateLocalInertia(mass, inertia);
        else if (lone)
            lone->calculateLocalInertia(mass, inertia);
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(mass, inertia);
        // A body that was kinematic needs the forced call, because setActivationState refuses to
        // leave DISABLE_DEACTIVATION.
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
    // Removes motion already present along an axis that has just been frozen.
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
    // The interpolation pose must match too, or a kinematic body would derive a velocity from the
    // change of offset.
    body->setInterpolationWorldTransform(world);
    world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Adding skips world gravity for a body with the disable flag, so any gravity it had from
    // before must be cleared by hand.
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
    // Recorded before the early returns, so none of the paths leaves this version pending.
    c->syncedVersion_ = t->version();
    // A new scale means a new shape, and Refresh goes through Attach, which takes the current pose
    // as well.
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
            // When the body and its collider move together the local pose can stay equal, and
            // nothing is rebuilt. A real change alters offset and inertia, hence the full rebuild.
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
            // Bullet filters pairs on creation, so putting the body back in the world is what
            // applies the new layer.
            RebuildBody(rb);
        }
        if (rb->tf_->version() != rb->syncedVersion_) PushBody(rb);
    }
    // Must come before the walk, which dereferences entries without a null check.
    CompactColliders();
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
    // Compared with the value last given to Bullet, so unchanged gravity wakes nothing.
    if (ProjectSettings::gravity == gravity_) return;
    gravity_ = ProjectSettings::gravity;
    world_->setGravity(ToBt(gravity_));
    wakeAll_ = true;
}

// Waking is deferred through wakeAll_, so many static changes between steps cost one walk.
// Kinematic bodies are left out, as they never deactivate.
void PhysicsWorld::WakeAll() {
    for (Rigidbody* rb : bodies_)
        if (!rb->isKinematic_) rb->body_->activate(true);
    wakeAll_ = false;
}

void PhysicsWorld::ApplyPendingMoves() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
        btRigidBody* body = rb->body_.get();
        // Starting from the current pose lets a move of position alone keep the rotation, and the
        // reverse.
        btTransform pose = ObjectPoseOf(rb);
        if (rb->hasMovePosition_) pose.setOrigin(ToBt(rb->movePosition_));
        if (rb->hasMoveRotation_) pose.setRotation(ToBt(rb->moveRotation_));
        // A kinematic body moved from x = 0 to x = 1 with dt = 0.02 gets a derived velocity of 50
        // in the step.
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
        // A kinematic body has a new pose to write only after a pending move; a dynamic one only
        // while awake.
        if (rb->isKinematic_ ? !rb->movedThisStep_ : !body->isActive()) continue;
        rb->movedThisStep_ = false;
        const btTransform pose = ObjectPoseOf(rb);
        Transform* t = rb->tf_;
        t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        rb->syncedVersion_ = t->version();
        // The children's versions changed along with the body's transform, so they are marked as
        // synced. Triggers aren't in children_, and that is how the following SyncTransforms finds
        // and moves them.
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
            // Dividing keeps the result stable for large drag, where v * (1 - drag * dt) could
            // reverse the motion. Drag 1 at dt 0.02 turns 10 into 10 / 1.02, about 9.8; drag 100
            // divides by 3.
            if (rb->drag_ > 0.0f)
                body->setLinearVelocity(body->getLinearVelocity() / (1.0f + rb->drag_ * dt));
            if (rb->angularDrag_ > 0.0f)
                body->setAngularVelocity(body->getAngularVelocity() / (1.0f + rb->angularDrag_ * dt));
        }
        // Taken after drag and before the step, so contacts solved in the step haven't altered it.
        rb->preStepVelocity_ = FromBt(body->getLinearVelocity());
    }
    // One Bullet step of exactly dt: no sub-steps, no interpolation.
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    SyncTransforms();  // triggers riding on bodies follow them
    CollectTouches();
    // Callbacks run last, when transforms already hold the poses of this step.
    DeliverEvents();
}

}  // namespace bv
