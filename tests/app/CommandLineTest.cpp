// The game executable as a player or CI runs it: flags in, closing lines and exit status out.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/ExitStatus.h"
#include "app/GameProcess.h"

using bvtest::RunGame;

// Each test runs the game executable and judges it from outside, by its exit status and the text
// it prints. The PLAYER, SUMMARY and RUN lines and the bracketed log levels are therefore a
// contract: rewording one in the game breaks the checks here. The recording test also passes a
// file between its runs, so the run that writes it must come before the replays that read it.
TEST(CommandLine, ReplayedWalkEndsWithTheHeroMovedAndHisState) {
    const auto r =
        RunGame("--scene TestLevel --frames 600 --replay " BV_DEFAULT_ASSET_DIR "/replays/TestLevelWalk.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    // The matches point into r.output, so r has to stay alive and unchanged while m is read.
    std::smatch m;
    // Groups 1 to 3 are x, y and z, and group 4 is the state: "position=(-3.2, 0.05, -1.8)
    // state=IDLE" gives m[1] = -3.2, m[3] = -1.8 and m[4] = IDLE. The height in m[2] is not
    // checked.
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

namespace {

// Keeps the lines that begin with "SUMMARY ", in order, each ended by a newline; the word further
// along a line does not count. Without such a line the result is empty, which is why the caller
// checks the recorded summary's content before comparing it with the replay's.
std::string SummaryLines(const std::string& output) {
    std::string out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("SUMMARY ", 0) == 0) out += line + "\n";
    return out;
}

}  // namespace

TEST(CommandLine, ARecordingAloneReplaysTheRunToTheSameSummaryAndRefusesAFlagThatContradictsIt) {
    const std::string file = ::testing::TempDir() + "bot_level1.txt";
    // A human-paced bot's run: the delays it drew from the seed are in the presses the file holds.
    const auto recorded =
        RunGame("--autoplay --bot-reaction 250 --scene Level1 --seed 3 --frames 900 --record " + file);
    // The run stops at frame 900 with the level unfinished, which an autoplay run reports as a
    // timeout with status 3. The replay of the same frames prints the same timeout summary but
    // exits with 0.
    ASSERT_EQ(recorded.status, 3) << recorded.output;
    const std::string summary = SummaryLines(recorded.output);
    ASSERT_NE(summary.find("SUMMARY scene=Level1 outcome=timeout frames="), std::string::npos)
        << recorded.output;

    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "scene Level1") << "the header comes first";

    // No scene, seed or frame count is given, so all of them have to come from the file; the RUN
    // line below confirms Level1 and 900 frames.
    const auto replayed = RunGame("--replay " + file);
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(SummaryLines(replayed.output), summary) << replayed.output;
    EXPECT_NE(replayed.output.find("RUN scene=Level1 frames=900 "), std::string::npos) << replayed.output;

    struct Case {
        const char* flags;
        const char* named;
    };
    // Each case changes one setting of the recorded run, which had seed 3, Level1, 900 frames and
    // a reaction of 250. The refusal must quote the flag together with its value.
    for (const Case& c : {Case{"--seed 4", "--seed 4 contradicts the recording"},
                          Case{"--scene Level2", "--scene Level2 contradicts the recording"},
                          Case{"--frames 100", "--frames 100 contradicts the recording"},
                          Case{"--bot-reaction 100", "--bot-reaction 100 contradicts the recording"}}) {
        const auto refused = RunGame(std::string(c.flags) + " --replay " + file);
        EXPECT_EQ(refused.status, 2) << c.flags << "\n" << refused.output;
        EXPECT_NE(refused.output.find(c.named), std::string::npos) << refused.output;
    }
    // Repeating a recorded value is allowed; only a different one is refused.
    const auto agreeing = RunGame("--seed 3 --frames 900 --replay " + file);
    EXPECT_EQ(agreeing.status, 0) << agreeing.output;
    std::remove(file.c_str());
}

// Every refusal of the command line ends with the bad-input status and names what was wrong.
TEST(CommandLine, BadFlagsExitWithTheBadInputStatus) {
    struct Case {
        const char* args;
        const char* named;
    };
    // The cases cover an unknown flag, numbers out of range, text where a number belongs, words
    // outside a fixed choice, and a flag without its value. A height of 100 is refused although it
    // is positive, and a reaction of 5000 although 250 is accepted above.
    const Case cases[] = {
        {"--no-such-flag", "--no-such-flag"},
        {"--frames -1", "--frames"},
        {"--frames many", "--frames"},
        {"--width 0", "--width"},
        {"--height 100", "--height"},
        {"--platform ios", "--platform"},
        {"--seed", "--seed"},
        {"--bot-reaction 5000", "--bot-reaction"},
        {"--bot-style lazy", "--bot-style"},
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
    // The loop goes through the game's own status table, so a status added there must also appear
    // in the help with its exact meaning.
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
    // A missing display is not a failure: the run falls back to headless and still exits with 0.
    EXPECT_EQ(windowless.status, 0) << windowless.output;
    EXPECT_NE(windowless.output.find("no display; running headless"), std::string::npos) << windowless.output;
    EXPECT_EQ(windowless.output.find("XDG_RUNTIME_DIR"), std::string::npos) << windowless.output;
    EXPECT_EQ(windowless.output.find("[error]"), std::string::npos) << windowless.output;
}

TEST(CommandLine, TheGamesDebugLinesShowOnlyWithVerbose) {
    // The in-level UI names each screen it shows at debug level ("HUD" at the start of a level).
    for (const bool verbose : {false, true}) {
        // The executable is started directly so that the flags are exactly those written here,
        // with --verbose as the only difference between the two passes.
        const auto r = bvtest::RunCommand(std::string(BV_BRAWLVANE_EXE) +
                                          " --headless --prefs :memory: --scene Level1 --frames 30" +
                                          (verbose ? " --verbose" : ""));
        EXPECT_EQ(r.status, 0) << r.output;
        // One comparison checks both directions: the debug line must be absent when verbose is
        // false and present when it is true.
        EXPECT_EQ(r.output.find("[debug] HUD") != std::string::npos, verbose) << r.output;
        // Guards against the line being logged at info level, where the check above would miss it
        // in the quiet pass.
        EXPECT_EQ(r.output.find("[info] HUD"), std::string::npos) << r.output;
    }
}
