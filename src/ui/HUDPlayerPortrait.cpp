#include "ui/HUDPlayerPortrait.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "game/GlobalPlayerData.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(HUDPlayerPortrait);

void HUDPlayerPortrait::Fields(bv::FieldVisitor& f) { f("playerPortrait", playerPortrait); }

void HUDPlayerPortrait::Start() {
    bv::Image* image = playerPortrait.get();
    if (image && GlobalPlayerData::PlayerHUDPortrait) image->sprite = GlobalPlayerData::PlayerHUDPortrait;
}

}  // namespace Brawlvane
