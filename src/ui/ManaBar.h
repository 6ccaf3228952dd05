#pragma once
// The hero's mana bar on the HUD, with the power button that appears when the bar is full.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bv {
class Image;
class SceneObject;
}  // namespace bv

namespace Brawlvane {

class ManaBar : public bv::Behaviour {
public:
    bv::Ref<bv::Image> MpSlider;
    bv::Ref<bv::SceneObject> ButtonPower;

    void Fields(bv::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateMana(float percentage, bool fullpower, bv::SceneObject* unit);
};

}  // namespace Brawlvane
