/*
 * Builds the odds list from the wheel's present state and shows or hides the panel that holds it.
 * Toggle fills the text just before opening, so a piece won since the last opening shows its new
 * chance.
 */
#include "menu/wheel/WheelOdds.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/GlobalAudioPlayer.h"
#include "menu/wheel/PickerWheel.h"
#include "menu/wheel/WheelPrizes.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(WheelOdds);

void WheelOdds::Fields(bv::FieldVisitor& f) { f("pickerWheel", pickerWheel)("panel", panel)("list", list); }

void WheelOdds::Messages(bv::MessageTable<WheelOdds>& m) { m.on("Toggle", &WheelOdds::Toggle); }

std::string WheelOdds::Lines() const {
    const PickerWheel* wheel = pickerWheel.get();
    if (!wheel) return "";
    const std::vector<float> percents = wheel->ChancePercents();
    std::string out;
    // percents and wheelPieces are read with the same index, so ChancePercents must keep the order
    // of the pieces.
    for (std::size_t i = 0; i < percents.size(); ++i) {
        const WheelPiece& piece = wheel->wheelPieces[i];
        // A won item is recognised by its zero Chance; a COINS piece weighted 0 gets no mark.
        const bool won = piece.giveItem != GIVEITEM::COINS && piece.isPickComplete();
        out += fmt::format("{}{}  {:.1f}%{}", i ? "\n" : "", PrizeCaption(piece), percents[i],
                           won ? " (won)" : "");
    }
    return out;
}

void WheelOdds::Toggle() {
    GlobalAudioPlayer::PlaySFX("CharSelect");
    bv::SceneObject* p = panel.get();
    if (!p) return;
    const bool open = !p->activeSelf();
    if (open)
        if (bv::Text* t = list.get()) t->text = Lines();
    p->SetActive(open);
}

}  // namespace Brawlvane
