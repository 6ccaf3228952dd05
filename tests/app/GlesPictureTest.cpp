// The phone draws with OpenGL ES 3.0: the same frame through a desktop GL context and an ES context
// must look the same (precision loss in the ES shaders speckles the hero and washes out pale quads).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "GameScreenshot.h"

namespace {

TEST(GlesPicture, TheSameFrameThroughDesktopGlAndGlesMatches) {
    const std::string args = "--scene TestLevel --frames 120 --width 640 --height 360 --seed 7";
    const bvtest::Screenshot desktop = bvtest::RunGameScreenshot(args + " --gl desktop", "desktop");
    const bvtest::Screenshot es = bvtest::RunGameScreenshot(args + " --gl es", "es");
    ASSERT_EQ(desktop.run.status, 0) << desktop.run.output;
    ASSERT_EQ(es.run.status, 0) << es.run.output;
    ASSERT_TRUE(desktop.decoded && es.decoded) << desktop.run.output << es.run.output;
    EXPECT_NE(desktop.run.output.find("renderer: "), std::string::npos) << desktop.run.output;
    EXPECT_EQ(desktop.run.output.find("renderer: OpenGL ES"), std::string::npos) << desktop.run.output;
    EXPECT_NE(es.run.output.find("renderer: OpenGL ES 3"), std::string::npos) << es.run.output;
    ASSERT_EQ(desktop.image.width, es.image.width);
    ASSERT_EQ(desktop.image.height, es.image.height);

    const auto& a = desktop.image.rgba;
    const auto& b = es.image.rgba;
    std::size_t off = 0, changed = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
        if (worst > 40) ++off;
        if (worst > 0) ++changed;
    }
    const std::size_t pixelCount = a.size() / 4;
    const auto pixels = static_cast<double>(pixelCount);
    EXPECT_LE(static_cast<double>(off) / pixels, 0.005) << off << " pixels differ by more than 40 levels";
    // A software driver may compute mediump at nearly full precision, so pixels far off stay rare there
    // even with the fault; it still rounds differently in some 5 % of the picture, against 0.03 % with
    // highp.
    EXPECT_LE(static_cast<double>(changed) / pixels, 0.01) << changed << " pixels differ at all";
}

}  // namespace
