#pragma once
/// The files around a preferences store: the lock that tells instances apart, and setting aside a file
/// that is no store so a fresh one can take its place.
#include <string>

namespace bv::prefs_detail {

/// An exclusive advisory lock on "<store>.lock", held while the object lives (and dropped by the
/// system when the process ends, however it ends).
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Result { Held, Taken, Unavailable };
    /// Held: this process has the store. Taken: another process holds it. Unavailable: no lock file
    /// could be made (a read-only folder); the store itself then decides what works.
    Result Acquire(const std::string& storePath);
    void Release();

private:
    int fd_ = -1;
};

/// Renames the store file (and its side files) to "<store>.unreadable-<date>-<time>[-n]" in the same
/// folder. Returns the new name of the store file, or "" with the reason in error.
std::string SetAside(const std::string& storePath, std::string& error);

}  // namespace bv::prefs_detail
