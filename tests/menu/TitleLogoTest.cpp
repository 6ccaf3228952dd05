// The game's logo on the splash and in the menu at the window shapes players use (desktop, a wide phone
// held sideways, a phone held upright): the whole logo on the screen, its name drawn large enough to read,
// and in the menu clear of the bars, panels and buttons around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

struct Shape {
    float width, height;
};
constexpr Shape kShapes[] = {{1280, 720}, {2340, 1080}, {720, 1280}};
// Smallest glyph size, in pixels, at which the name reads at a glance.
constexpr float kReadablePixels = 36.0f;

bool Overlap(const bv::Rect& a, const bv::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
bool Inside(const bv::Rect& r, const bv::Rect& outer) {
    return r.xMin() >= outer.xMin() && r.yMin() >= outer.yMin() && r.xMax() <= outer.xMax() &&
           r.yMax() <= outer.yMax();
}

class TitleLogoTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
    }
    /// Loads the scene at that window shape and lets it settle for some frames.
    bv::SceneObject* Logo(const char* scene, const Shape& s, int frames) {
        bv::EventSystem::Ensure().SetScreenSize(s.width, s.height);
        std::string error;
        EXPECT_TRUE(bv::SceneManager::LoadSceneNow(scene, error)) << error;
        Frames(frames);
        return bv::SceneObject::Find("GameLogo");
    }
    /// Where the name's letters are drawn, and at what glyph size.
    static std::pair<bv::Rect, float> Name(bv::SceneObject* logo) {
        bv::Transform* t = logo->transform()->Find("Title");
        const auto* text = t ? t->gameObject()->GetComponent<bv::Text>() : nullptr;
        if (!text) return {};
        const bv::RectPlacement p = bv::RectTransform::PlacementOf(t->gameObject());
        const float w = text->preferredWidth() * p.scale.x, h = text->preferredHeight() * p.scale.y;
        const bv::Vector2 c = p.rect.center();
        return {{c.x - w / 2, c.y - h / 2, w, h}, static_cast<float>(text->fontSize) * p.scale.y};
    }
};

TEST_F(TitleLogoTest, TheNameIsWholeAndReadableOnTheSplashAndInTheMenuAtEveryShape) {
    // The splash once its intro has settled (before it hands over to the menu).
    const std::pair<const char*, int> scenes[] = {{"Splash", 44}, {"SelectCharachter", 2}};
    for (const auto& [scene, frames] : scenes)
        for (const Shape& s : kShapes) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(static_cast<int>(s.width)) + "x" +
                         std::to_string(static_cast<int>(s.height)));
            bv::SceneObject* logo = Logo(scene, s, frames);
            ASSERT_NE(logo, nullptr);
            const bv::Rect screen(0, 0, s.width, s.height);
            EXPECT_TRUE(Inside(logo->GetComponent<bv::RectTransform>()->screenRect(), screen));
            const auto [name, pixels] = Name(logo);
            EXPECT_TRUE(Inside(name, screen));
            EXPECT_GE(pixels, kReadablePixels);
        }
}

TEST_F(TitleLogoTest, TheMenuLogoKeepsClearOfTheMenuAroundIt) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.width)) + "x" +
                     std::to_string(static_cast<int>(s.height)));
        bv::SceneObject* logo = Logo("SelectCharachter", s, 2);
        ASSERT_NE(logo, nullptr);
        const bv::Rect at = logo->GetComponent<bv::RectTransform>()->screenRect();
        // The top bar's buttons (and the first launch's training hint) one by one; the panels whole.
        std::vector<bv::SceneObject*> around;
        for (bv::Transform* c : bv::SceneObject::Find("TopBar")->transform()->children())
            around.push_back(c->gameObject());
        for (const char* panel : {"StatPanel", "PlayPanel", "ModelControls"})
            around.push_back(bv::SceneObject::Find(panel));
        for (bv::SceneObject* o : around) {
            ASSERT_NE(o, nullptr);
            if (!o->activeInHierarchy()) continue;
            EXPECT_FALSE(Overlap(at, o->GetComponent<bv::RectTransform>()->screenRect())) << o->name();
        }
    }
}

}  // namespace
