// The screen's safe area: rectangles anchored to a point of their parent lay out inside it (through
// stretched panels too), stretched ones still cover the screen, and pointers hit what is drawn.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace {

using bv::Rect;
using bv::Vector2;

// Child builds rectangles by anchors and pivot, and the tests compare where they end up on the 800
// by 600 screen.
class SafeAreaTest : public uitest::UiTest {
protected:
    // The insets are static, so they are cleared here, or they would shift the layout in whatever
    // test runs next.
    void TearDown() override {
        bv::EventSystem::SetSafeInsets({});
        UiTest::TearDown();
    }
    // With equal anchors the size is the rectangle's own. With stretched anchors it is added to
    // the span between them, so {0, 0} covers the parent exactly.
    bv::RectTransform* Child(const char* name, bv::SceneObject* parent, Vector2 amin, Vector2 amax,
                             Vector2 pivot, Vector2 size) {
        bv::RectTransform* rt = MakeRect(name, parent, 0, 0, 0, 0);
        rt->anchorMin = amin;
        rt->anchorMax = amax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        return rt;
    }
};

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST_F(SafeAreaTest, PointAnchorsKeepInsideStretchedRectanglesCoverTheScreen) {
    // 800x600 with a notch on the left (60) and a status strip (30) and gesture bar (40).
    bv::EventSystem::SetSafeInsets({60, 30, 0, 40});
    // The insets go left, top, right, bottom, and y counts upwards from the bottom edge: x = 60, y
    // = 40, width 800 - 60, height 600 - 30 - 40.
    ExpectRect(ui->safeArea(), {60, 40, 740, 530});
    bv::SceneObject* canvas = MakeCanvas("Canvas")->gameObject();
    bv::SceneObject* screen = Child("Screen", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})->gameObject();
    bv::SceneObject* panel = Child("Panel", screen, {0, 0}, {0, 0}, {0, 0}, {200, 100})->gameObject();
    struct Case {
        const char* what;
        bv::RectTransform* rt;
        Rect want;
    };
    // Each axis decides for itself. Pause hangs from the safe corner (800, 570), so it starts at
    // (750, 520). Bar is stretched across but a point in height, so it keeps all 800 of width and
    // still drops to 570 - 20 = 550. Corner ends at the panel's own corner (260, 140): the insets
    // moved the panel and are not added again.
    const Case cases[] = {
        {"a full-screen screen", screen->GetComponent<bv::RectTransform>(), {0, 0, 800, 600}},
        {"a background stretched over the canvas",
         Child("Background", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}),
         {0, 0, 800, 600}},
        {"a stick in the lower-left corner of the screen",
         Child("Stick", screen, {0, 0}, {0, 0}, {0, 0}, {80, 80}),
         {60, 40, 80, 80}},
        {"a pause button in the upper-right corner",
         Child("Pause", screen, {1, 1}, {1, 1}, {1, 1}, {50, 50}),
         {750, 520, 50, 50}},
        {"a banner at the top centre",
         Child("Banner", screen, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {100, 20}),
         {380, 550, 100, 20}},
        {"a bar across the top: full width, below the strip",
         Child("Bar", screen, {0, 1}, {1, 1}, {0.5f, 1}, {0, 20}),
         {0, 550, 800, 20}},
        {"a corner piece of a point-anchored panel follows the panel",
         Child("Corner", panel, {1, 1}, {1, 1}, {1, 1}, {10, 10}),
         {250, 130, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRect(c.rt->screenRect(), c.want);
    }
    // What is drawn is what a finger hits.
    Record(Child("Tap", screen, {0, 0}, {0, 0}, {0, 0}, {40, 40})
               ->gameObject()
               ->AddComponent<bv::Image>()
               ->gameObject());
    // Tap covers 60 to 100 by 40 to 80. Without the insets it would end at 40 and this point would
    // miss it.
    ui->ClickAt({70, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Tap:enter", "Tap:down", "Tap:up", "Tap:click", "Tap:exit"}));
}

TEST_F(SafeAreaTest, InsetsWiderThanTheScreenLeaveAnEmptyAreaAndNegativeOnesCountAsNone) {
    bv::EventSystem::SetSafeInsets({500, -20, 500, -5});
    // Negative insets become zero as soon as they are set, while oversized ones are kept as given
    // and dealt with by safeArea().
    EXPECT_EQ(bv::EventSystem::safeInsets(), (bv::Insets{500, 0, 500, 0}));
    const Rect safe = ui->safeArea();
    // 800 - 500 - 500 would be -200; the width must stop at zero.
    EXPECT_GE(safe.width, 0.0f);
    EXPECT_FLOAT_EQ(safe.height, 600.0f);
    // Even an empty area has to lie on the screen, since rectangles anchored to a point are placed
    // by it.
    EXPECT_TRUE(Rect(0, 0, 800, 600).Contains(safe.center()));
}

}  // namespace
