/*
 * Registers UnitState as a component; its behaviour is all in the header.
 */
#include "game/UnitState.h"

#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UnitState);

}  // namespace Brawlvane
