#pragma once
// The gift popup: scales in with the prize of a spin, pays it through the menu, and scales out on Collect.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menu/wheel/WheelPiece.h"

namespace bv {
class Button;
class SceneObject;
class Sprite;
}  // namespace bv

namespace Brawlvane {

class FadeIn;

class FeedBack : public bv::Behaviour {
public:
    bv::Ref<FadeIn> fadeIn;
    /// The popup body that scales in and out.
    bv::Ref<bv::SceneObject> frame;
    /// One prize: child 0 the picture, child 1 the caption.
    bv::Ref<bv::SceneObject> coinsOrWeapon;
    /// Coins and a weapon: child 1 the coins, child 2 the weapon picture, child 3 its name.
    bv::Ref<bv::SceneObject> coinsAndWeapon;
    bv::Sprite* daggerSprt = nullptr;
    bv::Sprite* maceSprt = nullptr;
    bv::Sprite* bloodSwordSprt = nullptr;
    bv::Sprite* dragonStaffSprt = nullptr;
    bv::Ref<bv::Button> buttonCollect;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;

    /// Opens the popup on the piece and pays it.
    void Show(const WheelPiece& piece);
    void Collect();
    /// Open, or on its way in or out.
    bool shown() const;

private:
    void Pay(const WheelPiece& piece);
    bv::Sprite* WeaponSprite(int weaponIndex) const;
    bool bound_ = false;
};

}  // namespace Brawlvane
