#pragma once
// Level markers: the x positions of an area's start and end walls, read once on the first frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class Bound : public bv::Behaviour {
public:
    float minPoint = 0.0f;
    float maxPoint = 0.0f;
    bv::Ref<bv::Transform> WallStart;
    bv::Ref<bv::Transform> WallEnd;

    void Fields(bv::FieldVisitor& f) override {
        f("minPoint", minPoint)("maxPoint", maxPoint)("WallStart", WallStart)("WallEnd", WallEnd);
    }
    void Start() override;
};

}  // namespace Brawlvane
