// A level's results screen when the network never closes its interstitial: the kit ends the show and
// Next goes on to the next level.
#include <gtest/gtest.h>

#include "../ui/UIWorld.h"
#include "ads/KitPrefs.h"

namespace {

class NoCloseLevel : public bvtest::UIWorld {};

TEST_F(NoCloseLevel, NextLevelGoesOnWhenTheAdNeverCloses) {
    bvtest::FakeNetwork* held = InitAds(/*hold=*/true);
    Brawlvane::Ads::KitPrefs::SetString("SHOW_TIMEOUT", "2");
    ASSERT_NE(MakeLevel(1), nullptr);
    ui->ShowMenu("LevelComplete");
    Frames(90);
    const std::string before = Scene();
    Click("UI/LevelComplete/Panel/Next");
    EXPECT_EQ(held->interShows, 1);
    Frames(60);
    EXPECT_EQ(Scene(), before);  // the ad is still up
    EXPECT_TRUE(FramesUntil([&] { return Scene() == "Level2"; }, 400)) << "still in " << Scene();
}

}  // namespace
