#pragma once
/// HorizontalLayoutGroup: places the active children left to right inside the padding, `spacing` apart. Each
/// child keeps its own size unless childControlWidth/Height sets it (to its preferred size: a Text's text
/// width, otherwise its current size). childForceExpandWidth/Height share out the remaining space (controlled
/// children grow; others get wider slots and sit in them by childAlignment). Children are anchored to the
/// group's upper-left corner. In files: {"type": "HorizontalLayoutGroup", "spacing": 8, "padding": {"left":
/// 10, "right": 10},
///            "childAlignment": "MiddleCenter", "childForceExpandWidth": false}
#include "engine/ui/LayoutGroup.h"

namespace bv {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void Fields(FieldVisitor& f) override;
    void SetLayout() override;
};

}  // namespace bv
