/*
 * Turns the coin by frame time, so its speed is independent of frame rate: 0.02 s gives 1.8
 * degrees.
 */
#include "game/CoinsRotate.h"

#include "engine/base/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(CoinsRotate);

void CoinsRotate::Update() { transform()->Rotate({0, kDegreesPerSecond * bv::Time::deltaTime, 0}); }

}  // namespace Brawlvane
