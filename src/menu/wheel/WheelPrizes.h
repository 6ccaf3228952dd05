#pragma once
// What an item piece pays: its weapon's place in the menu's weapon list and the name the popup shows.
#include <string>

#include "menu/wheel/WheelPiece.h"

namespace Brawlvane {

struct WheelPrize {
    GIVEITEM kind = GIVEITEM::COINS;
    /// The piece label this row is for; empty: any other label of that kind.
    const char* label = "";
    int weaponIndex = -1;
    const char* weaponName = "";
    /// Coins paid beside the weapon.
    int coins = 0;
};

/// The row for an item piece; null for a COINS piece.
const WheelPrize* PrizeFor(const WheelPiece& piece);
/// How the odds list and the popup name a piece: "+100" coins, or the weapon (and its coins).
std::string PrizeCaption(const WheelPiece& piece);
/// What the piece itself reads on the wheel, in short lines: the coins ("500"), or the weapon's name a word
/// a line with the coins it pays beside ("Blood\nSword", "Dagger\n+250").
std::string PieceCaption(const WheelPiece& piece);

}  // namespace Brawlvane
