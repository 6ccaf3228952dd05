#pragma once
// The hero's picture on the HUD, as chosen in the menu; a level started without the menu shows the
// default hero's.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bv {
class Image;
class Sprite;
}  // namespace bv

namespace Brawlvane {

class HUDPlayerPortrait : public bv::Behaviour {
public:
    bv::Ref<bv::Image> playerPortrait;
    bv::Sprite* defaultPortrait = nullptr;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
};

}  // namespace Brawlvane
