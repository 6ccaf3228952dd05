#pragma once
/// OrientationLayout: a canvas that rearranges itself in a window taller than wide. Each entry gives a
/// rectangle's placement in portrait; the placement from the file is the landscape one. The canvas's
/// width/height match switches too, so the reference layout scales by width in portrait.
///   {"type": "OrientationLayout", "portraitMatch": 0,
///    "portrait": [{"target": "panel", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
///                  "anchoredPosition": [40, 40]}]}
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Fields.h"

namespace bv {

class RectTransform;

struct RectPlacementEntry {
    Ref<RectTransform> target;
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    void Fields(FieldVisitor& f) {
        f("target", target)("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot);
        f("anchoredPosition", anchoredPosition);
    }
};

class OrientationLayout : public Behaviour {
public:
    std::vector<RectPlacementEntry> portrait;
    float portraitMatch = 0.0f;

    void Fields(FieldVisitor& f) override { f("portrait", portrait)("portraitMatch", portraitMatch); }
    void Awake() override;
    void Update() override;
    bool portraitShown() const { return portrait_; }

private:
    void Apply(bool portrait);
    std::vector<RectPlacementEntry> landscape_;
    float landscapeMatch_ = 1.0f;
    bool portrait_ = false;
};

}  // namespace bv
