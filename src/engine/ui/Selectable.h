#pragma once
/// Selectable: the base of controls a pointer operates (Button, Slider). It tracks hover and press from
/// pointer events, reports its state, and tints its target graphic per state.
/// A control that is not interactable shows the disabled colour and acts on nothing (it still covers
/// what lies below it).
/// In files: {"type": "Button", "interactable": true, "targetGraphic": "playBg",
///            "colors": {"normalColor": [1,1,1,1], "pressedColor": [0.7,0.7,0.7,1], "fadeDuration": 0.1}}
#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace bv {

enum class Transition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

template <>
struct EnumNames<Transition> {
    static constexpr std::pair<Transition, const char*> values[] = {{Transition::None, "None"},
                                                                    {Transition::ColorTint, "ColorTint"}};
};
template <>
struct EnumNames<SelectionState> {
    static constexpr std::pair<SelectionState, const char*> values[] = {
        {SelectionState::Normal, "Normal"},
        {SelectionState::Highlighted, "Highlighted"},
        {SelectionState::Pressed, "Pressed"},
        {SelectionState::Disabled, "Disabled"}};
};

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    /// Seconds (unscaled) to blend into a new state's colour; 0 switches at once.
    float fadeDuration = 0.1f;
    void Fields(FieldVisitor& f) {
        f("normalColor", normalColor)("highlightedColor", highlightedColor)("pressedColor", pressedColor);
        f("disabledColor", disabledColor)("colorMultiplier", colorMultiplier)("fadeDuration", fadeDuration);
    }
    Color For(SelectionState s) const;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// Graphic the tint applies to; the object's own graphic when not set.
    Ref<Graphic> targetGraphic;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    /// Interactable and enabled on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return inside_ > 0; }
    bool isPointerDown() const { return down_ > 0; }

protected:
    /// Sets the target graphic's tint for the current state, blending when fade is set.
    void ApplyTint(bool instant);

private:
    int inside_ = 0;
    int down_ = 0;
};

}  // namespace bv
