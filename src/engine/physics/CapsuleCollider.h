#pragma once
/// CapsuleCollider: a capsule of total height (caps included) along one local axis.
#include "engine/physics/Collider.h"

namespace bv {

/// Capsule shape; the axis scale multiplies the height, the larger other scale the radius.
class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void SetRadius(float r);
    /// Total height including both caps; never less than twice the radius in effect.
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);
    void Fields(FieldVisitor& f) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = Y;
};

}  // namespace bv
