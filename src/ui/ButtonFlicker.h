#pragma once
// Makes a button's caption blink for a moment after a press.
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Fields.h"

namespace bv {
class Text;
}

namespace Brawlvane {

class ButtonFlicker : public bv::Behaviour {
public:
    bv::Ref<bv::Text> buttonText;
    float flickerSpeed = 40.0f;
    float flickerDuration = 1.0f;

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<ButtonFlicker>& m) {
        m.on("StartButtonFlicker", &ButtonFlicker::StartButtonFlicker);
    }
    void OnDisable() override;
    /// For flickerDuration seconds the text shows only while sin(time * flickerSpeed) > 0; then it stays.
    void StartButtonFlicker();
    bool flickering() const { return IsRoutineRunning("Flicker"); }

private:
    bv::Routine Flicker();
    void ShowText(bool on);
};

}  // namespace Brawlvane
