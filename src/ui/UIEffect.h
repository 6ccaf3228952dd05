#pragma once
// Grows (or shrinks) its object to a scale when it first appears, with an easing.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Easing.h"

namespace Brawlvane {

class UIEffect : public bv::Behaviour {
public:
    float duration = 0.3f;
    bv::Ease easyType = bv::Ease::OutBack;
    bv::Vector3 endValue{1, 1, 1};
    /// Scale the object starts from when it appears.
    bv::Vector3 startValue{0.85f, 0.85f, 1};

    void Fields(bv::FieldVisitor& f) override {
        f("duration", duration)("easyType", easyType)("endValue", endValue)("startValue", startValue);
    }
    /// Each time it is shown, so a popup opened a second time pops in again.
    void OnEnable() override;
};

}  // namespace Brawlvane
