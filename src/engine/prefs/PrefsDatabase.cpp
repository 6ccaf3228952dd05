/*
 * Keeps key/value preferences in one SQLite table through a single connection and a set of
 * prepared statements. Opening checks that the file holds a fitting table before changing
 * anything, then sets the journal mode, creates or rebuilds the table and prepares the statements
 * that loading and writing reuse. LoadRows hands each stored row to a callback, and Write applies
 * a batch of changes in one transaction. Failures during an open are sorted into a few kinds in
 * failure_, while the SQLite text goes back through the error argument. An open has to succeed
 * before rows are loaded or written.
 */
#include "engine/prefs/PrefsDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/Log.h"

namespace bv::prefs_detail {
namespace {}  // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

// Move assignment starts with Close(), so the handles must already be null when this body runs.
PrefsDatabase::PrefsDatabase(PrefsDatabase&& other) noexcept { *this = std::move(other); }

// The statements belong to the connection and so move together with it. The source is left with
// null handles, which makes its own Close() harmless.
PrefsDatabase& PrefsDatabase::operator=(PrefsDatabase&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
        begin_ = std::exchange(other.begin_, nullptr);
        commit_ = std::exchange(other.commit_, nullptr);
        rollback_ = std::exchange(other.rollback_, nullptr);
        put_ = std::exchange(other.put_, nullptr);
        remove_ = std::exchange(other.remove_, nullptr);
        clear_ = std::exchange(other.clear_, nullptr);
        select_ = std::exchange(other.select_, nullptr);
    }
    return *this;
}

bool PrefsDatabase::Open(const std::string& path, bool readOnly, std::string& error) {
    return OpenWith(path, readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE),
                    error);
}

// The path becomes a URI, so characters with a meaning there are escaped: "a#1.db" turns into
// "file:a%231.db?immutable=1". Unescaped, a '#' or '?' would cut the file name short. immutable=1
// tells SQLite the file will not change, so it reads without taking locks.
bool PrefsDatabase::OpenSnapshot(const std::string& path, std::string& error) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return OpenWith(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
}

// Any earlier connection is closed first, and every failing path closes the new one, so the object
// ends either fully prepared or without a connection. On failure, error holds the text and
// failure_ the kind.
bool PrefsDatabase::OpenWith(const std::string& path, int flags, std::string& error) {
    Close();
    failure_ = Failure::None;
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, and the detailed message lives
        // on it, so it is read before Close(). Without a handle only the generic text for the code
        // is available.
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        NoteFailure(rc);
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // No busy wait: a frame must not stall on another writer; a locked store fails at once and is
    // retried on a later flush (and at launch by Prefs' own short polling).
    // Read first: a foreign file fails here, before the journal mode or the table could touch it.
    int tables = 0, prefsTables = 0;
    // sqlite3_open_v2 does not read the file's content yet; this first query does.
    bool ok = QueryInt("SELECT count(*) FROM sqlite_master", tables, error) &&
              QueryInt("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                       prefsTables, error);
    // Starts at the passing value so that an empty database, with no prefs table to inspect, gets
    // through the check below. Zero tables pass and the table is created; five tables without
    // prefs are refused.
    int columns = 3;
    if (ok && prefsTables > 0)
        ok = QueryInt("SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key','type','value')",
                      columns, error);
    // Another program's database: adding a table to it would be writing into someone else's file.
    if (ok && ((tables > 0 && prefsTables == 0) || columns != 3)) {
        error = "the database is not a preferences store";
        failure_ = Failure::NotAStore;
        Close();
        return false;
    }
    // A read-only connection can't change the journal mode or create the table, so it must find
    // prefs already there, or preparing the statements below fails.
    if (ok && !IsReadOnly()) {
        ok = SetWal(path, error) && Exec("PRAGMA synchronous=NORMAL", error) &&
             Exec(
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                 "value) WITHOUT ROWID",
                 error) &&
             KeyIsPrimary(error);
    }
    // These need the prefs table to exist, so they come after its creation. BEGIN IMMEDIATE takes
    // the write lock at once, so a competing writer shows up before any change is made.
    ok = ok && Prepare("BEGIN IMMEDIATE", &begin_, error) && Prepare("COMMIT", &commit_, error) &&
         Prepare("ROLLBACK", &rollback_, error) &&
         Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &put_, error) &&
         Prepare("DELETE FROM prefs WHERE key = ?1", &remove_, error) &&
         Prepare("DELETE FROM prefs", &clear_, error) &&
         Prepare("SELECT key, type, value FROM prefs", &select_, error);
    if (!ok) {
        if (failure_ == Failure::None) failure_ = Failure::Other;
        Close();
        return false;
    }
    return true;
}

void PrefsDatabase::NoteFailure(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            failure_ = Failure::Busy;
            break;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            failure_ = Failure::NotAStore;
            break;
        default:
            failure_ = Failure::Other;
            break;
    }
}

// Stores of an older shape have no key on the table, so each write added a row; the last row of a key is
// the value it was given last. Rebuilt once, in one transaction, with the key as the table's key.
bool PrefsDatabase::KeyIsPrimary(std::string& error) {
    int keyed = 0;
    // pk is a column's 1-based place in the primary key, or 0 when it is not part of it.
    if (!QueryInt("SELECT count(*) FROM pragma_table_info('prefs') WHERE name = 'key' AND pk = 1", keyed,
                  error))
        return false;
    if (keyed == 1) return true;
    int rows = 0, keys = 0;
    if (!QueryInt("SELECT count(*) FROM prefs", rows, error) ||
        !QueryInt("SELECT count(DISTINCT key) FROM prefs", keys, error))
        return false;
    // With rowids 1 'vol', 2 'mute' and 3 'vol', rows 2 and 3 are copied. Rows with a null key or
    // type are filtered before grouping, so a key whose newest row lacks a type falls back to its
    // latest typed one. The old table is dropped only after the copy succeeded, and nothing is
    // final until COMMIT.
    const bool ok =
        Exec("BEGIN IMMEDIATE", error) &&
        Exec(
            "CREATE TABLE prefs_keyed(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT "
            "ROWID",
            error) &&
        Exec(
            "INSERT INTO prefs_keyed SELECT key, type, value FROM prefs WHERE rowid IN "
            "(SELECT max(rowid) FROM prefs WHERE key IS NOT NULL AND type IS NOT NULL GROUP BY key)",
            error) &&
        Exec("DROP TABLE prefs", error) && Exec("ALTER TABLE prefs_keyed RENAME TO prefs", error) &&
        Exec("COMMIT", error);
    if (!ok) {
        Rollback();
        return false;
    }
    Log::Info("Prefs: keyed the table by name ({} rows of {} keys became {})", rows, keys, keys);
    return true;
}

// Expects a query that yields a row, as count(*) does even on an empty table; no row counts as
// failure. out is left untouched then.
bool PrefsDatabase::QueryInt(const char* sql, int& out, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_ROW;
    if (ok) {
        out = sqlite3_column_int(stmt, 0);
    } else {
        error = sqlite3_errmsg(db_);
        NoteFailure(sqlite3_extended_errcode(db_));
    }
    // Finalizing comes after the error text is read, and accepts the null left by a failed
    // prepare.
    sqlite3_finalize(stmt);
    return ok;
}

// Can be called repeatedly, since null statements and a null connection are skipped. failure_ is
// kept, so the reason for a failed open outlives the cleanup.
void PrefsDatabase::Close() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &put_, &remove_, &clear_, &select_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Asks the connection rather than the requested flags, because SQLite may open a write-protected
// file read-only even when read-write was asked for.
bool PrefsDatabase::IsReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

// Rows reach add as they are read, so when an error ends the loop and false is returned, the
// earlier ones have already been delivered.
bool PrefsDatabase::LoadRows(void (*add)(void*, std::string, Value), void* ctx, std::string& error) {
    int rc;
    while ((rc = sqlite3_step(select_)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        // The byte count is asked for after the text conversion, so it matches the UTF-8 form and
        // keeps any embedded zero bytes.
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
        switch (sqlite3_column_int(select_, 1)) {
            case 0: {
                // Written by another program, or by hand: a number past an int keeps the nearest one.
                const sqlite3_int64 stored = sqlite3_column_int64(select_, 2);
                // 3000000000 becomes 2147483647, where a plain cast would wrap to a negative
                // number.
                const auto kept = static_cast<int>(std::clamp<sqlite3_int64>(
                    stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
                if (kept != stored)
                    Log::Warning("Prefs: key '{}' holds {}, past an int's range; read as {}", key, stored,
                                 kept);
                add(ctx, std::move(key), Value(kept));
                break;
            }
            case 1: {
                // SQLite stores NaN as NULL.
                float f = sqlite3_column_type(select_, 2) == SQLITE_NULL
                              ? std::numeric_limits<float>::quiet_NaN()
                              : static_cast<float>(sqlite3_column_double(select_, 2));
                add(ctx, std::move(key), Value(f));
                break;
            }
            case 2: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(select_, 2));
                add(ctx, std::move(key),
                    Value(std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(select_, 2)))));
                break;
            }
            default:
                Log::Warning("Prefs: skipping key '{}' with unknown type", key);
                break;
        }
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    // Ends the read, which would otherwise stay open after an error, and readies the statement for
    // the next load.
    sqlite3_reset(select_);
    return rc == SQLITE_DONE;
}

// All or nothing: a failure at any step undoes the whole batch. Clearing runs before the changes,
// so values set after a clear survive it. Changes apply in order, so the last one for a key wins.
bool PrefsDatabase::Write(bool clearAll, std::span<const Change> changes, std::string& error) {
    if (!Step(begin_, error)) {
        Rollback();
        return false;
    }
    bool ok = !clearAll || Step(clear_, error);
    for (size_t i = 0; ok && i < changes.size(); ++i) {
        const Change& c = changes[i];
        // A null value pointer means the key is to be deleted.
        sqlite3_stmt* s = c.value ? put_ : remove_;
        // SQLITE_STATIC makes SQLite use the caller's bytes without copying, so changes must stay
        // alive and unmodified until the step is done.
        sqlite3_bind_text(s, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
        if (c.value) {
            // The variant's index is the stored type code, which LoadRows reads as 0 int, 1 float,
            // 2 string. Reordering the alternatives of Value would misread existing stores.
            sqlite3_bind_int(s, 2, static_cast<int>(c.value->index()));
            if (const int* v = std::get_if<int>(c.value)) {
                sqlite3_bind_int(s, 3, *v);
            } else if (const float* f = std::get_if<float>(c.value)) {
                sqlite3_bind_double(s, 3, *f);
            } else {
                const auto& str = std::get<std::string>(*c.value);
                sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
            }
        }
        ok = Step(s, error);
        // Drops the pointers into the caller's data; resetting a statement alone keeps its
        // bindings.
        sqlite3_clear_bindings(s);
    }
    ok = ok && Step(commit_, error);
    // A failed commit can leave the transaction open, which would make the next BEGIN fail.
    if (!ok) Rollback();
    return ok;
}

void PrefsDatabase::Rollback() {
    // Autocommit is on when no transaction is open: BEGIN failed, or SQLite already rolled back by
    // itself after a severe error.
    if (sqlite3_get_autocommit(db_)) return;
    // A separate string keeps the caller's original error from being overwritten.
    std::string ignored;
    Step(rollback_, ignored);
}

bool PrefsDatabase::SetWal(const std::string& path, std::string& error) {
    std::string mode;
    auto keep = [](void* out, int, char** values, char**) {
        if (values[0]) *static_cast<std::string*>(out) = values[0];
        return 0;
    };
    char* msg = nullptr;
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", keep, &mode, &msg) != SQLITE_OK) {
        error = msg ? msg : sqlite3_errmsg(db_);
        sqlite3_free(msg);
        return false;
    }
    // A store in memory has no journal; elsewhere a refused WAL still works, only with slower commits.
    if (mode != "wal" && mode != "memory")
        Log::Warning("Prefs: '{}' runs in journal mode '{}', not WAL", path, mode);
    return true;
}

bool PrefsDatabase::Exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : sqlite3_errmsg(db_);
    NoteFailure(sqlite3_extended_errcode(db_));
    sqlite3_free(msg);
    return false;
}

bool PrefsDatabase::Prepare(const char* sql, sqlite3_stmt** stmt, std::string& error) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK) return true;
    error = sqlite3_errmsg(db_);
    NoteFailure(sqlite3_extended_errcode(db_));
    return false;
}

// The message is read before the reset, and the reset happens on failure too, since a statement
// must be reset before it can be bound again.
bool PrefsDatabase::Step(sqlite3_stmt* stmt, std::string& error) {
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) error = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    return ok;
}

}  // namespace bv::prefs_detail
