// The ads scenario runner: its line grammar, and whole runs of the game that show a late reward paid
// once, a show with no close ended by the kit, and personalised ads only after the player accepted.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "GameProcess.h"
#include "app/AdsScript.h"
#include "engine/prefs/Prefs.h"

namespace {

using Brawlvane::AdsScript;

// Each entry runs from the marker to the end of its line, so text printed before the marker on
// that line is dropped. A last line with no newline also works: `end` is npos, substr clips to the
// end of the output, and the next find starts at npos and ends the loop.
std::vector<std::string> AdsLines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while ((at = output.find("ADS request=", at)) != std::string::npos) {
        const std::size_t end = output.find('\n', at);
        lines.push_back(output.substr(at, end - at));
        at = end;
    }
    return lines;
}

// The stream is a temporary, so the file is flushed and closed when that statement ends, before a
// caller hands the path to another process. An older file of the same name is truncated.
std::string Write(const std::string& name, const std::string& text) {
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path) << text;
    return path;
}

TEST(AdsScriptGrammar, LinesAndTheirErrors) {
    AdsScript s;
    std::string error;
    ASSERT_TRUE(
        AdsScript::Parse("# comment\n\nnetwork all rewarded nofill\nnetwork Vungle interstitial "
                         "load-delay 2.5  # slow\n3 show rewarded\n0.5 show interstitial\n",
                         "f", s, error))
        << error;
    ASSERT_EQ(s.networks.size(), 2u);
    // The word "all" expands to the five networks.
    EXPECT_EQ(s.networks[0].networks.size(), 5u);
    EXPECT_EQ(s.networks[1].seconds, 2.5f);
    ASSERT_EQ(s.shows.size(), 2u);
    // The script lists the show at 3 seconds before the one at 0.5, so finding 0.5 first proves
    // that Parse sorts.
    EXPECT_EQ(s.shows[0].at, 0.5f) << "shows in time order";

    struct Bad {
        const char* text;
        const char* error;
    } bad[] = {
        {"network Heyzap rewarded fill", "f:1: unknown network \"Heyzap\""},
        {"network all banner fill", "f:1: unknown format \"banner\""},
        {"\nnetwork all rewarded explode", "f:2: unknown behaviour \"explode\""},
        {"network all rewarded load-delay", "f:1: load-delay takes one number of seconds"},
        {"network all rewarded load-delay -1", "f:1: bad seconds \"-1\""},
        {"network all rewarded fill now", "f:1: too many words"},
        {"soon show rewarded", "f:1: bad seconds \"soon\""},
        {"1 show banner", "f:1: unknown format \"banner\""},
        {"1 hide rewarded", "f:1: expected"},
    };
    // The expected text is matched as a prefix, so "f:1: expected" accepts whatever follows it.
    // The case that starts with a newline wants "f:2:", which shows that blank lines count towards
    // the line number.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        EXPECT_FALSE(AdsScript::Parse(b.text, "f", s, error));
        EXPECT_EQ(error.rfind(b.error, 0), 0u) << error;
    }
}

TEST(AdsScriptRun, LateRewardAndNoCloseOnAFreshStore) {
    const auto r = bvtest::RunGame("--ads-script " BV_SOURCE_DIR "/docs/ads-scenario.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    // The whole list is compared, so an extra request line fails the test just as a missing one
    // does.
    EXPECT_EQ(
        AdsLines(r.output),
        (std::vector<std::string>{
            "ADS request=1 format=rewarded network=Admob outcome=shown reward=1 closes=1 personalised=0",
            "ADS request=2 format=interstitial network=Ironsource outcome=timed-out reward=0 closes=1 "
            "personalised=0"}))
        << r.output;
}

TEST(AdsScriptRun, PersonalisedOnlyAfterThePlayerAccepted) {
    // Unity is first set to nofill by "all" and then to fill by its own line. The expected
    // rewarded line names Unity, so the later line has to win for that network.
    const std::string script =
        Write("bv-ads-accepted.txt",
              "network all rewarded nofill\nnetwork Unity rewarded fill\n"
              "network all interstitial show-fails\n1 show rewarded\n2 show interstitial\n");
    const std::string store = (std::filesystem::temp_directory_path() / "bv-ads-accepted.db").string();
    // A store left by an earlier run would bring its own values into this one.
    std::filesystem::remove(store);
    ASSERT_TRUE(bv::Prefs::Open(store));
    bv::Prefs::SetInt("privacy/consent", 1);
    // The consent must be written and the store closed before the game, a separate process, opens
    // the same file.
    bv::Prefs::Close();
    const auto r = bvtest::RunCommand(std::string(BV_BRAWLVANE_EXE) + " --headless --quiet --prefs " + store +
                                      " --ads-script " + script);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(
        AdsLines(r.output),
        (std::vector<std::string>{
            "ADS request=1 format=rewarded network=Unity outcome=shown reward=1 closes=1 personalised=1",
            "ADS request=2 format=interstitial network=Facebook outcome=failed reward=0 closes=1 "
            "personalised=0"}))
        << r.output;
    std::filesystem::remove(store);
    EXPECT_EQ(bvtest::RunGame("--ads-script /nonexistent/script.txt").status, 2);
}

}  // namespace
