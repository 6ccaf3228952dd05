#pragma once
#include "engine/scene/ProjectSettings.h"

namespace Brawlvane {

/// The layers the hero may stand on: the given ones and the containers. Crates and chests are solid to the
/// hero, so a landing on one has to count, or the jump or knock-down that brought the hero there never ends.
inline bv::LayerMask HeroGround(bv::LayerMask solid) {
    return bv::LayerMask(solid.value | bv::LayerMask::GetMask("DestroyableObject").value);
}

}  // namespace Brawlvane
