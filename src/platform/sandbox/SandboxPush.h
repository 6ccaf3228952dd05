#pragma once
/// Sandboxed push-notification service: started with an application id, an opened-notification
/// handler, then the end of the initialisation. The desktop receives no notifications; it logs and returns.
#include <functional>
#include <map>
#include <string>

namespace Brawlvane::Sandbox::Push {

struct OpenedNotification {
    std::string notificationId;
    std::string title;
    std::string body;
    std::map<std::string, std::string> additionalData;
};
using NotificationOpened = std::function<void(const OpenedNotification&)>;

/// The initialisation in progress, as the service's builder hands it out.
class Builder {
public:
    Builder& HandleNotificationOpened(NotificationOpened handler);
    /// Finishes the initialisation: from now on opened notifications reach the handler.
    void EndInit();
};

/// Starts the service with its application id (36 characters).
Builder StartInit(const std::string& appId);

bool Initialized();
const std::string& AppId();
/// Hands an opened notification to the handler, as the device would when the user taps one.
/// False when the service is not initialised or has no handler.
bool DeliverOpened(const OpenedNotification& notification);
/// Back to not started (tests).
void Reset();

}  // namespace Brawlvane::Sandbox::Push
