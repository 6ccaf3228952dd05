#pragma once
/// LayoutGroup: a component that places its children's rectangles. The EventSystem runs every enabled
/// group of a canvas (parents first) before pointer events and before drawing.
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiTypes.h"

namespace bv {

class RectTransform;

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Fields(FieldVisitor& f) override { f("padding", padding)("childAlignment", childAlignment); }
    /// Places the children now.
    virtual void SetLayout() = 0;
};

}  // namespace bv
