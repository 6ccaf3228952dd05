// Rectangles from anchors, pivot, position and size; canvas scaling; object scale; horizontal layout.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace {

using bv::Rect;
using bv::Vector2;

// Adds nothing to the base fixture; it only gives these tests their suite name.
class UiLayoutTest : public uitest::UiTest {};

// Compares field by field with a small tolerance, because scaled and centred rectangles carry
// rounding errors; what names the failing case.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

TEST_F(UiLayoutTest, RectFromAnchorsPivotPositionAndSize) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect want;
    };
    // Size is the anchor span times the parent plus sizeDelta. The pivot sits at its own fraction
    // of the anchor span, moved by the position, and the lower-left corner lies pivot * size
    // before it. For the last case the width is 0.5 * 800 + 0 = 400, the pivot is at x = 200 + 0.5
    // * 400 + 5 = 405, and so the left edge is 405 - 0.5 * 400 = 205.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
        {"upper-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {740, 540, 50, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 50}, {0, 10, 800, 50}},
        {"off-centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 0.75f},
         {0, 0},
         {100, 100},
         {375, 225, 100, 100}},
        {"middle half, moved",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0.5f, 0.5f},
         {5, 0},
         {0, 20},
         {205, 290, 400, 20}},
    };
    bv::Canvas* canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        // The zeros are placeholders: every field MakeRect sets is overwritten below. Rectangles
        // of earlier cases stay on the canvas, but siblings do not affect each other without a
        // layout group.
        bv::RectTransform* rt = MakeRect(c.what, canvas->gameObject(), 0, 0, 0, 0);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        // Read without running a frame, so the rectangle has to follow from the current field
        // values.
        ExpectRect(rt->screenRect(), c.want, c.what);
        // Own units, relative to the pivot.
        ExpectRect(rt->rect(),
                   {-c.want.width * c.pivot.x, -c.want.height * c.pivot.y, c.want.width, c.want.height},
                   c.what);
    }
}

TEST_F(UiLayoutTest, ScaleWithScreenSizeMatchesWidthHeightOrBetween) {
    struct Case {
        bv::ScaleMode mode;
        Vector2 screen;
        float match;
        float want;
    };
    // For 2400x1080 the ratios to the reference are 2400 / 1280 = 1.875 and 1080 / 720 = 1.5. A
    // match of 0.5 blends them geometrically: the square root of 1.875 * 1.5 is 1.677, where a
    // plain average would give 1.6875.
    const Case cases[] = {
        {bv::ScaleMode::ScaleWithScreenSize, {1280, 720}, 0.5f, 1.0f},
        {bv::ScaleMode::ScaleWithScreenSize, {2560, 1440}, 0.0f, 2.0f},
        {bv::ScaleMode::ScaleWithScreenSize, {2400, 1080}, 0.0f, 1.875f},  // a wide phone, by width
        {bv::ScaleMode::ScaleWithScreenSize, {2400, 1080}, 1.0f, 1.5f},    // by height
        {bv::ScaleMode::ScaleWithScreenSize, {2400, 1080}, 0.5f, 1.6770510f},
        {bv::ScaleMode::ConstantPixelSize, {2400, 1080}, 1.0f, 2.0f},  // scaleFactor
    };
    bv::Canvas* canvas = MakeCanvas("Canvas");
    canvas->referenceResolution = {1280, 720};
    // Set for all cases, so the first one, which expects 1, also shows that it has no effect when
    // scaling with the screen.
    canvas->scaleFactor = 2.0f;
    for (const Case& c : cases) {
        canvas->uiScaleMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        // The size is passed in, so the real screen stays at 800x600 during these cases.
        EXPECT_NEAR(canvas->ScaleFor(c.screen), c.want, 1e-4f) << c.screen.ToString() << " match " << c.match;
    }

    // A corner button keeps its place and grows with the screen.
    canvas->uiScaleMode = bv::ScaleMode::ScaleWithScreenSize;
    canvas->matchWidthOrHeight = 1.0f;
    bv::RectTransform* button = MakeRect("Button", canvas->gameObject(), 0, 0, 100, 100);
    // Anchors and pivot share the lower-right corner, so the position is an inset from that
    // corner.
    button->anchorMin = button->anchorMax = button->pivot = {1, 0};
    button->anchoredPosition = {-40, 40};
    ui->SetScreenSize(2560, 1440);
    // By height the scale is 1440 / 720 = 2: the button is 200 wide and 40 * 2 = 80 from the right
    // and bottom edges.
    ExpectRect(button->screenRect(), {2560 - 80 - 200, 80, 200, 200}, "2x screen");
    ui->SetScreenSize(1280, 720);
    ExpectRect(button->screenRect(), {1280 - 40 - 100, 40, 100, 100}, "reference screen");
}

TEST_F(UiLayoutTest, ObjectScaleGrowsTheRectAboutItsPivotAndItsChildren) {
    bv::Canvas* canvas = MakeCanvas("Canvas");
    bv::RectTransform* panel = MakeRect("Panel", canvas->gameObject(), 100, 100, 200, 100);
    // With the pivot in the lower-left corner, the panel grows up and to the right while (100,
    // 100) stays put.
    panel->pivot = {0, 0};
    panel->transform()->SetLocalScale({2, 2, 1});
    bv::RectTransform* child = MakeRect("Child", panel->gameObject(), 10, 10, 20, 20);
    ExpectRect(panel->screenRect(), {100, 100, 400, 200}, "scaled panel");
    // The child's offset is scaled as well as its size: 100 + 10 * 2 = 120, and 20 * 2 = 40.
    ExpectRect(child->screenRect(), {120, 120, 40, 40}, "child of a scaled panel");
    // rect() is in the object's own units, so the parent's scale does not show in it.
    EXPECT_NEAR(child->rect().width, 20.0f, 1e-4f);

    // An object without a rect transform fills its parent.
    auto* plain = bv::SceneObject::Create("Plain");
    plain->transform()->SetParent(panel->transform(), false);
    ExpectRect(bv::RectTransform::PlacementOf(plain).rect, panel->screenRect(), "plain object");
}

TEST_F(UiLayoutTest, HorizontalLayoutPlacesChildrenInARow) {
    bv::Canvas* canvas = MakeCanvas("Canvas");
    bv::RectTransform* row = MakeRect("Row", canvas->gameObject(), 0, 0, 300, 100);
    auto* group = row->gameObject()->AddComponent<bv::HorizontalLayoutGroup>();
    group->spacing = 10;
    group->padding.left = 5;
    group->padding.top = 5;
    // Without forced expansion the children keep their own sizes, which the first three cases rely
    // on.
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    bv::RectTransform* kids[] = {MakeRect("A", row->gameObject(), 0, 0, 50, 20),
                                 MakeRect("B", row->gameObject(), 0, 0, 60, 20),
                                 MakeRect("C", row->gameObject(), 0, 0, 70, 20)};
    // Inactive children must take no room: 500 units here would shift the whole row if they
    // counted.
    MakeRect("Hidden", row->gameObject(), 0, 0, 500, 20)->gameObject()->SetActive(false);

    struct Case {
        bv::TextAnchor alignment;
        bool controlAndExpand;
        float x[3], width[3], yMax;
    };
    // 300 less the left padding of 5 is 295; less two gaps of 10 it is 275, or about 91.67 for
    // each child.
    const float shared = (295.0f - 20.0f) / 3.0f;  // controlled children without text prefer nothing
    // The row is 50 + 60 + 70 + 2 * 10 = 200 wide. Centred, half of the spare 95 goes to the left:
    // 5 + 47.5 = 52.5. Aligned right, it starts at 300 - 200 = 100. Vertically, the top padding
    // leaves 95, so a child of height 20 ends at 95, 57.5 or 20.
    const Case cases[] = {
        {bv::TextAnchor::UpperLeft, false, {5, 65, 135}, {50, 60, 70}, 95},
        {bv::TextAnchor::MiddleCenter, false, {52.5f, 112.5f, 182.5f}, {50, 60, 70}, 57.5f},
        {bv::TextAnchor::LowerRight, false, {100, 160, 230}, {50, 60, 70}, 20},
        {bv::TextAnchor::UpperLeft, true, {5, 15 + shared, 25 + 2 * shared}, {shared, shared, shared}, 95},
    };
    // The controlled case stands last because it resizes the children, whose original widths the
    // other cases expect.
    for (const Case& c : cases) {
        group->childAlignment = c.alignment;
        group->childControlWidth = group->childForceExpandWidth = c.controlAndExpand;
        ui->UpdateLayout();
        ui->UpdateLayout();  // a layout must not feed on its own result
        for (int i = 0; i < 3; ++i) {
            const Rect r = kids[i]->screenRect();
            EXPECT_NEAR(r.x, c.x[i], 1e-3f) << bv::EnumName(c.alignment) << " child " << i;
            EXPECT_NEAR(r.width, c.width[i], 1e-3f) << bv::EnumName(c.alignment) << " child " << i;
            EXPECT_NEAR(r.yMax(), c.yMax, 1e-3f) << bv::EnumName(c.alignment) << " child " << i;
        }
    }
}

}  // namespace
