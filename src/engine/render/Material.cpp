/*
 * Registers Material as an asset type; its fields are in the header.
 */
#include "engine/render/Material.h"

#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_ASSET(Material);

}  // namespace bv
