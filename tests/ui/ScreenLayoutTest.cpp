// The in-level UI at the window shapes players use (desktop, a wide phone held sideways, a phone held
// upright): HUD pieces and on-screen controls stay on the screen and clear of each other, the controls
// sit within a thumb's reach without filling the lower right of the view, and every screen's buttons
// fit their panel without overlapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ScreenMargins.h"

namespace {

struct Shape {
    float width, height;
};
constexpr Shape kShapes[] = {{1280, 720}, {2340, 1080}, {720, 1280}};

const char* const kHud[] = {"HelpText", "LevelBanner", "PlayerPanel", "EnemyPanel", "Coins", "PauseButton"};
const char* const kButtons[] = {"Punch", "Kick", "Jump", "Defend", "Power"};
const char* const kPanels[] = {"Pause/Panel", "GameOver/Panel", "LevelComplete/Panel", "ExitDialog/Window"};

bool Overlap(const bv::Rect& a, const bv::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
bool Inside(const bv::Rect& r, const bv::Rect& outer) {
    constexpr float kSlack = 0.5f;  // rounding of scaled units
    return r.xMin() >= outer.xMin() - kSlack && r.yMin() >= outer.yMin() - kSlack &&
           r.xMax() <= outer.xMax() + kSlack && r.yMax() <= outer.yMax() + kSlack;
}
bv::Rect Union(const bv::Rect& a, const bv::Rect& b) {
    return bv::Rect::MinMax({std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin())},
                            {std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax())});
}
float AreaOfOverlap(const bv::Rect& a, const bv::Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0 && h > 0 ? w * h : 0.0f;
}

class ScreenLayoutTest : public bvtest::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        ASSERT_NE(MakeLevel(), nullptr);
        ui->ShowMenu("TouchScreenControls", false);
    }
    void Use(const Shape& s) {
        events_->SetScreenSize(s.width, s.height);
        Frames(1);  // the portrait placement follows the window
        screen = bv::Rect(0, 0, s.width, s.height);
        scale = ui->GetComponent<bv::Canvas>()->currentScale();
    }
    /// A part of the UI by its path under the root, shown or not.
    bv::SceneObject* Part(const std::string& path) const {
        bv::Transform* t = ui->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    /// Everything a piece may ever draw: its own rectangle and all below it, shown or not (a bar's fill,
    /// the power button that appears with full mana).
    bv::Rect Bounds(const std::string& path) const {
        bv::SceneObject* o = Part(path);
        if (!o) return {};
        bv::Rect r = o->GetComponent<bv::RectTransform>()->screenRect();
        for (bv::RectTransform* rt : o->GetComponentsInChildren<bv::RectTransform>(true))
            r = Union(r, rt->screenRect());
        return r;
    }
    struct Piece {
        std::string name;
        bv::Rect rect;
    };
    std::vector<Piece> HudAndControls() {
        std::vector<Piece> out;
        for (const char* n : kHud) out.push_back({n, Bounds(std::string("HUD/") + n)});
        out.push_back({"Joystick", Bounds("TouchScreenControls/Joystick")});
        for (const char* n : kButtons) out.push_back({n, Bounds(std::string("TouchScreenControls/") + n)});
        return out;
    }

    bv::Rect screen;
    float scale = 1.0f;
};

TEST_F(ScreenLayoutTest, HudAndControlsStayOnScreenAndClearOfEachOther) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)));
        Use(s);
        const std::vector<Piece> pieces = HudAndControls();
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(Inside(pieces[i].rect, screen)) << pieces[i].name << " leaves the screen";
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(pieces[i].rect, pieces[j].rect))
                    << pieces[i].name << " overlaps " << pieces[j].name;
        }
        // The finish banner comes up over the play after the help line has gone.
        const bv::Rect finish = Bounds("HUD/Finish");
        EXPECT_TRUE(Inside(finish, screen));
        for (const Piece& p : pieces) {
            if (p.name == "HelpText") continue;
            EXPECT_FALSE(Overlap(finish, p.rect)) << "the finish banner covers " << p.name;
        }
    }
}

TEST_F(ScreenLayoutTest, TheControlsSitWithinAThumbsReachAndLeaveTheLowerRightOfTheViewMostlyFree) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)));
        Use(s);
        // Reach in UI units, which keep one physical size whatever the window.
        const float reachX = 440.0f * scale, reachY = 320.0f * scale;
        float covered = 0.0f;
        const bv::Rect lowerRight(s.width * 2.0f / 3.0f, 0, s.width / 3.0f, s.height / 2.0f);
        for (const char* n : kButtons) {
            const bv::Rect r = Bounds(std::string("TouchScreenControls/") + n);
            EXPECT_GE(r.xMin(), s.width - reachX) << n << " is out of the right thumb's reach";
            EXPECT_LE(r.yMax(), reachY) << n << " is out of the right thumb's reach";
            EXPECT_GE(r.height, 100.0f * scale) << n << " is too small to hit";
            covered += AreaOfOverlap(r, lowerRight);
        }
        EXPECT_LT(covered, 0.45f * lowerRight.width * lowerRight.height) << "the buttons hide the fight";
        const bv::Rect stick = Bounds("TouchScreenControls/Joystick");
        EXPECT_LE(stick.xMax(), 320.0f * scale);
        EXPECT_LE(stick.yMax(), 320.0f * scale);
    }
}

TEST_F(ScreenLayoutTest, EveryScreensButtonsFitItsPanelWithoutOverlapping) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)));
        Use(s);
        for (const char* path : kPanels) {
            SCOPED_TRACE(path);
            const bv::Rect panel = Bounds(path);
            EXPECT_TRUE(Inside(panel, screen)) << "the panel leaves the screen";
            std::vector<bv::Rect> placed;
            for (bv::Button* b : Part(path)->GetComponentsInChildren<bv::Button>(true)) {
                const bv::Rect r = b->GetComponent<bv::RectTransform>()->screenRect();
                EXPECT_TRUE(Inside(r, panel)) << b->gameObject()->name() << " sticks out of its panel";
                for (const bv::Rect& o : placed)
                    EXPECT_FALSE(Overlap(r, o)) << b->gameObject()->name() << " overlaps another button";
                placed.push_back(r);
            }
            EXPECT_FALSE(placed.empty());
        }
    }
}

}  // namespace

namespace {

class LevelFramingTest : public bvtest::UIWorld {};

TEST_F(LevelFramingTest, TheHeroStandsInViewAndAboveTheControlsAtEveryShape) {
    std::string error;
    ASSERT_TRUE(bv::SceneManager::LoadSceneNow("Level1", error)) << error;
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)));
        events_->SetScreenSize(s.width, s.height);
        bv::Camera* cam = bv::Camera::main();
        ASSERT_TRUE(cam);
        cam->aspect = s.width / s.height;  // what the window sets
        Frames(180);                       // the damped camera settles
        bv::SceneObject* hero = bv::SceneObject::FindWithTag("Player");
        ASSERT_TRUE(hero);
        ASSERT_GT(Brawlvane::ScreenMargins::bottom, 0.0f) << "the controls say where they are";
        const bv::Vector3 feet = cam->WorldToScreenPoint(hero->transform()->position(), s.width, s.height);
        const bv::Vector3 head = cam->WorldToScreenPoint(
            hero->transform()->position() + bv::Vector3(0, 1.8f, 0), s.width, s.height);
        EXPECT_GT(head.y, feet.y);
        EXPECT_LT(head.y, s.height);
        EXPECT_GT(feet.x, 0.0f);
        EXPECT_LT(feet.x, s.width);
        if (s.height > s.width) {
            // Upright: the fight stands above the controls, and the hero is a figure, not a speck.
            EXPECT_GT(feet.y, Brawlvane::ScreenMargins::bottom * s.height);
            EXPECT_GT(head.y - feet.y, 0.15f * s.height);
        }
    }
}

}  // namespace
