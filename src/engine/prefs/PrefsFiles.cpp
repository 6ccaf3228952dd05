/*
 * Holds an flock on a file beside the store so that instances can tell each other apart, and moves
 * a store file away under a dated name. The two parts share no state, only the store path their
 * file names are built from.
 */
#include "engine/prefs/PrefsFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace bv::prefs_detail {

InstanceLock::~InstanceLock() { Release(); }

InstanceLock::Result InstanceLock::Acquire(const std::string& storePath) {
    // An earlier lock must go first: flock treats a second open of the same file as a rival, even
    // within one process.
    Release();
    const std::string path = storePath + ".lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return Result::Unavailable;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Result::Held;
    // Read before Release, because close may overwrite errno.
    const bool taken = errno == EWOULDBLOCK;
    Release();
    return taken ? Result::Taken : Result::Unavailable;
}

void InstanceLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

std::string SetAside(const std::string& storePath, std::string& error) {
    namespace fs = std::filesystem;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = storePath + ".unreadable-" + stamp;
    std::error_code ec;
    // A name already in use gets "-2", then "-3", since rename would replace an existing file.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = storePath + ".unreadable-" + stamp + "-" + std::to_string(n);
    fs::rename(storePath, aside, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    // Side files belong to the file set aside; left in place they would be applied to the fresh store.
    for (const char* side : {"-wal", "-shm", "-journal"})
        if (fs::exists(storePath + side, ec)) fs::rename(storePath + side, aside + side, ec);
    return aside;
}

}  // namespace bv::prefs_detail
