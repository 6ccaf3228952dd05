#pragma once
/// Preferences store: persistent int, float and string values by key on SQLite (WAL).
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
    /// Memory then holds the store's content (an open store is closed first). A file that is not a
    /// database is never overwritten: the error names the path and the run uses defaults in memory.
    static bool Open(const std::string& path);
    /// Flushes and closes the store; later reads see an empty in-memory store.
    static void Close();
    /// Default path under the user data folder ($XDG_DATA_HOME/brawlvane/prefs.db).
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
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// The keys that start with prefix, sorted (a caller's own key space).
    static std::vector<std::string> KeysWithPrefix(std::string_view prefix);

    /// Writes pending changes in one transaction. A rejected write is logged, kept in memory and
    /// retried on a later flush. Returns true when nothing is left pending.
    static bool Flush();
    /// True while changes are waiting to be written.
    static bool HasPending();

    /// Test hook: reopens the connection read-only so SQLite itself rejects writes (root ignores file
    /// modes). Clearing it lifts the fault the way fixed permissions would: the next flush reopens.
    static void SetReadOnlyForTest(bool readOnly);
};

}  // namespace bv
