#pragma once
/// PhysicsWorld: the one Bullet world of the engine, stepped inside the frame's physics stage.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

class btDbvtBroadphase;
class btCollisionDispatcher;
struct btCollisionAlgorithmCreateFunc;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btCollisionObject;
class btManifoldPoint;
class btTransform;
struct btOverlapFilterCallback;

namespace bv {

class Collider;
class Rigidbody;

/// Keeps colliders and bodies in Bullet, pushes moved transforms, steps once per fixed step with exactly
/// that step, writes dynamic poses back and delivers trigger and contact callbacks.
///
/// Callbacks: pairs are compared with the previous step's; exits first, then enters, then trigger stays,
/// each in order of the colliders' creation. A pair whose collider is disabled, deactivated or destroyed
/// ends silently: neither side hears an exit, and nothing is ever delivered to a dead object.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The engine's world, created and added to the engine on first use.
    static PhysicsWorld& Get();
    /// The world if one exists.
    static PhysicsWorld* TryGet();

    void OnBeforeFixedUpdate() override;
    void OnFixedStep(float dt) override;

    /// Pushes every transform moved since the last push to its body or collider (queries call it).
    void SyncTransforms();

    static constexpr int kMaxColliders = 20000;
    int colliderCount() const { return static_cast<int>(colliders_.size() - colliderHoles_); }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    btDiscreteDynamicsWorld* bullet() const { return world_.get(); }
    btDbvtBroadphase* broadphase() const { return broadphase_.get(); }

    // Called by the components.
    void Add(Collider* c);
    void Remove(Collider* c);
    /// The collider's shape, trigger flag or material changed.
    void Refresh(Collider* c);
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    /// Mass, kinematic flag, gravity or constraints changed.
    void Refresh(Rigidbody* rb);
    /// Pushes the body's transform to Bullet now.
    void PushBody(Rigidbody* rb);

    /// The collider behind a Bullet object and a compound child index (−1: not a compound).
    static Collider* ColliderOf(const btCollisionObject* obj, int childIndex);
    /// World pose of a registered collider's shape.
    static btTransform ShapePose(const Collider* c);

private:
    struct Touch {
        uint64_t sa, sb;  // serials, sa < sb
        Collider* a;
        Collider* b;
        const btManifoldPoint* point;
        bool flipped;  // a is the manifold's second body
    };

    struct Pair {
        uint64_t sa, sb;
        Collider* a;
        Collider* b;
        bool trigger;
        size_t firstTouch, endTouch;  // this step's points (valid for nextPairs_ only)
    };

    struct Event {
        enum Kind { TriggerExit, CollisionExit, TriggerEnter, CollisionEnter, TriggerStay } kind;
        uint64_t sa, sb;
        Ref<Collider> a, b;
        Vector3 relativeVelocity;  // b's velocity minus a's
        // In the step's contact list: count points seen from a at first, then the same seen from b.
        size_t firstContact = 0, contactCount = 0;
    };

    static btTransform Offset(const Rigidbody* rb);
    /// The pose of the body's object, from the Bullet body.
    static btTransform ObjectPoseOf(const Rigidbody* rb);
    static void SetObjectPose(Rigidbody* rb, const btTransform& pose, bool teleport);
    void Attach(Collider* c);
    void Detach(Collider* c, bool rebuildBody);
    void RebuildBody(Rigidbody* rb);
    Rigidbody* FindBody(const Collider* c) const;
    void PushCollider(Collider* c);
    void ApplyGravity();
    void ApplyPendingMoves();
    void WriteBack();
    void CollectTouches();
    void DeliverEvents();
    void Deliver(const Event& e, const std::vector<ContactPoint>& contacts);
    void WakeAll();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox_, boxCapsule_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    // Registered, in registration order. A removal leaves a null slot, closed before the next walk, so
    // unloading a scene of many colliders costs no search per collider.
    std::vector<Collider*> colliders_;
    size_t colliderHoles_ = 0;
    bool overfull_ = false;  // said once
    void CompactColliders();
    std::vector<Rigidbody*> bodies_;
    Vector3 gravity_;
    bool wakeAll_ = false;
    // Transform::changeCount() at the last full sync; queries between steps then skip the walk.
    unsigned long long syncedChanges_ = ~0ull;

    std::vector<Touch> touches_;  // contact points of this step, reused
    std::vector<Pair> pairs_;     // touching pairs after the last step, sorted by serials
    std::vector<Pair> nextPairs_;
    // This step's events and their contact points; the spares keep last step's storage, so a steady
    // step allocates nothing.
    std::vector<Event> events_, spareEvents_;
    std::vector<ContactPoint> contacts_, spareContacts_;
};

}  // namespace bv
