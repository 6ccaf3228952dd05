/*
 * Serves reads from a mounted archive or from plain files, deciding per call through
 * Mounted::Inside. Mount fills the one process-wide Mounted record that the other methods consult,
 * so it comes before the reads that depend on it. Until then there is no archive and each path is
 * treated as a plain file.
 */
#include "engine/io/AssetFiles.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

#include "engine/io/Pak.h"

namespace bv {
namespace {

struct RwClose {
    void operator()(SDL_RWops* f) const {
        if (f) SDL_RWclose(f);
    }
};
using RwFile = std::unique_ptr<SDL_RWops, RwClose>;

// The root is in one of three states: archive set (packed), archive null with broken false (a
// folder), or archive null with broken true (a file that could not be used as an archive).
struct Mounted {
    std::string root;
    RwFile archive;  // null: the root is a folder
    PakIndex index;
    bool broken = false;  // a root that should have been an archive and is not
    std::string damaged;  // the first entry that failed its checksum
    std::mutex readLock;  // one archive handle, one position

    static Mounted& Get() {
        static Mounted m;
        return m;
    }
    /// The path inside the archive, when the path lies under an archive root.
    bool Inside(const std::string& path, std::string& name) const {
        // A broken root still claims the paths under it. Its index is empty, so they are reported
        // missing instead of falling through to the file system.
        if (!archive && !broken) return false;
        // With root "data", the path "data/a.png" yields "a.png", while "database/a.png" fails the
        // slash test and "data/" is too short to name anything.
        if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 ||
            path[root.size()] != '/')
            return false;
        name = path.substr(root.size() + 1);
        return true;
    }
};

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool ReadPlain(const std::string& path, std::string& bytes, std::string& error) {
    // A folder opens as a stream on some systems and reads as nothing.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + " is a folder";
        return false;
    }
    RwFile f(SDL_RWFromFile(path.c_str(), "rb"));
    if (!f) {
        error = "no file " + path;
        return false;
    }
    const Sint64 size = SDL_RWsize(f.get());
    if (size < 0) {
        error = "cannot read " + path;
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    // The whole file is requested as one object, so a short read counts as failure. An empty file
    // skips the call, which would return 0 objects and look like an error.
    if (size > 0 && SDL_RWread(f.get(), bytes.data(), bytes.size(), 1) != 1) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

}  // namespace

bool AssetFiles::Mount(const std::string& root, std::string& error) {
    Mounted& m = Mounted::Get();
    std::lock_guard lock(m.readLock);
    // Trailing slashes are dropped because Inside expects the separator right after the root:
    // "data/" is kept as "data".
    m.root = root;
    while (m.root.size() > 1 && m.root.back() == '/') m.root.pop_back();
    // The previous mount is cleared before anything can fail, so a failed Mount leaves no old
    // archive in use.
    m.archive.reset();
    m.index = {};
    m.broken = false;
    m.damaged.clear();
    // Whatever is not a regular file counts as a folder, even a path that does not exist; Mount
    // then succeeds and the later reads report what is missing.
    if (!IsFile(m.root)) return true;
    RwFile f(SDL_RWFromFile(m.root.c_str(), "rb"));
    const Sint64 size = f ? SDL_RWsize(f.get()) : -1;
    if (size < 0) {
        error = "cannot open " + m.root;
        m.broken = true;
        return false;
    }
    if (!m.index.Read(f.get(), static_cast<std::uint64_t>(size), error)) {
        error = m.root + ": " + error;
        // PakIndex::Read can fail with some entries already stored, so the index is emptied here.
        m.index = {};
        m.broken = true;
        return false;
    }
    m.archive = std::move(f);
    return true;
}

const std::string& AssetFiles::Root() { return Mounted::Get().root; }
bool AssetFiles::Packed() { return Mounted::Get().archive != nullptr; }

bool AssetFiles::Exists(const std::string& path) {
    Mounted& m = Mounted::Get();
    std::string name;
    if (m.Inside(path, name)) return m.index.Find(name) != nullptr;
    if (IsFile(path)) return true;
#ifdef __ANDROID__
    // Not on the file system: SDL still finds a relative path among the package's assets.
    return RwFile(SDL_RWFromFile(path.c_str(), "rb")) != nullptr;
#else
    return false;
#endif
}

bool AssetFiles::Read(const std::string& path, std::string& bytes, std::string& error) {
    Mounted& m = Mounted::Get();
    std::string name;
    if (!m.Inside(path, name)) return ReadPlain(path, bytes, error);
    const PakEntry* e = m.index.Find(name);
    if (!e) {
        error = "no file " + path;
        return false;
    }
    // Seek and read must happen as one step: the handle has a single position, and another
    // thread's seek in between would deliver the wrong entry's bytes.
    std::lock_guard lock(m.readLock);
    bytes.resize(static_cast<std::size_t>(e->size));
    if (SDL_RWseek(m.archive.get(), static_cast<Sint64>(e->offset), RW_SEEK_SET) < 0 ||
        (e->size > 0 && SDL_RWread(m.archive.get(), bytes.data(), bytes.size(), 1) != 1)) {
        error = "cannot read " + path;
        return false;
    }
    // Entries from a version 1 archive have no checksum and skip this test. On a mismatch the
    // bytes are cleared, and only the first message is kept until the next Mount.
    if (e->hasCrc && Crc32(bytes.data(), bytes.size()) != e->crc) {
        error = path + " is damaged in the archive (its checksum does not match)";
        if (m.damaged.empty()) m.damaged = error;
        bytes.clear();
        return false;
    }
    return true;
}

const std::string& AssetFiles::DamagedEntry() { return Mounted::Get().damaged; }

}  // namespace bv
