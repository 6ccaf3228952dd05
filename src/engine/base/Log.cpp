#include "engine/base/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#ifdef __ANDROID__
#include <spdlog/sinks/android_sink.h>  // the phone has no console: logcat, tag "brawlvane"
#endif

namespace bv {
namespace {

LogCapture* g_capture = nullptr;

spdlog::logger& Console() {
    static std::shared_ptr<spdlog::logger> logger = [] {
#ifdef __ANDROID__
        auto l = spdlog::android_logger_st("brawlvane", "brawlvane");
        l->set_pattern("%v");
#else
        auto l = spdlog::stderr_color_st("brawlvane");
        l->set_pattern("[%l] %v");
#endif
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (g_capture) g_capture->lines_.push_back({level, std::string(text)});
    switch (level) {
        case LogLevel::Debug:
            Console().debug("{}", text);
            break;
        case LogLevel::Info:
            Console().info("{}", text);
            break;
        case LogLevel::Warning:
            Console().warn("{}", text);
            break;
        case LogLevel::Error:
            Console().error("{}", text);
            break;
    }
}

void Log::SetConsoleQuiet(bool quiet) {
    Console().set_level(quiet ? spdlog::level::warn : spdlog::level::info);
}

void Log::SetConsoleVerbose(bool verbose) {
    Console().set_level(verbose ? spdlog::level::debug : spdlog::level::info);
}

bool Log::DebugShown() { return g_capture || Console().should_log(spdlog::level::debug); }

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

int LogCapture::Count(std::string_view fragment, LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace bv
