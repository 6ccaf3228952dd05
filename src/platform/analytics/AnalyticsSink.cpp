#include "platform/analytics/AnalyticsSink.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace Brawlvane {
namespace {

// The file stays small (a line per shown ad), so each line is flushed: nothing is lost on a crash.
struct State {
    std::string path;
    std::FILE* file = nullptr;
    std::vector<std::string> lines;
};

State& S() {
    static State s;
    return s;
}

// Lines kept in memory are for reading back in tests and reports; a long run must not grow without end.
constexpr std::size_t kMaxKeptLines = 10000;

}  // namespace

bool AnalyticsSink::Open(const std::string& path) {
    const bool memory = path.empty() || path == ":memory:";
    // Opening what is already open keeps it (and the lines kept so far).
    if (memory ? !S().file : (S().file && S().path == path)) return true;
    Close();
    if (memory) return true;
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        bv::Log::Warning("analytics: cannot open {}; events are kept in memory", path);
        return false;
    }
    S().file = f;
    S().path = path;
    return true;
}

void AnalyticsSink::Close() {
    if (S().file) std::fclose(S().file);
    S().file = nullptr;
    S().path.clear();
    S().lines.clear();
}

const std::string& AnalyticsSink::Path() { return S().path; }

std::string AnalyticsSink::PathBeside(const std::string& prefsPath) {
    if (prefsPath.empty() || prefsPath == ":memory:") return {};
    const std::filesystem::path p(prefsPath);
    return (p.parent_path() / "analytics.jsonl").string();
}

void AnalyticsSink::Write(std::string_view service, std::string_view event, const nlohmann::json& fields) {
    nlohmann::json line = {{"service", service}, {"event", event}, {"time", bv::Time::unscaledTime}};
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Event texts come from the game and the configuration file: replace bad UTF-8, never throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    State& s = S();
    if (s.file) {
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);
    }
    if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin());
    s.lines.push_back(std::move(text));
}

const std::vector<std::string>& AnalyticsSink::Lines() { return S().lines; }
void AnalyticsSink::ClearLines() { S().lines.clear(); }

}  // namespace Brawlvane
