#pragma once
// Marks where a unit's thrown things start.
#include "engine/core/Component.h"

namespace Brawlvane {

class ProjectileSpawnPos : public bv::Behaviour {};

}  // namespace Brawlvane
