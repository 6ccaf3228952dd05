#pragma once
/// Camera: perspective view of the scene; the main camera is the enabled one tagged "MainCamera".
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/scene/Fields.h"

namespace bv {

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Width over height of the view; the window (or the headless default 16:9) sets it.
    float aspect = 16.0f / 9.0f;
    /// On a view narrower than this width over height, the view keeps this shape's width and grows
    /// taller instead, so an upright phone sees the whole width of play; 0 keeps the height always.
    float narrowestAspect = 0.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int depth = 0;

    void Fields(FieldVisitor& f) override {
        f("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane);
        f("narrowestAspect", narrowestAspect)("backgroundColor", backgroundColor)("depth", depth);
    }

    /// The first active, enabled camera on an object tagged "MainCamera"; null when there is none.
    static Camera* main();
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    /// The vertical field of view in use: fieldOfView, widened on a view narrower than narrowestAspect.
    float verticalFieldOfView() const;
    /// The six view planes (left, right, bottom, top, near, far), normals inward.
    std::array<Plane, 6> FrustumPlanes() const;
    /// Screen point (pixels, origin bottom-left) of a world point for a screen of that size.
    Vector3 WorldToScreenPoint(const Vector3& world, float screenWidth, float screenHeight) const;
};

}  // namespace bv
