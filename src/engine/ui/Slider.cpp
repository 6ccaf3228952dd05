/*
 * Turns a pointer position into a value, and the value into anchors for the fill and handle. A
 * press or drag becomes a fraction in FromPointer, passes through SetNormalizedValue and SetValue,
 * is clamped, and then reaches the visuals and finally the listeners. Awake clamps the loaded
 * value without notifying.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace bv {

BV_REGISTER_COMPONENT(Slider);

void Slider::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("fillRect", fillRect)("handleRect", handleRect)("direction", direction)("minValue", minValue);
    f("maxValue", maxValue)("wholeNumbers", wholeNumbers)("value", value)("onValueChanged", onValueChanged);
}

void Slider::Awake() {
    Selectable::Awake();
    value = Clamp(value);
    UpdateVisuals();
}

// Repeating the update here shows changes written straight to value, the range or the direction;
// value itself is not clamped.
void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

// Reversed bounds are sorted first because std::clamp needs lo <= hi. NaN and both infinities
// become the lower bound.
float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // Compares after clamping, so dragging past an end or within one whole-number step notifies
    // nobody.
    if (value != before) onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool reversed = direction == SliderDirection::RightToLeft;
    if (RectTransform* fill = fillRect.get()) {
        auto* image = fill->GetComponent<Image>();
        // A filled image is trimmed by fillAmount, so its rectangle must span the whole area;
        // narrowing the anchors too would apply the value twice.
        if (image && image->type == ImageType::Filled) {
            image->fillOrigin = reversed ? OriginHorizontal::Right : OriginHorizontal::Left;
            image->fillAmount = t;
            fill->anchorMin = {0.0f, 0.0f};
            fill->anchorMax = {1.0f, 1.0f};
        } else if (reversed) {
            fill->anchorMin = {1.0f - t, 0.0f};
            fill->anchorMax = {1.0f, 1.0f};
        } else {
            fill->anchorMin = {0.0f, 0.0f};
            fill->anchorMax = {t, 1.0f};
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        const float x = reversed ? 1.0f - t : t;
        handle->anchorMin = {x, 0.0f};
        handle->anchorMax = {x, 1.0f};
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    // The value runs along the fill's area (its parent), or the slider itself without one.
    const RectTransform* area = nullptr;
    // The fill's own rectangle would not do as a ruler, since its anchors can move with the value.
    if (RectTransform* fill = fillRect.get())
        if (Transform* p = fill->transform()->parent()) area = p->gameObject()->GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    const Rect r = area ? area->screenRect() : RectTransform::PlacementOf(gameObject()).rect;
    if (r.width <= 0.0f) return;
    // For an area 200 wide starting at x = 100, a pointer at 150 gives 0.25, or 0.75 from right to
    // left. Positions outside the area are clamped by SetNormalizedValue.
    float t = (e.position.x - r.xMin()) / r.width;
    if (direction == SliderDirection::RightToLeft) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e);
}

}  // namespace bv
