#pragma once
// The game's title as drawn on the splash and in the menu: one design size, shrunk uniformly to fit the
// space its holder gives it at each window shape (the upright phone's narrow width, the menu's corner).
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class LogoFit : public bv::Behaviour {
public:
    /// The largest scale the logo takes, however much room the holder has.
    float maxScale = 1.0f;

    void Fields(bv::FieldVisitor& f) override { f("maxScale", maxScale); }
    void Start() override { Fit(); }
    void Update() override { Fit(); }

    /// Scales the object so its own size (in UI units) lies within its parent's rectangle.
    void Fit();
};

}  // namespace Brawlvane
