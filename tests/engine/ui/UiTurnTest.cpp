// Turned UI objects: a parent's z rotation turns what it and its children draw about its pivot, a child
// turns again about its own, and pointers hit what is drawn rather than the unturned layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiMesh.h"

namespace {

class UiTurnTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        // A 200 x 200 wheel centred at (400, 300) with a 40 x 40 icon centred 80 above the centre.
        wheel = MakeImage("Wheel", canvas->gameObject(), 400, 300, 200, 200);
        wheel->rectTransform()->pivot = {0.5f, 0.5f};
        icon = MakeImage("Icon", wheel->gameObject(), 100, 180, 40, 40);
        icon->rectTransform()->pivot = {0.5f, 0.5f};
        Record(icon->gameObject());
    }
    static void TurnZ(bv::Graphic* g, float z) { g->transform()->SetLocalEulerAngles({0, 0, z}); }
    /// The icon's four distinct corners as drawn, sorted.
    std::vector<std::pair<int, int>> IconCorners() const {
        bv::UiMesh mesh;
        ui->BuildMesh(mesh);
        EXPECT_EQ(mesh.quadCount(), 2);
        std::vector<std::pair<int, int>> out;
        for (int i : {6, 7, 8, 11})
            out.emplace_back(static_cast<int>(std::lround(mesh.vertices[i].x)),
                             static_cast<int>(std::lround(mesh.vertices[i].y)));
        std::sort(out.begin(), out.end());
        return out;
    }

    bv::Canvas* canvas = nullptr;
    bv::Image* wheel = nullptr;
    bv::Image* icon = nullptr;
};

TEST_F(UiTurnTest, ParentAndOwnTurnsMoveWhatIsDrawn) {
    struct Case {
        float wheelZ, iconZ;
        std::vector<std::pair<int, int>> corners;
    };
    const int d = 28;  // 20 * sqrt(2), a corner of the icon turned 45 degrees
    const Case cases[] = {
        {0, 0, {{380, 360}, {380, 400}, {420, 360}, {420, 400}}},
        // Clockwise a quarter: the icon goes from above the centre to its right.
        {-90, 0, {{460, 280}, {460, 320}, {500, 280}, {500, 320}}},
        {90, 0, {{300, 280}, {300, 320}, {340, 280}, {340, 320}}},
        // Its own turn about its own centre: a diamond in place.
        {0, 45, {{400 - d, 380}, {400, 380 - d}, {400, 380 + d}, {400 + d, 380}}},
        // Both: the diamond carried round the wheel's centre, a full turn being none.
        {-90, 45, {{480 - d, 300}, {480, 300 - d}, {480, 300 + d}, {480 + d, 300}}},
        {-450, 405, {{480 - d, 300}, {480, 300 - d}, {480, 300 + d}, {480 + d, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wheelZ) + " " + std::to_string(c.iconZ));
        TurnZ(wheel, c.wheelZ);
        TurnZ(icon, c.iconZ);
        EXPECT_EQ(IconCorners(), c.corners);
    }
}

TEST_F(UiTurnTest, PointersHitTheTurnedPlaceAndClicksGoThere) {
    TurnZ(wheel, -90);
    EXPECT_EQ(ui->Raycast({480, 300}), icon->gameObject());
    // Where the icon lies unturned is now plain wheel.
    EXPECT_EQ(ui->Raycast({400, 380}), wheel->gameObject());
    // Just outside the turned icon, inside its unturned square's reach.
    EXPECT_EQ(ui->Raycast({480, 325}), wheel->gameObject());
    EXPECT_TRUE(ui->ClickObject(icon->gameObject()));
    EXPECT_NE(std::find(log.begin(), log.end(), "Icon:click"), log.end());
}

}  // namespace
