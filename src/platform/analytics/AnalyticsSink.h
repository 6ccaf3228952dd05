#pragma once
/// AnalyticsSink: where the desktop analytics clients deliver their events, one JSON object per line.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Brawlvane {

/// The outside analytics services have no counterpart on the desktop: their clients append each
/// delivered event to a local JSONL file instead. Without an open file (":memory:" or nothing opened)
/// the lines are kept in memory, where tests read them.
class AnalyticsSink {
public:
    /// Appends to the file at path from now on; ":memory:" or "" keeps lines in memory only. Opening
    /// what is already open changes nothing. False (and memory is used) when the file cannot be opened.
    static bool Open(const std::string& path);
    /// Closes the file and forgets the kept lines.
    static void Close();
    /// The file in use, "" when the lines stay in memory.
    static const std::string& Path();
    /// The file beside the preferences store ("analytics.jsonl"), or "" when the store lives in memory.
    static std::string PathBeside(const std::string& prefsPath);

    /// Writes one event line: {"service", "event", "time", ...fields}.
    static void Write(std::string_view service, std::string_view event, const nlohmann::json& fields);
    /// Every line written since the sink was last opened or cleared (memory and file alike).
    static const std::vector<std::string>& Lines();
    static void ClearLines();
};

}  // namespace Brawlvane
