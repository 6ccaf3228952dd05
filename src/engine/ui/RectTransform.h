#pragma once
/// RectTransform: the rectangle of a UI object inside its parent's rectangle.
///
/// A UI object keeps its ordinary Transform for the hierarchy and its local scale (x, y scale the
/// rectangle about its pivot, and everything below it); position and rotation of the Transform are not
/// used by the UI. The rectangle itself comes from this component:
///   anchor rect   = parent rect spanned by anchorMin..anchorMax (0..1 of the parent)
///   size          = anchor rect size + sizeDelta
///   pivot point   = point of the anchor rect at `pivot`, moved by anchoredPosition
///   rect          = placed so that its own `pivot` lies on the pivot point
/// On an axis where anchorMin and anchorMax differ the anchors span the parent's rectangle; where they
/// are one point they span the part of it inside the screen's safe area, so corner- and edge-anchored
/// controls keep clear of a notch or a gesture bar while stretched backgrounds cover the whole screen.
/// UI units are canvas units: a canvas that scales with the screen multiplies them into pixels.
/// An object below a canvas without a RectTransform fills its parent's rectangle.
/// In files: {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
///            "anchoredPosition": [-40, 40], "sizeDelta": [120, 120]}
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace bv {

class Canvas;
class Camera;

/// A computed placement: the rectangle in screen pixels, its pivot point, pixels per UI unit, and the
/// part of the rectangle inside the screen's safe area.
struct RectPlacement {
    Rect rect;
    Vector2 pivotPoint;
    Vector2 scale{1.0f, 1.0f};
    Rect safe;
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    void Fields(FieldVisitor& f) override;

    /// The rectangle on the screen in pixels (origin bottom-left), as of the current screen size.
    Rect screenRect() const;
    /// The rectangle in its own UI units, relative to the pivot (x, y are the lower-left corner).
    Rect rect() const;
    /// Screen rect, pivot point and pixels per unit.
    RectPlacement placement() const;
    /// The canvas this object is drawn by (the outermost canvas above it), or null.
    Canvas* canvas() const;

    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
    /// Sets sizeDelta so the rectangle has this size in UI units with the current anchors.
    void SetSizeWithCurrentAnchors(Vector2 size);

    /// Placement of any object (with or without a RectTransform) under its canvas.
    static RectPlacement PlacementOf(const SceneObject* object);
};

/// Screen-point helpers for overlay canvases (the camera argument is accepted for world-space use and
/// is null for overlay canvases).
struct RectTransformUtility {
    /// Whether the screen point lies inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             Camera* camera = nullptr);
    /// The screen point in the rectangle's UI units relative to its pivot; false when it cannot be
    /// projected (a rectangle of zero scale).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Camera* camera, Vector2& localPoint);
};

}  // namespace bv
