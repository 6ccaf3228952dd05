#pragma once
/// The contact between a capsule and a box, solved directly from the closest points of the capsule's
/// segment and the box instead of through the general convex test, which dominated a crowd's step.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace bv::detail {

/// Capsule–box contacts: the closest point, and either end of the capsule's segment that is as near.
class CapsuleBoxContact : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxContact(btPersistentManifold* shared, const btCollisionAlgorithmConstructionInfo& ci,
                      const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, bool swapped);
    ~CapsuleBoxContact() override;

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    /// Makes the algorithm for a capsule–box pair (swapped: the box comes first).
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* w0,
                                                       const btCollisionObjectWrapper* w1) override;
    };

private:
    btPersistentManifold* manifold_;
    bool ownManifold_ = false;
    bool swapped_;
};

}  // namespace bv::detail
