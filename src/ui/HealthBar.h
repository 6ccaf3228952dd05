#pragma once
// A health bar of the HUD: the player's bar follows the hero, the enemy bar the enemy in the fight that was
// hit last, with its name (a boss's own name), and nothing while no enemy is engaged.
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"

namespace bv {
class Image;
class SceneObject;
class Text;
}  // namespace bv

namespace Brawlvane {

class HealthBar : public bv::Behaviour {
public:
    bv::Ref<bv::Text> nameField;
    /// A filled image; its object is the part shown and hidden.
    bv::Ref<bv::Image> HpSlider;
    bool isPlayer = false;

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<HealthBar>& m) { m.on("HideOnDestroy", &HealthBar::HideOnDestroy); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Every unit's health change arrives here; the bar keeps the ones it is for.
    void UpdateHealth(float percentage, bv::SceneObject* unit);
    /// Clears the enemy bar a while after its enemy died.
    void HideOnDestroy();

private:
    void ShowFill(bool show);

    /// The enemy the bar shows, and whether it has gone down.
    bv::Ref<bv::SceneObject> engaged_;
    bool engagedDown_ = false;
};

}  // namespace Brawlvane
