/*
 * Registers the empty component so scene data can name it.
 */
#include "world/RandomLoot.h"

#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(RandomLoot);

}  // namespace Brawlvane
