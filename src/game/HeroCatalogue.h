#pragma once
// The heroes the game offers, in the menu's order (the saved hero index counts in it), each with its
// price, its stats and the template the levels spawn. Written with the menu by tools/make_menu_scene.py.
#include <vector>

#include "engine/scene/Asset.h"
#include "game/CharacterStats.h"

namespace Brawlvane {

class HeroCatalogue : public bv::Asset {
public:
    std::vector<PlayerName> heroes;

    void Fields(bv::FieldVisitor& f) override { f("heroes", heroes); }
};

}  // namespace Brawlvane
