/*
 * Copies the x of two wall transforms into minPoint and maxPoint; if either wall is missing, both
 * keep their scene values.
 */
#include "world/Bound.h"

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(Bound);

void Bound::Start() {
    bv::Transform* start = WallStart.get();
    bv::Transform* end = WallEnd.get();
    if (!start || !end) {
        bv::Log::Error("Cam is not set limit");
        return;
    }
    minPoint = start->position().x;
    maxPoint = end->position().x;
}

}  // namespace Brawlvane
