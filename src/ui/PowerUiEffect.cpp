/*
 * Awake hides the image and notes its colour and start time; Update then counts t down and
 * rewrites only the alpha of that colour.
 */
#include "ui/PowerUiEffect.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(PowerUiEffect);

void PowerUiEffect::Fields(bv::FieldVisitor& f) {
    f("sprite", sprite)("speed", speed)("delayBeforeStart", delayBeforeStart)("alphaCurve", alphaCurve);
    f("HandActive", HandActive)("t", t)("startTime", startTime)("_currentColor", _currentColor);
}

void PowerUiEffect::Awake() {
    HandActive = true;
    startTime = bv::Time::time + delayBeforeStart;
    if (bv::Image* image = sprite.get()) {
        image->SetEnabled(false);
        _currentColor = image->color;
    }
}

void PowerUiEffect::Update() {
    bv::Image* image = sprite.get();
    if (!image) return;
    const float now = bv::Time::time;
    if (t > 0.0f && now > startTime) {
        image->SetEnabled(true);
        t -= bv::Time::deltaTime * speed;
        bv::Color c = _currentColor;
        // As t falls the curve is read forwards: t = 0.25 reads it at 0.75. At speed 0.8 a pulse
        // lasts 1.25 seconds.
        c.a = alphaCurve.Evaluate(1.0f - t);
        image->color = c;
    } else {
        image->SetEnabled(false);
    }
    // Rearming in the frame a pulse ends lets the next Update draw again, with no hidden frame
    // between pulses.
    if (HandActive && t <= 0.0f && now > startTime) t = 1.0f;
}

}  // namespace Brawlvane
