#pragma once
/// The changes of a run whose store never opened, kept in a file beside the store ("<store>.pending")
/// until a later launch can write them.
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PrefsDatabase.h"

namespace bv::prefs_detail {

/// One kept change, applied in order: a wipe of the whole store, a value, or a delete.
struct JournalEntry {
    enum class Kind { Clear, Set, Delete };
    Kind kind = Kind::Set;
    std::string key;
    Value value;
    /// For an int the run changed: what it held before the run's first change (the merge needs it).
    std::optional<int> before;
};

std::string JournalPath(const std::string& storePath);

/// Writes the entries to path through a temporary file, synced and renamed into place, so a crash
/// leaves the old journal or the new one, never half of one.
bool WriteJournal(const std::string& path, const std::vector<JournalEntry>& entries, std::string& error);

/// Reads a journal. Missing: true with no entries. Damaged (cut short, a bad line): false, with the
/// line in error.
bool ReadJournal(const std::string& path, std::vector<JournalEntry>& entries, std::string& error);

}  // namespace bv::prefs_detail
