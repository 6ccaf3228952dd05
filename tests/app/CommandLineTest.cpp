// The game executable as a player or CI runs it: flags in, closing lines and exit status out.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/ExitStatus.h"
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
    EXPECT_EQ(r.status, Brawlvane::Code(Brawlvane::ExitStatus::BadInput)) << r.output;
    EXPECT_NE(r.output.find("NoSuchScene"), std::string::npos) << r.output;
}

// Every refusal of the command line ends with the bad-input status and names what was wrong.
TEST(CommandLine, BadFlagsExitWithTheBadInputStatus) {
    struct Case {
        const char* args;
        const char* named;
    };
    const Case cases[] = {
        {"--no-such-flag", "--no-such-flag"},
        {"--frames -1", "--frames"},
        {"--frames many", "--frames"},
        {"--width 0", "--width"},
        {"--height 100", "--height"},
        {"--platform ios", "--platform"},
        {"--seed", "--seed"},
    };
    for (const Case& c : cases) {
        const auto r = RunGame(c.args);
        EXPECT_EQ(r.status, Brawlvane::Code(Brawlvane::ExitStatus::BadInput)) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_EQ(r.output.find("RUN "), std::string::npos) << c.args << ": no run after a refusal";
    }
}

TEST(CommandLine, HelpShowsTheExitStatusTable) {
    const auto r = RunGame("--help");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Exit status:"), std::string::npos) << r.output;
    for (const auto& e : Brawlvane::kExitStatuses)
        EXPECT_NE(r.output.find(e.meaning), std::string::npos) << e.meaning << "\n" << r.output;
}

TEST(CommandLine, ANormalRunWritesNoErrorLine) {
    const auto r = RunGame("--scene TestLevel --frames 30 --platform android");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // Asked for a window where there is no display: one warning, and nothing from the display probing.
    const auto windowless = bvtest::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                               std::string(BV_BRAWLVANE_EXE) +
                                               " --quiet --prefs :memory: --scene TestLevel --frames 10");
    EXPECT_EQ(windowless.status, 0) << windowless.output;
    EXPECT_NE(windowless.output.find("no display; running headless"), std::string::npos) << windowless.output;
    EXPECT_EQ(windowless.output.find("XDG_RUNTIME_DIR"), std::string::npos) << windowless.output;
    EXPECT_EQ(windowless.output.find("[error]"), std::string::npos) << windowless.output;
}
