/*
 * Turns a wheel piece into its prize row and into the captions shown to the player. Both captions
 * go through PrizeFor and treat a null row as a plain coins piece.
 */
#include "menu/wheel/WheelPrizes.h"

#include <cctype>
#include <string_view>

namespace Brawlvane {

namespace {
// Weapon indexes follow the menu's weapon list (WeaponCatalogue).
constexpr WheelPrize kPrizes[] = {
    {GIVEITEM::WEAPONANDCOINS, "gift1", 1, "Dagger", 250},
    {GIVEITEM::WEAPONANDCOINS, "", 3, "Mace", 250},
    {GIVEITEM::WEAPON, "BloodSword", 4, "BloodSword", 0},
    {GIVEITEM::WEAPON, "", 8, "DragonStaff", 0},
};
}  // namespace

const WheelPrize* PrizeFor(const WheelPiece& piece) {
    const WheelPrize* fallback = nullptr;
    for (const WheelPrize& p : kPrizes) {
        if (p.kind != piece.giveItem) continue;
        if (std::string_view(p.label) == piece.Label) return &p;
        // An empty label matches any piece of its kind but is only remembered, so an exact match
        // later in the table still wins: a WEAPON piece labelled "BloodSword" gets index 4, any
        // other WEAPON label index 8.
        if (!*p.label) fallback = &p;
    }
    return fallback;
}

std::string PrizeCaption(const WheelPiece& piece) {
    const WheelPrize* prize = PrizeFor(piece);
    if (!prize) return "+" + std::to_string(piece.Amount) + " coins";
    std::string caption = prize->weaponName;
    if (prize->coins > 0) caption += " +" + std::to_string(prize->coins) + " coins";
    return caption;
}

std::string PieceCaption(const WheelPiece& piece) {
    const WheelPrize* prize = PrizeFor(piece);
    if (!prize) return std::to_string(piece.Amount);
    // A name in one word of capitalised parts ("DragonStaff") breaks before each inner capital.
    std::string caption;
    for (const char* c = prize->weaponName; *c; ++c) {
        // The first letter is skipped so that the caption never starts with an empty line.
        if (c != prize->weaponName && std::isupper(static_cast<unsigned char>(*c))) caption += '\n';
        caption += *c;
    }
    if (piece.Amount > 0) caption += "\n+" + std::to_string(piece.Amount);
    return caption;
}

}  // namespace Brawlvane
