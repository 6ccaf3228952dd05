/*
 * Picks the scene's main camera and derives the view and projection matrices from the object's
 * transform and the lens fields. Frustum planes and screen points are built from those same two
 * matrices, so they follow the widened field of view too. Nothing is cached.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/GeometryUtility.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(Camera);

Camera* Camera::main() {
    // The first tagged object in scene order whose first camera is enabled; cameras are few.
    Engine& e = Engine::Get();
    Camera* found = nullptr;
    for (Component* c : e.ComponentsOfType<Camera>()) {
        SceneObject* o = c->gameObject();
        if (c->destroying() || o->destroying() || !o->activeInHierarchy() || !o->CompareTag("MainCamera"))
            continue;
        auto* cam = o->GetComponent<Camera>();
        // Only the camera GetComponent returns can count; if it is disabled, a second one on the
        // object is not tried.
        if (cam != c || !cam->enabled()) continue;
        if (!found || e.SceneOrderLess(cam, found)) found = cam;
    }
    return found;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::WorldToCamera(transform()->position(), transform()->rotation());
}

float Camera::verticalFieldOfView() const {
    if (narrowestAspect <= 0.0f || aspect <= 0.0f || aspect >= narrowestAspect) return fieldOfView;
    // Keeps the half width constant: with 60 degrees, narrowestAspect 1 and aspect 0.5, the half
    // height doubles from 0.577 to 1.155, giving about 98 degrees.
    const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * narrowestAspect / aspect;
    return 2.0f * std::atan(halfHeight) * Mathf::Rad2Deg;
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(verticalFieldOfView(), aspect, nearClipPlane, farClipPlane);
}

std::array<Plane, 6> Camera::FrustumPlanes() const {
    return GeometryUtility::CalculateFrustumPlanes(projectionMatrix() * worldToCameraMatrix());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, float screenWidth, float screenHeight) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
    const Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    // z is the distance along the view axis, not the NDC depth.
    return {(ndc.x * 0.5f + 0.5f) * screenWidth, (ndc.y * 0.5f + 0.5f) * screenHeight, -view.z};
}

}  // namespace bv
