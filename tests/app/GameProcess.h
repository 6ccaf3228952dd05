#pragma once
// Runs the game executable headless, as CI or a player would, and keeps its output and exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace bvtest {

struct RunResult {
    int status = -1;
    std::string output;
};

/// Runs a shell command line and keeps its output (both streams) and exit status.
inline RunResult RunCommand(const std::string& commandLine) {
    const std::string command = commandLine + " 2>&1";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline RunResult RunGame(const std::string& args) {
    return RunCommand(std::string(BV_BRAWLVANE_EXE) + " --headless --quiet --prefs :memory: " + args);
}

}  // namespace bvtest
