/*
 * Keeps one choice among the hero portraits and passes it on to the level. Start fixes the lock
 * state and the idle look, the pointer events repaint the border, and Choose moves the selection
 * here. The chosen hero then travels through the static fields of GlobalPlayerData and through the
 * store.
 */
#include "menu/UICharSelectionPortrait.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/CacheUtils.h"
#include "game/GlobalAudioPlayer.h"
#include "game/GlobalPlayerData.h"
#include "menu/CharSelection.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UICharSelectionPortrait);

void UICharSelectionPortrait::Fields(bv::FieldVisitor& f) {
    f("PlayerPrefab", PlayerPrefab)("Border", Border)("BorderColorDefault", BorderColorDefault);
    f("BorderColorOver", BorderColorOver)("BorderColorHighlight", BorderColorHighlight);
    f("PlaySFXOnClick", PlaySFXOnClick)("Selected", Selected)("HUDPortrait", HUDPortrait)("hero", hero);
}

void UICharSelectionPortrait::Start() {
    // A hero without a name counts as unlocked. The result is kept in locked_, which Choose tests
    // without asking the record again.
    locked_ = !hero._name.empty() && !hero.RefreshUnlock();
    Paint(BorderColorDefault);
    if (locked_)
        if (bv::Image* img = gameObject()->GetComponent<bv::Image>()) img->color = {0.35f, 0.35f, 0.4f, 1.0f};
}

void UICharSelectionPortrait::Paint(const bv::Color& c) {
    if (bv::Image* b = Border.get()) b->color = c;
}

void UICharSelectionPortrait::OnPointerEnter(bv::PointerEventData&) {
    // The selected portrait keeps its highlight while the pointer passes over it.
    if (!Selected) Paint(BorderColorOver);
}

void UICharSelectionPortrait::OnPointerExit(bv::PointerEventData&) {
    if (!Selected) Paint(BorderColorDefault);
}

void UICharSelectionPortrait::OnPointerClick(bv::PointerEventData&) { Choose(); }

bool UICharSelectionPortrait::Choose() {
    if (locked_) return false;
    // The search can return this portrait as well, so its own mark and highlight must come after
    // the loop.
    for (UICharSelectionPortrait* p : bv::SceneObject::FindObjectsOfType<UICharSelectionPortrait>()) {
        p->Paint(p->BorderColorDefault);
        p->Selected = false;
    }
    Selected = true;
    Paint(BorderColorHighlight);
    GlobalAudioPlayer::PlaySFX(PlaySFXOnClick);
    if (!hero._name.empty()) {
        // The saved stats are loaded before the hero is handed over.
        hero.LoadSavedStats();
        hero.HandToLevel();
        // The menu shows (and hands over) this hero when it opens again.
        if (hero._id >= 0) CacheUtils::SetInt(CacheUtils::KeyModelCharIndex, hero._id);
    }
    GlobalPlayerData::Player1Prefab = PlayerPrefab;
    GlobalPlayerData::PlayerHUDPortrait = HUDPortrait;
    if (CharSelection* screen = bv::SceneObject::FindObjectOfType<CharSelection>()) screen->ShowContinue();
    return true;
}

}  // namespace Brawlvane
