#pragma once
// An image whose colour cycles through a gradient (glows, pulsing highlights).
#include "engine/ui/Image.h"
#include "ui/GradientTint.h"

namespace Brawlvane {

class ImageEffectt : public GradientTint<bv::Image> {
public:
    void Fields(bv::FieldVisitor& f) override { TintFields(f, "image"); }
};

}  // namespace Brawlvane
