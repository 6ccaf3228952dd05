#pragma once
// Creates the hero picked in the menu at this point when the level starts.
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

namespace Brawlvane {

class PlayerSpawnPoint : public bv::Behaviour {
public:
    /// Used when the menu handed over no hero (a level started on its own).
    bv::Template defaultPlayerPrefab;

    void Fields(bv::FieldVisitor& f) override { f("defaultPlayerPrefab", defaultPlayerPrefab); }
    void Awake() override;

    /// A copy of the template at the spawn point's position; null when the template is empty.
    bv::SceneObject* loadPlayer(const bv::Template& playerPrefab);
};

}  // namespace Brawlvane
