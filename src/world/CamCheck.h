#pragma once
// Switches its object on while a zone marker is inside it and off when the marker leaves.
#include "engine/core/Component.h"

namespace Brawlvane {

class CamCheck : public bv::Behaviour {
public:
    void OnTriggerEnter(bv::Collider* other) override;
    void OnTriggerStay(bv::Collider* other) override;
    void OnTriggerExit(bv::Collider* other) override;
};

}  // namespace Brawlvane
