/*
 * Enlists enabled canvases with the event system and turns a screen size into pixels per UI unit.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"

namespace bv {

BV_REGISTER_COMPONENT(Canvas);

void Canvas::Fields(FieldVisitor& f) {
    f("renderMode", renderMode)("sortingOrder", sortingOrder)("uiScaleMode", uiScaleMode)("scaleFactor",
                                                                                          scaleFactor);
    f("referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight);
}

void Canvas::OnEnable() { EventSystem::Ensure().AddCanvas(this); }

void Canvas::OnDisable() {
    // Uses Current, so disabling a canvas never creates an event system just to leave it.
    if (auto* es = EventSystem::Current()) es->RemoveCanvas(this);
}

float Canvas::ScaleFor(Vector2 screen) const {
    // Sizes of zero or less have no usable logarithm, so they fall back to scaleFactor, or to 1 if
    // that is not positive.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float t = Mathf::Clamp01(matchWidthOrHeight);
    // For 1600x600 against 800x600 the logarithms are 1 and 0; a match of 0.5 gives 2^0.5, a scale
    // of about 1.41.
    return std::exp2(logW + (logH - logW) * t);
}

float Canvas::currentScale() const {
    const EventSystem* es = EventSystem::Current();
    return ScaleFor(es ? es->screenSize() : Vector2{EventSystem::kDefaultWidth, EventSystem::kDefaultHeight});
}

Canvas* Canvas::rootCanvas() {
    Canvas* found = this;
    // Goes on after a match, so the last canvas found is the outermost.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace bv
