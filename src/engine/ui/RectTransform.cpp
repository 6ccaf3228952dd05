/*
 * Resolves anchors, pivot and size into screen rectangles. PlacementOf climbs to the root canvas,
 * or to an object without a parent, and builds each placement from its parent's on the way back
 * down; the other queries convert its result. Nothing is cached, so a changed field shows in the
 * next call, and each call costs a walk up the hierarchy.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace bv {

BV_REGISTER_COMPONENT(RectTransform);

namespace {

Vector2 ScreenSize() {
    if (auto* es = EventSystem::Current()) return es->screenSize();
    return {EventSystem::kDefaultWidth, EventSystem::kDefaultHeight};
}

Vector2 LocalScale2(const SceneObject* o) {
    const Vector3 s = o->transform()->localScale();
    return {s.x, s.y};
}

}  // namespace

void RectTransform::Fields(FieldVisitor& f) {
    f("anchorMin", anchorMin)("anchorMax", anchorMax)("anchoredPosition", anchoredPosition)("sizeDelta",
                                                                                            sizeDelta);
    f("pivot", pivot);
}

// Returns the screen rectangle, the pivot point, the pixels per UI unit and the part of the
// rectangle inside the safe area. A null or parentless object gets the whole screen at scale 1.
RectPlacement RectTransform::PlacementOf(const SceneObject* o) {
    const Vector2 screen = ScreenSize();
    const Rect full{0.0f, 0.0f, screen.x, screen.y};
    if (!o) return {full, full.center(), {1.0f, 1.0f}, full};
    // A root canvas covers the screen whatever its parents are.
    if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        // One factor serves both axes; everything below the canvas multiplies its unit lengths by
        // it.
        const float s = canvas->ScaleFor(screen);
        const EventSystem* es = EventSystem::Current();
        return {full, full.center(), {s, s}, es ? es->safeArea() : full};
    }
    const Transform* parent = o->transform()->parent();
    if (!parent) return {full, full.center(), {1.0f, 1.0f}, full};
    const RectPlacement p = PlacementOf(parent->gameObject());
    const auto* rt = o->GetComponent<RectTransform>();
    // An object without a RectTransform is transparent to layout: its children are placed as if
    // directly in its parent, and its own scale is ignored.
    if (!rt) return p;

    const Vector2 own = LocalScale2(o);
    // Per axis: stretched anchors span the parent, point anchors the parent's safe part.
    const bool stretchX = rt->anchorMin.x != rt->anchorMax.x, stretchY = rt->anchorMin.y != rt->anchorMax.y;
    const Rect& bx = stretchX ? p.rect : p.safe;
    const Rect& by = stretchY ? p.rect : p.safe;
    // Along x, take a parent from 0 to 800 at scale 2, anchors 0.25 and 0.75, pivot 0.5,
    // anchoredPosition 10, sizeDelta -20 and own scale 1. The anchors fall at 200 and 600, the
    // pivot point at 400 + 20 = 420, the size is 400 - 40 = 360, and the left edge is 240.
    const Vector2 amin{bx.x + bx.width * rt->anchorMin.x, by.y + by.height * rt->anchorMin.y};
    const Vector2 amax{bx.x + bx.width * rt->anchorMax.x, by.y + by.height * rt->anchorMax.y};
    const Vector2 anchorSize = amax - amin;
    const Vector2 reference = amin + anchorSize * rt->pivot;
    const Vector2 pivotPoint = reference + rt->anchoredPosition * p.scale;
    // The object's own scale grows the rectangle about its pivot and everything drawn inside it.
    const Vector2 size = (anchorSize + rt->sizeDelta * p.scale) * own;
    const Vector2 mn = pivotPoint - size * rt->pivot;
    const Rect r(mn.x, mn.y, size.x, size.y);
    // The scale passed down includes this object's own, and the safe part can only shrink from
    // parent to child.
    return {r, pivotPoint, p.scale * own, r.Intersect(p.safe)};
}

RectPlacement RectTransform::placement() const { return PlacementOf(gameObject()); }
Rect RectTransform::screenRect() const { return placement().rect; }

// Gives the rectangle in its own units with the pivot at the origin: 360 pixels at scale 2 with
// pivot 0.5 is 180 wide, starting at -90. An axis with zero scale reports size 0 instead of
// dividing by it.
Rect RectTransform::rect() const {
    const RectPlacement p = placement();
    const Vector2 size{p.scale.x != 0.0f ? p.rect.width / p.scale.x : 0.0f,
                       p.scale.y != 0.0f ? p.rect.height / p.scale.y : 0.0f};
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk does not stop at the first match, so the outermost canvas wins.
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

// Solves for the sizeDelta that yields the wanted size in UI units, leaving the anchors alone. In
// a parent 400 units wide with anchors 0.5 apart, a width of 250 gives 250 - 200 = 50; with point
// anchors sizeDelta is simply the size.
void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
    const SceneObject* o = gameObject();
    const Transform* parent = o->transform()->parent();
    const RectPlacement p = parent ? PlacementOf(parent->gameObject()) : RectPlacement{};
    const Vector2 parentUnits{p.scale.x != 0.0f ? p.rect.width / p.scale.x : 0.0f,
                              p.scale.y != 0.0f ? p.rect.height / p.scale.y : 0.0f};
    sizeDelta = size - parentUnits * (anchorMax - anchorMin);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        Camera*) {
    return rect && rect->screenRect().Contains(screenPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Camera*, Vector2& localPoint) {
    if (!rect) return false;
    const RectPlacement p = rect->placement();
    // A zero scale cannot be inverted, so the call fails and leaves localPoint untouched.
    if (p.scale.x == 0.0f || p.scale.y == 0.0f) return false;
    // The result is measured from the pivot, in the same units and with the same origin as rect().
    localPoint = (screenPoint - p.pivotPoint) / p.scale;
    return true;
}

}  // namespace bv
