// The game executable as a player or CI runs it: flags in, closing lines and exit status out.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace {

struct RunResult {
    int status = -1;
    std::string output;
};

RunResult RunGame(const std::string& args) {
    const std::string command = std::string(BV_BRAWLVANE_EXE) + " --headless --quiet --prefs :memory: " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace

TEST(CommandLine, ReplayedWalkEndsWithTheHeroMovedAndHisState) {
    const auto r = RunGame("--scene TestLevel --frames 600 --replay " BV_DEFAULT_ASSET_DIR "/replays/TestLevelWalk.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    std::smatch m;
    const std::regex player(R"(PLAYER name=Hero position=\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\) state=(\w+) hp=\d+)");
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
