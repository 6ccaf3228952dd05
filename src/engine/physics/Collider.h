#pragma once
/// Collider: the shape of an object for contacts, triggers and queries. A collider with no Rigidbody on
/// its object or a parent is static; solid colliders under a Rigidbody form that body's shape.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

class btCollisionShape;
class btCollisionObject;

namespace bv {

class PhysicsWorld;
class Rigidbody;

namespace detail {
/// What a Bullet object's user pointer leads to.
struct PhysicsLink {
    Collider* collider = nullptr;  ///< set on a collider's own object (static, or a trigger)
    Rigidbody* body = nullptr;     ///< the body: the compound itself, or the body a trigger rides on
};
}  // namespace detail

/// Base of the box, sphere and capsule colliders. Registered with the physics world while enabled on an
/// active object.
class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    /// Shape offset in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    /// Triggers report overlaps instead of blocking; switching at run time takes effect at once.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Surface friction (0: none) and bounciness (0..1); a body takes the values of its first collider.
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    /// The body this collider moves with, or null when static.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the shape; empty (at the object's position) while not in the world.
    Bounds bounds() const;
    /// Creation order; queries and callbacks are ordered by it.
    uint64_t serial() const { return serial_; }

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The Bullet shape for a world scale, centred on the collider's origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
    /// Rebuilds the shape after a size change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    Vector3 center_{0, 0, 0};
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

    // Physics world bookkeeping.
    uint64_t serial_;
    bool registered_ = false;
    size_t worldSlot_ = 0;     // index in the world's list while registered
    Transform* tf_ = nullptr;  // cached while registered: the sync loop reads it every step
    Rigidbody* attached_ = nullptr;
    int childIndex_ = -1;  // index in the body's compound, −1 when the collider has its own object
    std::uint64_t syncedVersion_ = ~std::uint64_t{0};
    int syncedLayer_ = 0;  // pairs are filtered by layer when they form, so a change re-adds the collider
    Vector3 shapeScale_{1, 1, 1};
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    detail::PhysicsLink link_;
};

}  // namespace bv
