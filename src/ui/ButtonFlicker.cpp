/*
 * Blinks a caption from a named routine, and both ways out, running to the end or being disabled,
 * leave the text shown.
 */
#include "ui/ButtonFlicker.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ButtonFlicker);

void ButtonFlicker::Fields(bv::FieldVisitor& f) {
    f("buttonText", buttonText)("flickerSpeed", flickerSpeed)("flickerDuration", flickerDuration);
}

void ButtonFlicker::ShowText(bool on) {
    if (bv::Text* t = buttonText.get()) t->SetEnabled(on);
}

void ButtonFlicker::OnDisable() {
    StopRoutine("Flicker");
    ShowText(true);
}

void ButtonFlicker::StartButtonFlicker() {
    // A second press starts the full duration again instead of leaving two routines switching the
    // same text.
    StopRoutine("Flicker");
    StartRoutine(Flicker(), "Flicker");
}

bv::Routine ButtonFlicker::Flicker() {
    // Counted on frame time, so a paused game still sees the press answered.
    for (float t = 0.0f; t < flickerDuration; t += bv::Time::deltaTime) {
        // At speed 40 the sine repeats every 0.157 seconds, about six blinks a second.
        ShowText(std::sin(bv::Time::time * flickerSpeed) > 0.0f);
        co_await bv::NextFrame{};
    }
    ShowText(true);
}

}  // namespace Brawlvane
