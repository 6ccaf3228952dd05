#pragma once
/// Preferences store: persistent int, float and string values by key on SQLite (WAL).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

/// The process-wide preferences store. Reads come from memory; writes are flushed to the
/// database when the frame ends (Prefs::Flush), so a value written is durable once the frame is over.
/// An absent key, or a key holding another type, reads as the caller's default.
/// Main thread only. Before Open, or after a failed one, values live in memory for the run.
class Prefs {
public:
    /// Opens (or creates) the store at path, creating its folder; ":memory:" keeps it in memory only.
    /// Memory then holds the store's content (an open store is closed first). True once it is open.
    /// - A store another process holds for a moment is waited for briefly; if it stays unavailable
    ///   (held, or a disk that refuses), the run starts from defaults, keeps its changes and retries in
    ///   the background; once it opens, the stored content comes back with the run's changes on top.
    /// - A file that is no store is never overwritten: it is renamed to "<path>.unreadable-<time>" beside
    ///   it and a fresh store takes its place.
    /// - A store that another instance of the game has open is read and never written by this one.
    /// Each case leaves a notice for the player (TakeNotices) and a log line with the details.
    static bool Open(const std::string& path);
    /// Flushes and closes the store; later reads see an empty in-memory store.
    static void Close();
    /// Default path in SDL's per-app folder ($XDG_DATA_HOME/brawlvane/prefs.db on the desktop, the app's
    /// files on the phone), else under $XDG_DATA_HOME or ~/.local/share.
    static std::string DefaultPath();
    /// Path of the open store ("" when none).
    static const std::string& Path();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    /// A number that changes whenever any value does, so a per-frame reader can keep what it derived.
    static std::uint64_t Revision();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// The keys that start with prefix, sorted (a caller's own key space).
    static std::vector<std::string> KeysWithPrefix(std::string_view prefix);

    /// Writes pending changes in one transaction. A rejected write is logged, kept in memory and
    /// retried on a later flush. Returns true when nothing is left pending.
    static bool Flush();
    /// True while changes are waiting to be written.
    static bool HasPending();

    /// Player-facing notices about the store, each returned once.
    static std::vector<std::string> TakeNotices();
    /// The standing warning while this run's progress is not being saved ("" while it is).
    static const std::string& Warning();
    /// True while changes reach the file.
    static bool Saving();
    /// How an int the run changed before a late open joins what the store held by then:
    /// merge(key, stored, before, now) where before is what the run saw before its first change.
    /// Without a rule the run's value wins.
    using IntMerge = int (*)(std::string_view key, int stored, int before, int now);
    static void SetLateOpenMerge(IntMerge merge);

    /// Test hook: how long Open waits for a held store (1500 ms) and how often it retries after (1000 ms).
    static void SetRetryTimingForTest(int launchWaitMs, int retryMs);
    /// Test hook: reopens the connection read-only so SQLite itself rejects writes (root ignores file
    /// modes). Clearing it lifts the fault the way fixed permissions would: the next flush reopens.
    static void SetReadOnlyForTest(bool readOnly);
};

}  // namespace bv
