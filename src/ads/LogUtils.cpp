/*
 * Puts the kit's tag before each message and hands it to the engine log at the caller's level,
 * provided the kit's logging flag is set when the call is made.
 */
#include "ads/LogUtils.h"

#include "ads/AdsKitState.h"
#include "engine/base/Log.h"

namespace Brawlvane::Ads {
namespace {
constexpr std::string_view kTag = "Google: ";

void Write(bv::LogLevel level, std::string_view message) {
    if (!AdsKitState::loggerEnabled) return;
    std::string line;
    // One reservation covers tag and message, so the appends need not reallocate.
    line.reserve(kTag.size() + message.size());
    line.append(kTag).append(message);
    bv::Log::Write(level, line);
}
}  // namespace

bool LogUtils::Enabled() { return AdsKitState::loggerEnabled; }
void LogUtils::Log(std::string_view message) { Write(bv::LogLevel::Info, message); }
void LogUtils::LogWarning(std::string_view message) { Write(bv::LogLevel::Warning, message); }
void LogUtils::LogError(std::string_view message) { Write(bv::LogLevel::Error, message); }

}  // namespace Brawlvane::Ads
