#pragma once
/// Rigidbody: puts an object under the simulation; its solid colliders (own and children's) are its shape.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace bv {

/// Axes a body may not move along or turn about: flags, combined with |.
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 1 << 1,
        FreezePositionY = 1 << 2,
        FreezePositionZ = 1 << 3,
        FreezeRotationX = 1 << 4,
        FreezeRotationY = 1 << 5,
        FreezeRotationZ = 1 << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

/// How AddForce applies its vector.
enum class ForceMode {
    Force,           ///< continuous force over this step (mass matters)
    Acceleration,    ///< continuous acceleration over this step
    Impulse,         ///< instant impulse (mass matters)
    VelocityChange,  ///< instant change of velocity
};

/// A simulated body. Dynamic bodies write their pose to the transform after each step; kinematic ones
/// follow their transform and push dynamic bodies out of the way.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool g);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool k);
    int constraints() const { return constraints_; }
    void SetConstraints(int c);
    bool freezeRotation() const;
    void SetFreezeRotation(bool f);
    /// Linear and angular drag: velocity is divided by (1 + drag × step) each step.
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d < 0.0f ? 0.0f : d; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d < 0.0f ? 0.0f : d; }

    Vector3 velocity() const;
    /// Takes effect in the next step (or this one when called from FixedUpdate); frozen axes stay zero.
    void SetVelocity(const Vector3& v);
    /// Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    /// The body's pose (equal to the transform's after each step).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Teleports body and transform at once.
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    /// Moves to p during the next step: a kinematic body sweeps there and pushes what it meets.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& r);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vector3 velocity_;  // kept while not in the world
    Vector3 angularVelocity_;

    // Physics world bookkeeping.
    bool registered_ = false;
    Transform* tf_ = nullptr;
    // Pose of the Bullet body in the object's frame: a lone collider is the body's shape, centred on it.
    Vector3 offsetPosition_;
    Quaternion offsetRotation_;
    std::uint64_t syncedVersion_ = ~std::uint64_t{0};
    int syncedLayer_ = 0;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool movedThisStep_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    Vector3 preStepVelocity_;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Collider*> children_;  // solid colliders in compound order (by serial)
    detail::PhysicsLink link_;
};

}  // namespace bv
