#pragma once
// Objects that blink faster and faster after a pause and are gone at the end (a title's flash).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Fields.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class FlickerEffect : public bv::Behaviour {
public:
    float pauzeBeforeStart = 1.3f;
    float flickerSpeedStart = 15.0f;
    float flickerSpeedEnd = 35.0f;
    float Duration = 2.0f;
    bool DestroyOnFinish = false;
    std::vector<bv::Ref<bv::SceneObject>> GFX;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
    bool running() const { return IsRoutineRunning("Flicker"); }

private:
    bv::Routine Flicker();
    void ShowAll(bool on);
};

}  // namespace Brawlvane
