#include "menu/wheel/WheelPiece.h"

#include "engine/ui/Image.h"
#include "game/CacheUtils.h"

namespace Brawlvane {

void WheelPiece::PickIt() {
    if (giveItem == GIVEITEM::COINS) return;
    Chance = 0.0f;
    if (bv::Image* image = img.get()) image->color = colorD;
    // The marker is the new chance as text; any non-empty string counts as won.
    CacheUtils::SetString(Label, "0");
}

bool WheelPiece::WonBefore() const { return !Label.empty() && !CacheUtils::GetString(Label).empty(); }

}  // namespace Brawlvane
