#pragma once
/// What a solid contact callback receives: the other collider, its body and object, contact points.
#include <span>

#include "engine/math/Vector3.h"

namespace bv {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// One point of a contact, seen from the receiving collider.
struct ContactPoint {
    Vector3 point;            ///< world position, midway between the two surfaces
    Vector3 normal;           ///< unit normal pointing from the other collider towards this one
    float separation = 0.0f;  ///< negative when the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A solid contact as seen by one side; valid only during the callback.
struct Collision {
    Collider* collider = nullptr;            ///< the other collider
    Rigidbody* rigidbody = nullptr;          ///< the other collider's body, null for a static collider
    SceneObject* gameObject = nullptr;       ///< the other collider's object
    Transform* transform = nullptr;          ///< the other body's transform, else the other collider's
    std::span<const ContactPoint> contacts;  ///< empty on exit
    /// Velocity of the other side minus this side, taken before the step that made the contact.
    Vector3 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace bv
