#include "engine/render/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace bv {

std::unique_ptr<VirtualDisplay> VirtualDisplay::Ensure(std::string& error, int width, int height) {
    std::unique_ptr<VirtualDisplay> d(new VirtualDisplay());
    if (const char* existing = std::getenv("DISPLAY"); existing && *existing) {
        d->name_ = existing;
        return d;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot start Xvfb: no pipe";
        return nullptr;
    }
    // Xvfb picks a free display number itself and writes it to the pipe once it accepts clients.
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        error = "no display and Xvfb is not installed";
        return nullptr;
    }
    d->pid_ = pid;  // from here the destructor stops the server on failure

    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb did not start";
        return nullptr;
    }
    d->name_ = ":" + number;
    setenv("DISPLAY", d->name_.c_str(), 1);
    return d;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    unsetenv("DISPLAY");
}

}  // namespace bv
