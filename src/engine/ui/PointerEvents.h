#pragma once
/// Pointer events: what a press, release, click, enter, exit or drag tells its handler, and the handler
/// interfaces a Behaviour implements to receive them:
///
///     struct Knob : bv::Behaviour, bv::IPointerDownHandler, bv::IDragHandler {
///         void OnPointerDown(bv::PointerEventData& e) override { ... e.position ... }
///         void OnDrag(bv::PointerEventData& e) override { ... }
///     };
///
/// The EventSystem sends each event to the object under the pointer, or to the nearest parent that has
/// a handler for it; every handling component of that object gets the call.
#include "engine/math/Vector2.h"

namespace bv {

class SceneObject;
class Camera;

/// Pointer ids: the mouse is kMousePointer, touches use their finger id, injected pointers their own id.
inline constexpr int kMousePointer = -1;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;                     ///< screen pixels, origin bottom-left
    Vector2 delta;                        ///< movement since the last event of this pointer
    Vector2 pressPosition;                ///< where the press began
    SceneObject* pointerEnter = nullptr;  ///< object under the pointer (the raycast hit)
    SceneObject* pointerPress = nullptr;  ///< object that took the press
    SceneObject* pointerDrag = nullptr;   ///< object that takes the drag
    SceneObject* pointerCurrentRaycast = nullptr;
    bool eligibleForClick = false;
    bool dragging = false;
    /// Screen-space overlay canvases have no camera; kept so handlers can pass it to the rect helpers.
    Camera* pressEventCamera = nullptr;
    Camera* enterEventCamera = nullptr;
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Released over the object that took the press.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// Once the pointer moved past the drag threshold while pressed.
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
/// Every frame the pressed pointer moved, once dragging began.
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace bv
