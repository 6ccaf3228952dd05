#pragma once
/// Engine log: debug, info, warning and error lines through spdlog, with a capture sink for tests.
/// Debug lines (traces of the game's inner steps: a loot draw, an ad's close callback) reach the console
/// only with --verbose; tests capture them always.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace bv {

enum class LogLevel { Debug, Info, Warning, Error };

/// One captured log line.
struct LogLine {
    LogLevel level;
    std::string text;
};

/// Writes engine log lines; every subsystem and the game log through here.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) {
        if (DebugShown()) Debug(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }
    template <typename... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Info(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }
    template <typename... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Warning(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }
    template <typename... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Error(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }

    /// Hides info lines on the console (warnings and errors still show); captures are unaffected.
    static void SetConsoleQuiet(bool quiet);
    /// Shows debug lines on the console too (--verbose).
    static void SetConsoleVerbose(bool verbose);
    /// Whether a debug line goes anywhere (the console is verbose or a capture listens).
    static bool DebugShown();
};

/// Collects every log line written while it lives (tests assert on them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    /// Number of lines at that level whose text contains the fragment.
    int Count(std::string_view fragment, LogLevel level) const;
    /// Number of lines at any level whose text contains the fragment.
    int Count(std::string_view fragment) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* previous_ = nullptr;
};

}  // namespace bv
