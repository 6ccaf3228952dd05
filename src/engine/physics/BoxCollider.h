#pragma once
/// BoxCollider: a box of the given size around the collider's centre.
#include "engine/physics/Collider.h"

namespace bv {

/// Box shape; scale multiplies the size per axis.
class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s);
    void Fields(FieldVisitor& f) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace bv
