#pragma once
// A sprite drawn from a model template at load time: head and shoulders in a round frame, flat shaded.
// Works headless, so the HUD portrait is the hero's own look wherever the game runs.
//   {"asset": "ModelPortrait", "fields": {"model": "HeroModelBrakka", "size": 128, "background": [..]}}
#include "engine/math/Color.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"

namespace Brawlvane {

class ModelPortrait : public bv::Sprite {
public:
    bv::Template model;
    bv::Color background{0.2f, 0.25f, 0.35f, 1.0f};
    bv::Color frame{0.95f, 0.8f, 0.3f, 1.0f};
    /// Degrees the model is turned from facing the viewer.
    float yaw = 25.0f;
    /// Name of the part the view centres above; the whole model is framed when it is missing.
    std::string focusPart = "Head";
    /// Model units from the frame's centre to its edge.
    float halfExtent = 0.5f;

    void Fields(bv::FieldVisitor& f) override;
    bool OnLoaded(std::string& error) override;

    /// Draws the model into texture; false with the reason when there is nothing to draw.
    bool Render(std::string& error);
};

}  // namespace Brawlvane
