/*
 * Blinks a go-ahead hint by running t from 1 down to 0 and reading the image's alpha from a curve
 * on the way. The activation methods only set a flag and a start time; Update does the drawing and
 * decides whether another blink follows.
 */
#include "world/HandPointer.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/GlobalAudioPlayer.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(HandPointer);

void HandPointer::Fields(bv::FieldVisitor& f) {
    f("sprite", sprite)("speed", speed)("delayBeforeStart", delayBeforeStart)("sfx", sfx)(
        "alphaCurve", alphaCurve)("HandActive", HandActive)("t", t)("startTime", startTime);
}

void HandPointer::Awake() {
    if (bv::Image* image = sprite.get()) {
        color_ = image->color;
        // The hint says where to go: "GO" and an arrow on the plate, unless the scene gave it a label.
        label_ = image->GetComponentInChildren<bv::Text>();
        if (!label_) {
            label_ =
                bv::ui::MakeLabel(image->gameObject(), "GO \u2192", 44, bv::Color(0.12f, 0.08f, 0.0f, 1.0f));
            label_->fontStyle = bv::FontStyle::Bold;
        }
    }
    Show(false);
}

void HandPointer::ActivateHandPointer() {
    HandActive = true;
    startTime = bv::Time::time + delayBeforeStart;
}

void HandPointer::DeActivateHandPointer() { HandActive = false; }

void HandPointer::Update() {
    const float now = bv::Time::time;
    // Activating again during a blink moves startTime ahead, which hides the hint and holds t
    // where it is until the delay has passed.
    if (t > 0.0f && now > startTime) {
        Show(true);
        t -= bv::Time::deltaTime * speed;
        if (bv::Image* image = sprite.get()) {
            bv::Color c = color_;
            // t counts down while the curve runs forward: t = 0.75 reads it at 0.25.
            c.a = alphaCurve.Evaluate(1.0f - t);
            image->color = c;
            if (bv::Text* text = label_.get()) text->color.a = c.a;
        }
    } else {
        Show(false);
    }
    // Checked after the countdown, so a finished blink restarts in the same Update with no hidden
    // frame between; the sound plays once per blink.
    if (HandActive && t <= 0.0f && now > startTime) {
        t = 1.0f;
        if (!sfx.empty()) GlobalAudioPlayer::PlaySFX(sfx);
    }
}

void HandPointer::Show(bool visible) {
    if (bv::Image* image = sprite.get()) image->SetEnabled(visible);
    if (bv::Text* text = label_.get()) text->SetEnabled(visible);
}

}  // namespace Brawlvane
