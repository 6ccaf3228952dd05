#pragma once
// A marker scene data may carry on loot objects; it does nothing.
#include "engine/core/Component.h"

namespace Brawlvane {

class RandomLoot : public bv::Behaviour {};

}  // namespace Brawlvane
