#include "engine/prefs/Prefs.h"

#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/PrefsFiles.h"
#include "engine/prefs/PrefsJournal.h"

namespace bv {
namespace {

using prefs_detail::Change;
using prefs_detail::JournalEntry;
using prefs_detail::PrefsDatabase;
using prefs_detail::Value;

// A read-only disk fails every frame; one line per this many failed flushes is enough to notice.
constexpr int kLogEveryFailedFlushes = 600;
// A store held by another process for a moment is waited for at launch; after that the run goes on
// and the open is retried in the background at this interval.
constexpr auto kLaunchPoll = std::chrono::milliseconds(50);

using Clock = std::chrono::steady_clock;

// What the player reads on screen; the log lines carry the paths and reasons.
constexpr const char* kNoticeSetAside = "Unreadable save kept aside; new save started";
constexpr const char* kNoticeBusy = "Save busy: progress kept, saved when it frees";
constexpr const char* kNoticeOpenedLate = "Save opened: this run's progress is saved";
constexpr const char* kNoticeSecondInstance = "Game already open: progress here is not saved";
constexpr const char* kNoticeCannotSave = "Progress cannot be saved right now";
constexpr const char* kNoticeSavedAgain = "Progress is being saved again";
constexpr const char* kNoticeJournal = "Progress of an earlier run is saved now";

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Memory is always the database plus the pending changes, so reads never touch SQLite.
struct Store {
    PrefsDatabase db;
    std::string path;
    using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    Values values;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty;
    bool clearAll = false;
    bool forceReadOnly = false;
    int failedFlushes = 0;
    std::vector<Change> batch;

    prefs_detail::InstanceLock lock;
    /// Another instance has the store: nothing of this run is written.
    bool secondInstance = false;
    /// The store did not open yet; the run's changes are kept and written once it does.
    bool pendingOpen = false;
    Clock::time_point nextRetry;
    /// While pending: what an int key held in memory before the run first changed it.
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> before;
    Prefs::IntMerge merge = nullptr;
    std::chrono::milliseconds launchWait{1500};
    std::chrono::milliseconds retryInterval{1000};
    std::vector<std::string> notices;
    std::string warning;
    /// Grows whenever values changes; never reset, so a cached reading cannot match a later store.
    std::uint64_t revision = 0;
    /// The journal of an earlier run was applied; it goes once the flush that writes it succeeds.
    bool journalApplied = false;
};

Store& S() {
    static Store store;
    return store;
}

bool Tracking(const Store& s) { return (s.db.IsOpen() || s.pendingOpen) && !s.secondInstance; }

void MarkDirty(Store& s, std::string_view key) {
    if (Tracking(s) && !s.dirty.contains(key)) s.dirty.emplace(key);
}

void Notice(Store& s, std::string text, bool standing) {
    if (standing) s.warning = text;
    s.notices.push_back(std::move(text));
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
    if (s.pendingOpen && !s.before.contains(key)) {
        auto old = s.values.find(key);
        const int* i = old == s.values.end() ? nullptr : std::get_if<int>(&old->second);
        s.before.emplace(std::string(key), i ? *i : 0);
    }
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), Value(std::forward<T>(value)));
    } else {
        // Games rewrite the same value every frame; an unchanged value has nothing to flush.
        Value v(std::forward<T>(value));
        if (Same(it->second, v)) return;
        it->second = std::move(v);
    }
    ++s.revision;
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

// SQLite gives the side files the mode the store had when it made them: once the store itself is made
// writable again they follow it, or the store could never be written again.
void MatchSideFileModes(const std::string& path) {
    struct stat st {};
    if (access(path.c_str(), W_OK) != 0 || stat(path.c_str(), &st) != 0) return;
    for (const std::string& f : {path + "-wal", path + "-shm"})
        if (access(f.c_str(), W_OK) != 0 && errno == EACCES) chmod(f.c_str(), st.st_mode & 07777);
}

// A connection SQLite could only open read-only stays so; reopen it once the files are writable.
// The access check keeps a disk that stays read-only from costing a reopen every frame.
void ReopenIfReadOnly(Store& s) {
    if (s.forceReadOnly || s.secondInstance || !s.db.IsReadOnly()) return;
    MatchSideFileModes(s.path);
    if (!StoreFilesWritable(s.path)) return;
    PrefsDatabase fresh;
    std::string error;
    if (fresh.Open(s.path, false, error) && !fresh.IsReadOnly()) s.db = std::move(fresh);
}

/// One attempt: opens the database and reads all of it into `into`.
bool OpenOnce(Store& s, const std::string& path, Store::Values& into, std::string& error) {
    into.clear();
    const bool ok =
        s.db.Open(path, s.forceReadOnly || s.secondInstance, error) &&
        s.db.Load([&into](std::string key, Value v) { into.insert_or_assign(std::move(key), std::move(v)); },
                  error);
    if (!ok) s.db.Close();
    return ok;
}

/// A store that opened after the run began: what is stored now, with the run's own changes on top.
void MergeLateOpen(Store& s, Store::Values stored) {
    if (s.clearAll) stored.clear();
    for (const std::string& key : s.dirty) {
        auto run = s.values.find(key);
        if (run == s.values.end()) {
            stored.erase(key);
            continue;
        }
        auto was = stored.find(key);
        const int* storedInt = was == stored.end() ? nullptr : std::get_if<int>(&was->second);
        const int* runInt = std::get_if<int>(&run->second);
        auto base = s.before.find(key);
        if (s.merge && storedInt && runInt && base != s.before.end())
            stored.insert_or_assign(key, Value(s.merge(key, *storedInt, base->second, *runInt)));
        else
            stored.insert_or_assign(key, run->second);
    }
    s.values = std::move(stored);
    s.before.clear();
    ++s.revision;
}

/// Keys an applied journal changed: they join the pending changes once the run's own are merged.
struct Replayed {
    std::vector<std::string> keys;
    bool clear = false;
};

/// Applies, in order, what earlier runs whose store never opened kept beside it.
Replayed ApplyJournal(Store& s, Store::Values& stored) {
    Replayed r;
    const std::string path = prefs_detail::JournalPath(s.path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return r;
    std::vector<JournalEntry> entries;
    std::string error;
    if (!prefs_detail::ReadJournal(path, entries, error)) {
        const std::string aside = path + ".damaged";
        std::filesystem::rename(path, aside, ec);
        Log::Error("Prefs: the pending changes in '{}' cannot be read ({}); kept as '{}'", path, error,
                   aside);
        return r;
    }
    if (entries.empty()) {
        std::filesystem::remove(path, ec);
        return r;
    }
    for (JournalEntry& e : entries) {
        if (e.kind == JournalEntry::Kind::Clear) {
            stored.clear();
            r.keys.clear();
            r.clear = true;
            continue;
        }
        r.keys.push_back(e.key);
        if (e.kind == JournalEntry::Kind::Delete) {
            stored.erase(e.key);
            continue;
        }
        auto was = stored.find(e.key);
        const int* storedInt = was == stored.end() ? nullptr : std::get_if<int>(&was->second);
        const int* now = std::get_if<int>(&e.value);
        if (s.merge && storedInt && now && e.before) e.value = s.merge(e.key, *storedInt, *e.before, *now);
        stored.insert_or_assign(std::move(e.key), std::move(e.value));
    }
    s.journalApplied = true;
    Log::Info("Prefs: applied {} changes an earlier run kept in '{}'", entries.size(), path);
    return r;
}

void KeepReplayed(Store& s, Replayed r) {
    if (!s.journalApplied) return;
    if (r.clear) s.clearAll = true;
    for (std::string& key : r.keys) s.dirty.insert(std::move(key));
    ++s.revision;
    Notice(s, kNoticeJournal, false);
}

/// The store never opened: this run's changes go beside it, after any an earlier run kept there.
void WriteJournal(Store& s) {
    const std::string path = prefs_detail::JournalPath(s.path);
    std::vector<JournalEntry> entries;
    std::string error;
    if (!prefs_detail::ReadJournal(path, entries, error)) {
        std::error_code ec;
        std::filesystem::rename(path, path + ".damaged", ec);
        Log::Error("Prefs: the pending changes in '{}' cannot be read ({}); kept as '{}.damaged'", path,
                   error, path);
        entries.clear();
    }
    if (s.clearAll) entries.push_back({JournalEntry::Kind::Clear, {}, {}, {}});
    std::vector<std::string> keys(s.dirty.begin(), s.dirty.end());
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        auto it = s.values.find(key);
        if (it == s.values.end()) {
            entries.push_back({JournalEntry::Kind::Delete, key, {}, {}});
            continue;
        }
        auto base = s.before.find(key);
        std::optional<int> before;
        if (base != s.before.end()) before = base->second;
        entries.push_back({JournalEntry::Kind::Set, key, it->second, before});
    }
    const size_t count = keys.size() + (s.clearAll ? 1 : 0);
    if (prefs_detail::WriteJournal(path, entries, error))
        Log::Warning("Prefs: '{}' never opened; kept this run's {} changes in '{}' for the next launch",
                     s.path, count, path);
    else
        Log::Error(
            "Prefs: '{}' never opened and '{}' cannot be written ({}); {} changes of this run are lost",
            s.path, path, error, count);
}

void RetryOpen(Store& s) {
    if (Clock::now() < s.nextRetry) return;
    s.nextRetry = Clock::now() + s.retryInterval;
    Store::Values stored;
    std::string error;
    if (!OpenOnce(s, s.path, stored, error)) return;
    s.pendingOpen = false;
    Replayed replayed = ApplyJournal(s, stored);
    MergeLateOpen(s, std::move(stored));
    KeepReplayed(s, std::move(replayed));
    s.warning.clear();
    Log::Info("Prefs: opened '{}' after the run began; writing its {} changes", s.path, s.dirty.size());
    Notice(s, kNoticeOpenedLate, false);
}

}  // namespace

bool Prefs::Open(const std::string& path) {
    Close();
    Store& s = S();
    if (path.empty()) {
        Log::Error("Prefs: no store path given; using defaults in memory for this run");
        return false;
    }
    const bool file = path != ":memory:";
    if (file) {
        std::error_code ec;
        auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (ec) Log::Warning("Prefs: cannot create folder '{}': {}", folder.string(), ec.message());
        // Two instances writing one store lose each other's updates; the second only reads.
        if (s.lock.Acquire(path) == prefs_detail::InstanceLock::Result::Taken) {
            s.secondInstance = true;
            Log::Warning(
                "Prefs: '{}' is in use by another instance of the game; this run reads it and saves nothing",
                path);
            Notice(s, kNoticeSecondInstance, true);
        }
    }
    std::string error;
    Store::Values stored;
    const Clock::time_point giveUp = Clock::now() + s.launchWait;
    bool ok = OpenOnce(s, path, stored, error);
    while (!ok && s.db.lastFailure() == PrefsDatabase::Failure::Busy && Clock::now() < giveUp) {
        std::this_thread::sleep_for(kLaunchPoll);
        ok = OpenOnce(s, path, stored, error);
    }
    if (!ok && file && !s.secondInstance && s.db.lastFailure() == PrefsDatabase::Failure::NotAStore) {
        // Never overwritten, never lost: the file stays beside the fresh store for whoever wants it.
        std::string why;
        const std::string aside = prefs_detail::SetAside(path, why);
        if (aside.empty()) {
            Log::Error("Prefs: '{}' is not a store ({}) and cannot be set aside: {}", path, error, why);
        } else {
            Log::Warning("Prefs: '{}' is not a store ({}); kept it as '{}' and started a fresh store", path,
                         error, aside);
            Notice(s, kNoticeSetAside, false);
            ok = OpenOnce(s, path, stored, error);
        }
    }
    s.path = path;
    if (ok) {
        s.values = std::move(stored);
        ++s.revision;
        Log::Info("Prefs: opened '{}' ({} keys)", path, s.values.size());
        if (file && !s.secondInstance && !s.db.IsReadOnly()) {
            KeepReplayed(s, ApplyJournal(s, s.values));
            if (s.journalApplied) Flush();
        }
        return true;
    }
    if (!file || s.secondInstance) {
        Log::Error("Prefs: cannot open '{}': {}; using defaults in memory for this run", path, error);
        if (!s.secondInstance) s.path.clear();
        return false;
    }
    // Kept for the run and retried: a lock that lifts, a disk that gets space, a folder made writable.
    // A store that cannot be opened for writing may still be read as it is on disk: the run starts
    // from it rather than from nothing.
    if (s.db.lastFailure() != PrefsDatabase::Failure::Busy && std::filesystem::exists(path)) {
        PrefsDatabase snapshot;
        std::string why;
        stored.clear();
        if (snapshot.OpenSnapshot(path, why) &&
            snapshot.Load([&stored](std::string key,
                                    Value v) { stored.insert_or_assign(std::move(key), std::move(v)); },
                          why)) {
            s.values = std::move(stored);
            ++s.revision;
            Log::Warning("Prefs: read '{}' ({} keys) without opening it for writing", path, s.values.size());
        }
    }
    s.pendingOpen = true;
    s.nextRetry = Clock::now() + s.retryInterval;
    Log::Warning("Prefs: cannot open '{}' yet: {}; keeping this run's changes and retrying", path, error);
    Notice(s, s.db.lastFailure() == PrefsDatabase::Failure::Busy ? kNoticeBusy : kNoticeCannotSave, true);
    return false;
}

void Prefs::Close() {
    Store& s = S();
    if (s.pendingOpen && HasPending()) {
        // A last, bounded wait; a store still shut after it gets the run's changes in a journal beside it.
        const Clock::time_point giveUp = Clock::now() + s.launchWait;
        for (;;) {
            s.nextRetry = Clock::now();
            Flush();
            if (!s.pendingOpen || Clock::now() >= giveUp) break;
            std::this_thread::sleep_for(kLaunchPoll);
        }
        if (s.pendingOpen) WriteJournal(s);
    }
    if (s.db.IsOpen() && !Flush())
        Log::Error("Prefs: closing '{}' with {} unwritten changes", s.path,
                   s.dirty.size() + (s.clearAll ? 1 : 0));
    s.db.Close();
    s.path.clear();
    s.values.clear();
    ++s.revision;
    s.dirty.clear();
    s.clearAll = false;
    s.forceReadOnly = false;
    s.failedFlushes = 0;
    s.lock.Release();
    s.secondInstance = false;
    s.pendingOpen = false;
    s.before.clear();
    s.notices.clear();
    s.warning.clear();
    s.journalApplied = false;
}

std::string Prefs::DefaultPath() {
    // SDL knows each system's per-app data folder (the app's private files on the phone). It takes
    // XDG_DATA_HOME as it is, though, and an empty or relative value is invalid for XDG and would put
    // the store wherever the game was started: the fallback below handles those.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (!xdg || *xdg == '/') {
        if (char* pref = SDL_GetPrefPath("", "brawlvane")) {
            const std::string dir = pref;
            SDL_free(pref);
            if (!dir.empty() && dir.front() == '/') return dir + "prefs.db";
        }
    }
    std::filesystem::path base;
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

std::uint64_t Prefs::Revision() { return S().revision; }

void Prefs::DeleteKey(std::string_view key) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;  // not in memory means not stored either
    s.values.erase(it);
    ++s.revision;
    MarkDirty(s, key);
}

void Prefs::DeleteAll() {
    Store& s = S();
    s.values.clear();
    ++s.revision;
    s.dirty.clear();
    s.before.clear();
    s.clearAll = Tracking(s);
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
    if (s.pendingOpen) RetryOpen(s);
    if (s.pendingOpen) return !HasPending();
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
            Notice(s, kNoticeCannotSave, true);
        } else if (s.failedFlushes % kLogEveryFailedFlushes == 0) {
            Log::Error("Prefs: still cannot write to '{}' after {} attempts: {}", s.path, s.failedFlushes,
                       error);
        }
        return false;
    }
    if (s.failedFlushes > 0) {
        Log::Info("Prefs: wrote pending changes to '{}' after {} failed attempts", s.path, s.failedFlushes);
        s.warning.clear();
        Notice(s, kNoticeSavedAgain, false);
    }
    s.failedFlushes = 0;
    s.dirty.clear();
    s.clearAll = false;
    if (s.journalApplied) {
        std::error_code ec;
        std::filesystem::remove(prefs_detail::JournalPath(s.path), ec);
        s.journalApplied = false;
    }
    return true;
}

std::vector<std::string> Prefs::TakeNotices() { return std::exchange(S().notices, {}); }

const std::string& Prefs::Warning() { return S().warning; }

bool Prefs::Saving() {
    const Store& s = S();
    return s.db.IsOpen() && !s.secondInstance && !s.pendingOpen && s.failedFlushes == 0;
}

void Prefs::SetLateOpenMerge(IntMerge merge) { S().merge = merge; }

void Prefs::SetRetryTimingForTest(int launchWaitMs, int retryMs) {
    S().launchWait = std::chrono::milliseconds(launchWaitMs);
    S().retryInterval = std::chrono::milliseconds(retryMs);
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
