#pragma once
// The hero's picture on the HUD, as chosen in the menu.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bv {
class Image;
}

namespace Brawlvane {

class HUDPlayerPortrait : public bv::Behaviour {
public:
    bv::Ref<bv::Image> playerPortrait;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
};

}  // namespace Brawlvane
