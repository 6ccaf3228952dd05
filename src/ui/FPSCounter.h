#pragma once
// "FPS:" and the measured frame rate, refreshed a few times a second; only when the game settings ask
// for it, otherwise the counter removes itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Brawlvane {

class FPSCounter : public bv::Behaviour {
public:
    float frequency = 0.5f;
    bv::Ref<bv::Text> text;
    int FramesPerSec = 0;

    void Fields(bv::FieldVisitor& f) override {
        f("frequency", frequency)("text", text)("FramesPerSec", FramesPerSec);
    }
    void Start() override;
    void Update() override;

private:
    int frames_ = 0;
    float sampleStart_ = 0.0f;
};

}  // namespace Brawlvane
