#pragma once
/// Process-wide switches of the ads kit that the manager exposes and the helpers read.
namespace Brawlvane::Ads {

struct AdsKitState {
    /// Gates every kit log line (LogUtils); set by InitSDK and the configuration's "DEBUG".
    static inline bool loggerEnabled = false;
    /// Time-out of the configuration request in seconds; 0 means none.
    static inline int requestTimeoutSeconds = 30;
};

}  // namespace Brawlvane::Ads
