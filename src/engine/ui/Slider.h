#pragma once
/// Slider: a value between minValue and maxValue shown by a fill rectangle (and an optional handle),
/// set by pressing or dragging along it while interactable. The fill's anchors follow the value; a
/// filled Image as the fill gets its fillAmount set instead.
///   slider->SetValue(0.4f);                  // clamped (and rounded with wholeNumbers), notifies
///   slider->onValueChanged.AddListener(this, [](float v) { ... });
/// In files: {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 30, "fillRect": "fill"}
#include <utility>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace bv {

enum class SliderDirection { LeftToRight, RightToLeft };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::pair<SliderDirection, const char*> values[] = {
        {SliderDirection::LeftToRight, "LeftToRight"}, {SliderDirection::RightToLeft, "RightToLeft"}};
};

class Slider : public Selectable, public IDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    /// The current value; set it through SetValue to keep it in range and notify listeners.
    float value = 0.0f;
    UiEvent<float> onValueChanged;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    /// Fill and handle to the current value.
    void UpdateVisuals();

private:
    float Clamp(float v) const;
    void FromPointer(const PointerEventData& e);
};

}  // namespace bv
