#pragma once
/// Canvas: the root of a UI tree drawn over the 3D view (screen-space overlay).
///
/// Canvases draw in ascending sortingOrder, equal orders in hierarchy order; a later canvas is on top
/// and gets pointer events first. A canvas below another canvas is part of the outer one.
/// Scaling: ConstantPixelSize multiplies UI units by scaleFactor; ScaleWithScreenSize fits a
/// referenceResolution to the screen, matching its width (matchWidthOrHeight 0), its height (1) or a
/// blend (logarithmic, so 0.5 between a wide and a tall screen treats both alike).
/// In files: {"type": "Canvas", "sortingOrder": 10, "uiScaleMode": "ScaleWithScreenSize",
///            "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}
#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Fields.h"

namespace bv {

enum class RenderMode { ScreenSpaceOverlay };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<RenderMode> {
    static constexpr std::pair<RenderMode, const char*> values[] = {
        {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"}};
};
template <>
struct EnumNames<ScaleMode> {
    static constexpr std::pair<ScaleMode, const char*> values[] = {
        {ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Pixels per UI unit on a screen of that size.
    float ScaleFor(Vector2 screenSize) const;
    /// Pixels per UI unit on the current screen.
    float currentScale() const;
    /// The outermost canvas at or above this one.
    Canvas* rootCanvas();
    bool isRootCanvas() const;
};

}  // namespace bv
