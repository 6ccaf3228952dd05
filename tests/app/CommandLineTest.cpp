// The game executable as a player or CI runs it: flags in, closing lines and exit status out.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/GameProcess.h"

using bvtest::RunGame;

TEST(CommandLine, ReplayedWalkEndsWithTheHeroMovedAndHisState) {
    const auto r =
        RunGame("--scene TestLevel --frames 600 --replay " BV_DEFAULT_ASSET_DIR "/replays/TestLevelWalk.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    std::smatch m;
    const std::regex player(
        R"(PLAYER name=Hero position=\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\) state=(\w+) hp=\d+)");
    ASSERT_TRUE(std::regex_search(r.output, m, player)) << r.output;
    // Screen right is world -X; walking up goes into the depth (-Z) until the back wall holds him.
    EXPECT_LT(std::stof(m[1]), -1.0f);
    EXPECT_LT(std::stof(m[3]), -1.0f);
    EXPECT_EQ(m[4], "IDLE");
}

TEST(CommandLine, UnknownSceneIsAnErrorExit) {
    const auto r = RunGame("--scene NoSuchScene --frames 10");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("NoSuchScene"), std::string::npos) << r.output;
}
