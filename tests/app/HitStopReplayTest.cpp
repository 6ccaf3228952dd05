// The freeze of landed blows counts frames, so a replay of a recorded fight freezes on the very frames the
// recorded run did: the run reports how often, how long and a digest of the frames each freeze began on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/GameProcess.h"

namespace {

std::string Line(const std::string& output, const char* prefix) {
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return line;
    return "";
}

TEST(HitStopReplay, AReplayedFightFreezesOnTheSameFrames) {
    char pattern[] = "/tmp/bv-hitstop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string file = (dir / "fight.txt").string();

    const auto recorded =
        bvtest::RunGame("--autoplay --scene Level1 --seed 5 --frames 1500 --record " + file);
    const std::string stops = Line(recorded.output, "HITSTOP ");
    ASSERT_FALSE(stops.empty()) << recorded.output;
    EXPECT_EQ(stops.find("stops=0 "), std::string::npos) << "blows landed and froze the fight: " << stops;

    const auto replayed = bvtest::RunGame("--replay " + file);
    EXPECT_EQ(Line(replayed.output, "HITSTOP "), stops) << replayed.output;
    EXPECT_EQ(Line(replayed.output, "RUN "), Line(recorded.output, "RUN ")) << replayed.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
