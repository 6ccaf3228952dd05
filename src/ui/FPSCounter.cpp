/*
 * Counts frames over a sampling window and shows the average rate, or removes its whole object at
 * start when the settings are absent or turn it off.
 */
#include "ui/FPSCounter.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/GameSettings.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(FPSCounter);

void FPSCounter::Start() {
    if (!text) text = gameObject()->GetComponent<bv::Text>();
    auto* settings = bv::Resources::Load<GameSettings>("GameSettings");
    if (!settings || !settings->showFPSCounter) {
        bv::Destroy(gameObject());
        return;
    }
    if (bv::Text* t = text.get()) t->SetEnabled(true);
    sampleStart_ = bv::Time::realtimeSinceStartup;
}

void FPSCounter::Update() {
    ++frames_;
    const float elapsed = bv::Time::realtimeSinceStartup - sampleStart_;
    // The second test prevents a division by zero when frequency is zero or negative.
    if (elapsed < frequency || elapsed <= 0.0f) return;
    // Divides by the time that really passed, which can exceed the window: 33 frames in 0.55
    // seconds give 60.
    FramesPerSec = static_cast<int>(std::lround(frames_ / elapsed));
    frames_ = 0;
    sampleStart_ = bv::Time::realtimeSinceStartup;
    if (bv::Text* t = text.get()) t->text = "FPS:" + std::to_string(FramesPerSec);
}

}  // namespace Brawlvane
