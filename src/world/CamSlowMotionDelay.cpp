/*
 * Slows the global time scale for a given real duration, then sets it back to the value in
 * GameSettings. The running_ flag tells OnDisable whether a slowdown still has to be undone.
 */
#include "world/CamSlowMotionDelay.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GameSettings.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(CamSlowMotionDelay);

namespace {
constexpr const char* kRoutine = "SlowMotion";
}

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
    // The old routine has to go first, or its end would restore normal speed in the middle of the
    // new slowdown.
    StopRoutine(kRoutine);
    StartRoutine(SlowMotion(duration), kRoutine);
}

bv::Routine CamSlowMotionDelay::SlowMotion(float duration) {
    running_ = true;
    bv::Time::timeScale = slowMotionTimeScale;
    const float start = bv::Time::realtimeSinceStartup;
    while (bv::Time::realtimeSinceStartup - start < duration) co_await bv::NextFrame{};
    RestoreTimeScale();
    running_ = false;
}

void CamSlowMotionDelay::OnDisable() {
    // Routines stop with the object; the time scale must not stay slowed behind them.
    if (!running_) return;
    running_ = false;
    RestoreTimeScale();
}

void CamSlowMotionDelay::RestoreTimeScale() { bv::Time::timeScale = GameSettings::Get().timeScale; }

}  // namespace Brawlvane
