/*
 * Start launches one coroutine that waits, switches the listed objects on and off from a sine of
 * the game clock, then hides them and, if asked, destroys its own object.
 */
#include "ui/FlickerEffect.h"

#include <cmath>
#include <numbers>

#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(FlickerEffect);

void FlickerEffect::Fields(bv::FieldVisitor& f) {
    f("pauzeBeforeStart", pauzeBeforeStart)("flickerSpeedStart", flickerSpeedStart)("flickerSpeedEnd",
                                                                                    flickerSpeedEnd);
    f("Duration", Duration)("DestroyOnFinish", DestroyOnFinish)("GFX", GFX);
}

void FlickerEffect::Start() { StartRoutine(Flicker(), "Flicker"); }

void FlickerEffect::ShowAll(bool on) {
    for (const auto& g : GFX)
        if (bv::SceneObject* o = g.get()) o->SetActive(on);
}

bv::Routine FlickerEffect::Flicker() {
    if (pauzeBeforeStart > 0.0f) co_await bv::Seconds{pauzeBeforeStart};
    // Testing Duration keeps the step from dividing by zero; at zero or below, the blinking is
    // skipped and the objects are hidden at once.
    for (float p = 0.0f; p < 1.0f && Duration > 0.0f; p += bv::Time::deltaTime / Duration) {
        // The cosine eases the speed in: from 15 to 35, p = 0.5 gives about 20.9, not 25.
        const float speed = flickerSpeedStart + (flickerSpeedEnd - flickerSpeedStart) *
                                                    (1.0f - std::cos(p * std::numbers::pi_v<float> / 2.0f));
        ShowAll(std::sin(speed * bv::Time::time) > 0.0f);
        co_await bv::NextFrame{};
    }
    ShowAll(false);
    if (DestroyOnFinish) bv::Destroy(gameObject());
}

}  // namespace Brawlvane
