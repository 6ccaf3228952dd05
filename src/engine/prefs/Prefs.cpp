#include "engine/prefs/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/PrefsDatabase.h"

namespace bv {
namespace {

using prefs_detail::Change;
using prefs_detail::PrefsDatabase;
using prefs_detail::Value;

// A read-only disk fails every frame; one line per this many failed flushes is enough to notice.
constexpr int kLogEveryFailedFlushes = 600;

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Memory is always the database plus the pending changes, so reads never touch SQLite.
struct Store {
    PrefsDatabase db;
    std::string path;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty;
    bool clearAll = false;
    bool forceReadOnly = false;
    int failedFlushes = 0;
    std::vector<Change> batch;
};

Store& S() {
    static Store store;
    return store;
}

void MarkDirty(Store& s, std::string_view key) {
    if (s.db.IsOpen() && !s.dirty.contains(key)) s.dirty.emplace(key);
}

// Bitwise for floats: -0 must still replace 0, and NaN is the same NaN.
bool Same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

template <typename T>
void Set(std::string_view key, T&& value) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), Value(std::forward<T>(value)));
    } else {
        // Games rewrite the same value every frame; an unchanged value has nothing to flush.
        Value v(std::forward<T>(value));
        if (Same(it->second, v)) return;
        it->second = std::move(v);
    }
    MarkDirty(s, key);
}

template <typename T>
const T* Find(std::string_view key) {
    const Store& s = S();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// The WAL side files take the database's mode, so all three must be writable (or absent).
bool StoreFilesWritable(const std::string& path) {
    for (const std::string& f : {path, path + "-wal", path + "-shm"})
        if (access(f.c_str(), W_OK) != 0 && errno != ENOENT) return false;
    return true;
}

// A connection SQLite could only open read-only stays so; reopen it once the files are writable.
// The access check keeps a disk that stays read-only from costing a reopen every frame.
void ReopenIfReadOnly(Store& s) {
    if (s.forceReadOnly || !s.db.IsReadOnly() || !StoreFilesWritable(s.path)) return;
    PrefsDatabase fresh;
    std::string error;
    if (fresh.Open(s.path, false, error) && !fresh.IsReadOnly()) s.db = std::move(fresh);
}

}  // namespace

bool Prefs::Open(const std::string& path) {
    Close();
    Store& s = S();
    if (path.empty()) {
        Log::Error("Prefs: no store path given; using defaults in memory for this run");
        return false;
    }
    if (path != ":memory:") {
        std::error_code ec;
        auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (ec) Log::Warning("Prefs: cannot create folder '{}': {}", folder.string(), ec.message());
    }
    std::string error;
    bool ok =
        s.db.Open(path, s.forceReadOnly, error) &&
        s.db.Load([&s](std::string key, Value v) { s.values.insert_or_assign(std::move(key), std::move(v)); },
                  error);
    if (!ok) {
        Log::Error("Prefs: cannot open '{}': {}; using defaults in memory for this run", path, error);
        s.db.Close();
        s.values.clear();
        return false;
    }
    s.path = path;
    Log::Info("Prefs: opened '{}' ({} keys)", path, s.values.size());
    return true;
}

void Prefs::Close() {
    Store& s = S();
    if (s.db.IsOpen() && !Flush())
        Log::Error("Prefs: closing '{}' with {} unwritten changes", s.path,
                   s.dirty.size() + (s.clearAll ? 1 : 0));
    s.db.Close();
    s.path.clear();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
    s.forceReadOnly = false;
    s.failedFlushes = 0;
}

std::string Prefs::DefaultPath() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG and would put the store wherever the game was started.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        base = std::filesystem::path(home ? home : ".") / ".local" / "share";
    }
    return (base / "brawlvane" / "prefs.db").string();
}

const std::string& Prefs::Path() { return S().path; }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) { return S().values.contains(key); }

void Prefs::DeleteKey(std::string_view key) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;  // not in memory means not stored either
    s.values.erase(it);
    MarkDirty(s, key);
}

void Prefs::DeleteAll() {
    Store& s = S();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = s.db.IsOpen();
}

std::vector<std::string> Prefs::KeysWithPrefix(std::string_view prefix) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : S().values)
        if (key.starts_with(prefix)) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool Prefs::HasPending() {
    const Store& s = S();
    return s.clearAll || !s.dirty.empty();
}

bool Prefs::Flush() {
    Store& s = S();
    if (!s.db.IsOpen() || !HasPending()) return true;
    ReopenIfReadOnly(s);

    s.batch.clear();
    for (const std::string& key : s.dirty) {
        auto it = s.values.find(key);
        s.batch.push_back({key, it == s.values.end() ? nullptr : &it->second});
    }
    std::string error;
    if (!s.db.Write(s.clearAll, s.batch, error)) {
        ++s.failedFlushes;
        if (s.failedFlushes == 1) {
            Log::Error("Prefs: cannot write to '{}': {}; keeping {} pending changes in memory to retry",
                       s.path, error, s.batch.size() + (s.clearAll ? 1 : 0));
        } else if (s.failedFlushes % kLogEveryFailedFlushes == 0) {
            Log::Error("Prefs: still cannot write to '{}' after {} attempts: {}", s.path, s.failedFlushes,
                       error);
        }
        return false;
    }
    if (s.failedFlushes > 0)
        Log::Info("Prefs: wrote pending changes to '{}' after {} failed attempts", s.path, s.failedFlushes);
    s.failedFlushes = 0;
    s.dirty.clear();
    s.clearAll = false;
    return true;
}

void Prefs::SetReadOnlyForTest(bool readOnly) {
    Store& s = S();
    s.forceReadOnly = readOnly;
    if (!readOnly || !s.db.IsOpen() || s.db.IsReadOnly()) return;
    PrefsDatabase ro;
    std::string error;
    if (ro.Open(s.path, true, error))
        s.db = std::move(ro);
    else
        Log::Error("Prefs: cannot reopen '{}' read-only: {}", s.path, error);
}

}  // namespace bv
