#pragma once
// One piece of the prize wheel, edited in scene data: what it pays, its picture, its weight in the pick.
// Item pieces can be won once; the win is kept in the store under the piece's label.
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Sprite.h"

namespace bv {
class Image;
}

namespace Brawlvane {

enum class GIVEITEM { COINS = 0, WEAPON = 1, WEAPONANDCOINS = 2 };

struct WheelPiece {
    /// Piece name, its save key, and for item prizes which item it gives.
    std::string Label;
    GIVEITEM giveItem = GIVEITEM::COINS;
    bv::Sprite* Icon = nullptr;
    /// Coins of a COINS piece; shown on the wheel for every piece.
    int Amount = 0;
    /// Relative weight in the pick; 0 is never picked.
    float Chance = 100.0f;

    // Set when the wheel draws the piece and weighs the pieces.
    bv::Ref<bv::Image> img;
    bv::Color colorD = bv::Color::black();
    int Index = 0;
    double _weight = 0.0;

    bool isPickComplete() const { return Chance <= 0.0f; }
    /// Marks an item prize as won: never picked again, greyed, remembered in the store.
    void PickIt();
    /// Won earlier (a non-empty marker under the label).
    bool WonBefore() const;

    void Fields(bv::FieldVisitor& f) {
        f("Label", Label)("GIVEITEM", giveItem)("Icon", Icon)("Amount", Amount)("Chance", Chance);
    }
};

}  // namespace Brawlvane

template <>
struct bv::EnumNames<Brawlvane::GIVEITEM> {
    using E = Brawlvane::GIVEITEM;
    static constexpr std::pair<E, const char*> values[] = {
        {E::COINS, "COINS"}, {E::WEAPON, "WEAPON"}, {E::WEAPONANDCOINS, "WEAPONANDCOINS"}};
};
