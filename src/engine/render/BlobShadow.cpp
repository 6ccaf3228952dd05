/*
 * Registers BlobShadow as a component; its data lives in the header.
 */
#include "engine/render/BlobShadow.h"

#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(BlobShadow);

}  // namespace bv
