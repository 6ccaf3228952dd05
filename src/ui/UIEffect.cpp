#include "ui/UIEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tween.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UIEffect);

void UIEffect::OnEnable() {
    bv::Transform* t = transform();
    bv::Tween::Kill(t);
    t->SetLocalScale(startValue);
    // Unscaled: popups open over a paused game too.
    bv::Tween::Scale(t, endValue, duration, easyType).SetUnscaled();
}

}  // namespace Brawlvane
