/*
 * Keeps one process-wide state for the push service, filled in by StartInit, an optional handler
 * and EndInit in that order, and read when a notification is delivered.
 */
#include "platform/sandbox/SandboxPush.h"

#include "engine/base/Log.h"

namespace Brawlvane::Sandbox::Push {
namespace {

struct State {
    bool started = false;
    bool initialized = false;
    std::string appId;
    NotificationOpened opened;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

Builder StartInit(const std::string& appId) {
    S().started = true;
    // A new start closes delivery until EndInit runs again, but keeps a handler set earlier.
    S().initialized = false;
    S().appId = appId;
    bv::Log::Info("push: service started with app id {}", appId);
    return {};
}

Builder& Builder::HandleNotificationOpened(NotificationOpened handler) {
    S().opened = std::move(handler);
    return *this;
}

void Builder::EndInit() {
    // Without a StartInit first, this changes nothing.
    if (!S().started) return;
    S().initialized = true;
    bv::Log::Info("push: initialised (this device receives no notifications)");
}

bool Initialized() { return S().initialized; }
const std::string& AppId() { return S().appId; }

bool DeliverOpened(const OpenedNotification& notification) {
    if (!S().initialized || !S().opened) return false;
    S().opened(notification);
    return true;
}

void Reset() { S() = State{}; }

}  // namespace Brawlvane::Sandbox::Push
