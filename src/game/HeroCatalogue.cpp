/*
 * Registers the hero catalogue as an asset type with the engine.
 */
#include "game/HeroCatalogue.h"

#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_ASSET(HeroCatalogue);

}  // namespace Brawlvane
