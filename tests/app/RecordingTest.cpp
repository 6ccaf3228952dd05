// A recording is written as the run goes: a run that is killed leaves one that replays, and a reader that
// closes the output early ends neither the run nor its recording.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// A file that does not exist yet reads as an empty string, so the polling loop below can call this
// before the game has created its recording.
std::string ReadFile(const fs::path& path) {
    std::stringstream s;
    s << std::ifstream(path).rdbuf();
    return s.str();
}

int InputLines(const std::string& text) {
    int n = 0;
    std::istringstream in(text);
    // Counts the lines that open with a digit, which are the input lines: "118 a b" counts, a
    // header such as "seed 4" does not.
    for (std::string line; std::getline(in, line);) n += !line.empty() && std::isdigit(line[0]) ? 1 : 0;
    return n;
}

class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/bv-record-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(Recording, ARunKilledMidwayLeavesARecordingThatReplaysToItsLastInput) {
    const fs::path file = dir / "killed.txt";
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execl(BV_BRAWLVANE_EXE, BV_BRAWLVANE_EXE, "--headless", "--prefs", ":memory:", "--autoplay",
              "--scene", "Level1", "--seed", "4", "--record", file.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the child without running the test program's
        // own exit handlers; the parent then sees a normal exit, and the WIFSIGNALED check fails.
        _exit(127);
    }
    // Killed once the bot has pressed a few buttons, long before the level is over.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (InputLines(ReadFile(file)) < 10 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(game, SIGKILL);
    int raw = 0;
    // Reaps the child, so the game is surely gone and the file has its final content before it is
    // read again.
    waitpid(game, &raw, 0);
    ASSERT_TRUE(WIFSIGNALED(raw));

    const std::string text = ReadFile(file);
    ASSERT_GE(InputLines(text), 10) << text;
    EXPECT_EQ(text.rfind("scene Level1\nseed 4\ncontent ", 0), 0u) << text.substr(0, 200);
    EXPECT_EQ(text.find("\nframes "), std::string::npos) << "the length is not known until the run ends";
    EXPECT_EQ(text.back(), '\n') << "whole lines only";

    const auto replay = bvtest::RunGame("--replay " + file.string());
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_NE(replay.output.find("plays to its last input"), std::string::npos) << replay.output;
    std::smatch last;
    ASSERT_TRUE(std::regex_search(text, last, std::regex(R"((\d+) \w+ \w+\n$)"))) << text;
    // The replay's length is the last input's number plus one: a last line numbered 118 must give
    // "frames=119 ". The trailing space keeps 1190 from matching.
    EXPECT_NE(replay.output.find("RUN scene=Level1 frames=" + std::to_string(std::stoi(last[1]) + 1) + " "),
              std::string::npos)
        << replay.output;
}

TEST_F(Recording, AReaderThatClosesTheOutputEarlyEndsNeitherTheRunNorItsRecording) {
    const fs::path file = dir / "piped.txt";
    const fs::path status = dir / "status";
    // true exits without reading, which leaves the game writing to a pipe with no reader. The
    // status is saved inside the parentheses because the pipeline itself reports that of true; a
    // death by SIGPIPE would be saved as 141.
    bvtest::RunCommand("( " + std::string(BV_BRAWLVANE_EXE) +
                       " --headless --prefs :memory: --scene Level1 --frames 300 --record " + file.string() +
                       " 2>/dev/null; echo $? > " + status.string() + " ) | true");
    EXPECT_EQ(ReadFile(status), "0\n");
    // The frames line is the one a killed run lacks, so finding it shows that the recording was
    // brought to its end.
    EXPECT_NE(ReadFile(file).find("\nframes 300\n"), std::string::npos) << ReadFile(file);
}

}  // namespace
