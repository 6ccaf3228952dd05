/*
 * Start sets the portrait once, preferring the menu's choice, so a later change of
 * PlayerHUDPortrait does not reach the image from here.
 */
#include "ui/HUDPlayerPortrait.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/GlobalPlayerData.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(HUDPlayerPortrait);

void HUDPlayerPortrait::Fields(bv::FieldVisitor& f) {
    f("playerPortrait", playerPortrait)("defaultPortrait", defaultPortrait);
}

void HUDPlayerPortrait::Start() {
    bv::Image* image = playerPortrait.get();
    bv::Sprite* face =
        GlobalPlayerData::PlayerHUDPortrait ? GlobalPlayerData::PlayerHUDPortrait : defaultPortrait;
    // With neither picture available, the image keeps its placeholder sprite and its tint.
    if (!image || !face) return;
    image->sprite = face;
    image->color = bv::Color::white();  // the picture as drawn, not tinted like the placeholder disc
}

}  // namespace Brawlvane
