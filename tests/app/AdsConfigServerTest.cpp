// The development configuration server as an integrator uses it: the script serves the shipped example
// on loopback and a headless run of the game fetches and applies it, and says so in one line.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

extern char** environ;

namespace {

// The server script, started on a free port; stopped (by its own pid) when the test ends.
class ConfigServer {
public:
    ConfigServer() {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string script = std::string(BV_SOURCE_DIR) + "/scripts/ads-config-server";
        const std::string dir = std::string(BV_DEFAULT_ASSET_DIR) + "/ads-config";
        std::array<const char*, 7> argv = {"python3", script.c_str(), "--dir", dir.c_str(), "--port",
                                           "0",       nullptr};
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, const_cast<char* const*>(argv.data()),
                         environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        output_ = fdopen(out[0], "r");
        // The first line names the address: "ads-config-server: serving DIR on http://127.0.0.1:PORT/".
        std::array<char, 512> line{};
        if (output_ && fgets(line.data(), line.size(), output_)) {
            const std::string text(line.data());
            const std::size_t at = text.find("http://");
            if (at != std::string::npos) base_ = text.substr(at, text.find_first_of(" \n", at) - at);
        }
    }
    ~ConfigServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (output_) fclose(output_);
    }
    const std::string& base() const { return base_; }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    std::string base_;
};

std::string RunGame(const std::string& args) {
    const std::string command =
        std::string(BV_BRAWLVANE_EXE) + " --headless --mute --prefs :memory: " + args + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) output.append(buf.data(), n);
    pclose(pipe);
    return output;
}

TEST(AdsConfigServer, TheShippedExampleIsFetchedAndAppliedHeadless) {
    ConfigServer server;
    ASSERT_FALSE(server.base().empty()) << "the server did not start";
    // Long enough for a loopback reply even on a loaded machine; the line is printed once it arrives.
    const std::string output = RunGame("--frames 3000 --config-url " + server.base() + "example.txt");
    EXPECT_NE(output.find("configuration applied (7 keys)"), std::string::npos) << output;
}

TEST(AdsConfigServer, ALaunchWithoutAnAddressSaysNothingWasRequested) {
    const std::string output = RunGame("--frames 5");
    EXPECT_NE(output.find("configuration not requested (no address)"), std::string::npos) << output;
    EXPECT_EQ(output.find("applied"), std::string::npos) << output;
}

}  // namespace
