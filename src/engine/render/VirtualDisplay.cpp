#include "engine/render/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace bv {

std::unique_ptr<VirtualDisplay> VirtualDisplay::Ensure(std::string& error, int width, int height) {
    std::unique_ptr<VirtualDisplay> d(new VirtualDisplay());
    if (const char* existing = std::getenv("DISPLAY"); existing && *existing) {
        d->name_ = existing;
        return d;
    }
    // Found before the fork: the child may only make async-signal-safe calls, which a PATH search is not.
    std::string server;
    if (const char* path = std::getenv("PATH")) {
        std::string_view dirs(path);
        while (server.empty() && !dirs.empty()) {
            const std::size_t colon = dirs.find(':');
            const std::string candidate = std::string(dirs.substr(0, colon)) + "/Xvfb";
            if (access(candidate.c_str(), X_OK) == 0) server = candidate;
            dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        }
    }
    if (server.empty()) {
        error = "no display, and Xvfb is not installed";
        return nullptr;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot start Xvfb: no pipe";
        return nullptr;
    }
    // Xvfb picks a free display number itself and writes it to descriptor 3 once it accepts clients.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args{server, "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // fork + exec rather than posix_spawn: the server must die with us (a crashed or killed game
    // leaves no display behind), which only the child can arrange before it execs.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);  // the parent died before the line above
        const int null = open("/dev/null", O_RDWR);
        if (null < 0 || dup2(fds[1], 3) != 3) _exit(127);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // Nothing else of ours (sockets, pipes of a parent process) stays open in the server.
        close_range(4, ~0U, 0);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        error = "cannot start Xvfb";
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
        error = "no display, and Xvfb did not start";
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
