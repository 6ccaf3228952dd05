/*
 * Lays a row out in two passes: the first collects active children with a RectTransform and their
 * widths and heights, the second shares out the spare width and writes each child's anchors, size
 * and position. Sizes are read before anything is written, because the second pass overwrites the
 * values that rect() derives them from.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bv {

BV_REGISTER_COMPONENT(HorizontalLayoutGroup);

void HorizontalLayoutGroup::Fields(FieldVisitor& f) {
    LayoutGroup::Fields(f);
    f("spacing", spacing)("childControlWidth", childControlWidth)("childControlHeight", childControlHeight);
    f("childForceExpandWidth", childForceExpandWidth)("childForceExpandHeight", childForceExpandHeight);
}

void HorizontalLayoutGroup::SetLayout() {
    auto* self = GetComponent<RectTransform>();
    const Rect area = self ? self->rect() : Rect{};
    struct Item {
        RectTransform* rt;
        float width, height;
    };
    std::vector<Item> items;
    for (Transform* ch : transform()->children()) {
        SceneObject* o = ch->gameObject();
        auto* rt = o->activeSelf() ? o->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        // A controlled child's own size is not its preference (the last layout set it): a text's
        // size is, anything else prefers nothing and lives on the shared-out space.
        const Rect r = rt->rect();
        const auto* text = o->GetComponent<Text>();
        const float w = childControlWidth ? (text ? text->preferredWidth() : 0.0f) : r.width;
        const float h = childControlHeight ? (text ? text->preferredHeight() : 0.0f) : r.height;
        items.push_back({rt, w, h});
    }
    // Past this point n is at least 1, so the division by n below is sound.
    if (items.empty()) return;

    const float innerW = area.width - padding.left - padding.right;
    const float innerH = area.height - padding.top - padding.bottom;
    const float n = static_cast<float>(items.size());
    float used = spacing * (n - 1.0f);
    for (const Item& i : items) used += i.width;
    // With innerW 320, spacing 10 and three children 60 wide, used is 200 and extra is 40, giving
    // slots of 100. A row that is already too wide gets no extra and is not shrunk.
    const float extra = childForceExpandWidth ? std::max(0.0f, (innerW - used) / n) : 0.0f;
    const float content = used + extra * n;
    const float ax = AnchorX(childAlignment), ay = AnchorY(childAlignment);

    // An overflowing row starts at the left padding whatever the alignment, and runs out on the
    // right.
    float x = padding.left + std::max(0.0f, innerW - content) * ax;
    for (Item& i : items) {
        float slot = i.width + extra;
        if (childControlWidth) i.width = slot;
        if (childControlHeight && childForceExpandHeight) i.height = std::max(i.height, innerH);
        // A width-controlled child fills its slot, so this offset is zero; a 60 wide child in a
        // slot of 100 with ax 0.5 moves in by 20.
        const float left = x + (slot - i.width) * ax;
        const float top = padding.top + (innerH - i.height) * (1.0f - ay);
        RectTransform& rt = *i.rt;
        rt.anchorMin = rt.anchorMax = {0.0f, 1.0f};
        rt.sizeDelta = {i.width, i.height};
        // The position is that of the pivot, and y is negated because top counts down while UI
        // units go up: top 10, height 20 and pivot.y 0.5 give -20.
        rt.anchoredPosition = {left + i.width * rt.pivot.x, -(top + i.height * (1.0f - rt.pivot.y))};
        x += slot + spacing;
    }
}

}  // namespace bv
