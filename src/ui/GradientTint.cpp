/*
 * Registers the two gradient components, whose own code sits in headers.
 */
#include "engine/scene/ComponentRegistry.h"
#include "ui/ImageEffectt.h"
#include "ui/TextEffect.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ImageEffectt);
BV_REGISTER_COMPONENT(TextEffect);

}  // namespace Brawlvane
