#pragma once
/// SphereCollider: a ball of the given radius around the collider's centre.
#include "engine/physics/Collider.h"

namespace bv {

/// Sphere shape; the largest scale axis multiplies the radius.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    void Fields(FieldVisitor& f) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace bv
