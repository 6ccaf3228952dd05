/*
 * Shows a won piece, pays it and closes again. Show fills and pays through Pay before the scale-in
 * starts, so Collect has nothing left to grant and just plays the way out. Pay picks one of two
 * views: a single prize, or coins together with a weapon. The money and the unlock go through the
 * FadeIn menu, while the views are filled even when no menu is found.
 */
#include "menu/wheel/FeedBack.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GlobalAudioPlayer.h"
#include "menu/FadeIn.h"
#include "menu/wheel/WheelPrizes.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(FeedBack);

namespace {
constexpr float kScaleTime = 0.3f;

// Gives null for an unset view or one with too few children; SetSprite and SetText accept that
// null and do nothing.
bv::SceneObject* Child(const bv::Ref<bv::SceneObject>& view, int i) {
    bv::SceneObject* o = view.get();
    if (!o || i >= o->transform()->childCount()) return nullptr;
    return o->transform()->GetChild(i)->gameObject();
}
void SetSprite(bv::SceneObject* o, bv::Sprite* sprite) {
    if (auto* image = o ? o->GetComponent<bv::Image>() : nullptr) image->sprite = sprite;
}
void SetText(bv::SceneObject* o, const std::string& text) {
    if (auto* t = o ? o->GetComponent<bv::Text>() : nullptr) t->text = text;
}
void SetShown(const bv::Ref<bv::SceneObject>& o, bool on) {
    if (bv::SceneObject* obj = o.get()) obj->SetActive(on);
}
}  // namespace

void FeedBack::Fields(bv::FieldVisitor& f) {
    f("fadeIn", fadeIn)("frame", frame)("coinsOrWeapon", coinsOrWeapon)("coinsAndWeapon", coinsAndWeapon);
    f("daggerSprt", daggerSprt)("maceSprt", maceSprt)("bloodSwordSprt", bloodSwordSprt);
    f("dragonStaffSprt", dragonStaffSprt)("buttonCollect", buttonCollect);
}

void FeedBack::Start() {
    // Start is also called from Show, and a second listener would run Collect twice for one press.
    // With no button set, bound_ stays false and a later call tries again.
    if (bound_) return;
    if (bv::Button* b = buttonCollect.get()) {
        b->onClick.AddListener(this, [this] { Collect(); });
        bound_ = true;
    }
}

bool FeedBack::shown() const { return gameObject()->activeSelf(); }

// Weapon indices other than 1, 3, 4 and 8 have no picture here and give null.
bv::Sprite* FeedBack::WeaponSprite(int weaponIndex) const {
    const std::pair<int, bv::Sprite*> pictures[] = {
        {1, daggerSprt}, {3, maceSprt}, {4, bloodSwordSprt}, {8, dragonStaffSprt}};
    for (const auto& [index, sprite] : pictures)
        if (index == weaponIndex) return sprite;
    return nullptr;
}

void FeedBack::Show(const WheelPiece& piece) {
    // Binds the button now, in case the popup is opened before its own Start has run.
    Start();
    gameObject()->SetActive(true);
    // Paid now rather than when the popup is up: the spin has already stored the win and the time, so a
    // menu left within the scale-in must not lose the prize.
    Pay(piece);
    if (bv::SceneObject* body = frame.get()) {
        // A scale-out still under way would otherwise work against the new scale-in and close the
        // popup when it ends.
        bv::Tween::Kill(body->transform());
        body->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        bv::Tween::Scale(body->transform(), {1.0f, 1.0f, 1.0f}, kScaleTime, bv::Ease::InOutQuad)
            .OnComplete([] { GlobalAudioPlayer::PlaySFX("ButtonStart"); });
    }
}

void FeedBack::Pay(const WheelPiece& piece) {
    // The widget is a template placed in the menu, so it finds the menu it pays through.
    if (!fadeIn) fadeIn = bv::SceneObject::FindObjectOfType<FadeIn>();
    FadeIn* menu = fadeIn.get();
    if (!menu) bv::Log::Error("FeedBack: no menu to pay the prize \"{}\" through", piece.Label);
    const WheelPrize* prize = PrizeFor(piece);
    // A piece with no entry in the prize table is plain coins: it shows its own icon, and an
    // Amount of 50 reads "+50".
    if (!prize) {
        SetShown(coinsOrWeapon, true);
        SetSprite(Child(coinsOrWeapon, 0), piece.Icon);
        SetText(Child(coinsOrWeapon, 1), "+" + std::to_string(piece.Amount));
        if (menu) menu->SetOrangeCount(piece.Amount);
        return;
    }
    bv::Sprite* picture = WeaponSprite(prize->weaponIndex);
    if (prize->kind == GIVEITEM::WEAPONANDCOINS) {
        SetShown(coinsAndWeapon, true);
        SetText(Child(coinsAndWeapon, 1), "+" + std::to_string(prize->coins));
        SetSprite(Child(coinsAndWeapon, 2), picture);
        SetText(Child(coinsAndWeapon, 3), prize->weaponName);
        if (menu) menu->SetOrangeCount(prize->coins);
    } else {
        SetShown(coinsOrWeapon, true);
        SetSprite(Child(coinsOrWeapon, 0), picture);
        SetText(Child(coinsOrWeapon, 1), prize->weaponName);
    }
    // Both weapon kinds get here, with or without coins; the plain coin piece has already
    // returned.
    if (menu) menu->UnlockItemWeapon(prize->weaponIndex);
}

void FeedBack::Collect() {
    GlobalAudioPlayer::PlaySFX("CharSelect");
    // The close step can run after the scale-out, when the popup may be gone, so it holds a Ref
    // and tests it instead of using this.
    bv::Ref<FeedBack> self(this);
    const auto close = [self] {
        FeedBack* f = self.get();
        if (!f) return;
        // Pay shows one view per prize, so the active one is hidden; left on, it would appear
        // beside the next prize's view.
        if (bv::SceneObject* one = f->coinsOrWeapon.get(); one && one->activeSelf())
            one->SetActive(false);
        else
            SetShown(f->coinsAndWeapon, false);
        f->gameObject()->SetActive(false);
    };
    bv::SceneObject* body = frame.get();
    // With no frame there is no tween to wait for, so the popup closes at once.
    if (!body) {
        close();
        return;
    }
    // Collect can be pressed during the scale-in; that tween must not keep growing the frame.
    bv::Tween::Kill(body->transform());
    bv::Tween::Scale(body->transform(), {0.0f, 0.0f, 0.0f}, kScaleTime, bv::Ease::InOutQuad)
        .OnComplete(close);
}

}  // namespace Brawlvane
