#pragma once
// A glow that pulses over a HUD image again and again: each pulse runs its alpha along a curve.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace bv {
class Image;
}

namespace Brawlvane {

class PowerUiEffect : public bv::Behaviour {
public:
    bv::Ref<bv::Image> sprite;
    float speed = 0.8f;
    float delayBeforeStart = 1.0f;
    /// Alpha over one pulse, from 0 (start) to 1 (end).
    bv::AnimationCurve alphaCurve;
    bool HandActive = false;
    /// What is left of the current pulse, 1 down to 0.
    float t = 0.0f;
    float startTime = 0.0f;
    bv::Color _currentColor;

    void Fields(bv::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
};

}  // namespace Brawlvane
