#include "menu/wheel/WheelPiece.h"

#include "engine/ui/Image.h"
#include "game/CacheUtils.h"

namespace Brawlvane {

void WheelPiece::PickIt() {
    if (giveItem == GIVEITEM::COINS) return;
    Chance = 0.0f;
    if (bv::Image* image = img.get()) image->color = colorD;
    // The marker is the new chance as text. A weapon piece's label is also that weapon's unlock key, and
    // the unlock the popup writes next replaces the text; an unlock already there is never overwritten.
    if (!CacheUtils::GetBool(Label)) CacheUtils::SetString(Label, "0");
}

bool WheelPiece::WonBefore() const {
    if (Label.empty()) return false;
    return !CacheUtils::GetString(Label).empty() ||
           (giveItem != GIVEITEM::COINS && CacheUtils::GetBool(Label));
}

}  // namespace Brawlvane
