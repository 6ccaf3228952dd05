#pragma once
/// SQLite side of the preferences store: one connection, the prefs table and its prepared statements.
#include <span>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace bv::prefs_detail {

/// A stored value; the alternative index is the type column in the table.
using Value = std::variant<int, float, std::string>;

/// One pending change: a value to store, or a delete when value is null.
struct Change {
    std::string_view key;
    const Value* value;
};

/// Owns the connection. Every call reports failure with SQLite's own message in `error`.
class PrefsDatabase {
public:
    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;
    PrefsDatabase(PrefsDatabase&& other) noexcept;
    PrefsDatabase& operator=(PrefsDatabase&& other) noexcept;

    /// Opens the file and prepares the table; refuses (without writing) a file that is not a database
    /// or a database of something else (tables, but no prefs table).
    bool Open(const std::string& path, bool readOnly, std::string& error);
    /// Opens the file only to read it, as it is on disk, without the side files a write-ahead log needs
    /// (a store in a folder that cannot be written).
    bool OpenSnapshot(const std::string& path, std::string& error);
    /// Why the last Open failed: another connection holds the file, the file is no store, or else.
    enum class Failure { None, Busy, NotAStore, Other };
    Failure lastFailure() const { return failure_; }
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    /// True when SQLite could only open the file for reading (permissions, or forced by a test).
    bool IsReadOnly() const;

    /// Calls add(key, value) for every stored row; rows with an unknown type are skipped.
    template <typename F>
    bool Load(F&& add, std::string& error);

    /// Writes every change in one transaction, after clearing the table when clearAll is set.
    /// On failure nothing is written.
    bool Write(bool clearAll, std::span<const Change> changes, std::string& error);

private:
    bool OpenWith(const std::string& name, int flags, std::string& error);
    bool Exec(const char* sql, std::string& error);
    bool KeyIsPrimary(std::string& error);
    bool QueryInt(const char* sql, int& out, std::string& error);
    void NoteFailure(int code);
    bool SetWal(const std::string& path, std::string& error);
    bool Prepare(const char* sql, sqlite3_stmt** stmt, std::string& error);
    bool Step(sqlite3_stmt* stmt, std::string& error);
    bool LoadRows(void (*add)(void*, std::string, Value), void* ctx, std::string& error);
    void Rollback();

    sqlite3* db_ = nullptr;
    Failure failure_ = Failure::None;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

template <typename F>
bool PrefsDatabase::Load(F&& add, std::string& error) {
    return LoadRows(
        [](void* ctx, std::string key, Value v) { (*static_cast<F*>(ctx))(std::move(key), std::move(v)); },
        &add, error);
}

}  // namespace bv::prefs_detail
