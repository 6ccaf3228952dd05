#pragma once
// A text label whose colour cycles through a gradient.
#include "engine/ui/Text.h"
#include "ui/GradientTint.h"

namespace Brawlvane {

class TextEffect : public GradientTint<bv::Text> {
public:
    void Fields(bv::FieldVisitor& f) override { TintFields(f, "text"); }
};

}  // namespace Brawlvane
