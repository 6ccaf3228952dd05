#pragma once
/// Image: a sprite (or plain colour) drawn over the rectangle.
/// Simple stretches the sprite; Sliced keeps the sprite's border edges unstretched (rounded panels);
/// Filled shows only fillAmount (0..1) of the width, from the left or the right (health and mana bars).
/// In files the image type is "imageType" ("type" names the component):
///   {"type": "Image", "sprite": "RoundedRect", "imageType": "Sliced", "color": [0, 0, 0, 0.5]}
///   {"type": "Image", "imageType": "Filled", "fillOrigin": "Left", "fillAmount": 0.5}
#include <utility>

#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace bv {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal };
enum class OriginHorizontal { Left, Right };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<ImageType, const char*> values[] = {
        {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> values[] = {{FillMethod::Horizontal, "Horizontal"}};
};
template <>
struct EnumNames<OriginHorizontal> {
    static constexpr std::pair<OriginHorizontal, const char*> values[] = {{OriginHorizontal::Left, "Left"},
                                                                          {OriginHorizontal::Right, "Right"}};
};

class Image : public Graphic {
public:
    Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    OriginHorizontal fillOrigin = OriginHorizontal::Left;
    float fillAmount = 1.0f;
    /// Shrinks a sliced sprite's edges (2 draws them half as wide).
    float pixelsPerUnitMultiplier = 1.0f;
    /// Keeps the sprite's aspect ratio inside the rectangle (Simple and Filled).
    bool preserveAspect = false;

    void Fields(FieldVisitor& f) override;
    void Populate(UiMesh& mesh, const RectPlacement& placement) override;

    /// Sets fillAmount, clamped to 0..1.
    void SetFillAmount(float amount);
};

}  // namespace bv
