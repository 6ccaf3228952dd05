/*
 * Registers the marker component, which has no behaviour of its own.
 */
#include "game/ProjectileSpawnPos.h"

#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ProjectileSpawnPos);

}  // namespace Brawlvane
