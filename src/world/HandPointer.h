#pragma once
// The go-ahead hint between waves: a hand that blinks on screen, after a short delay, until the hero
// walks into the next arena.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace bv {
class Image;
class Text;
}  // namespace bv

namespace Brawlvane {

class HandPointer : public bv::Behaviour {
public:
    bv::Ref<bv::Image> sprite;
    /// Blinks per second.
    float speed = 0.8f;
    float delayBeforeStart = 1.0f;
    std::string sfx;
    /// Alpha over one blink, on [0, 1].
    bv::AnimationCurve alphaCurve;
    bool HandActive = false;
    /// Phase of the running blink: 1 at its start, 0 when it is over.
    float t = 0.0f;
    float startTime = 0.0f;

    static void Messages(bv::MessageTable<HandPointer>& m) {
        m.on("ActivateHandPointer", &HandPointer::ActivateHandPointer)
            .on("DeActivateHandPointer", &HandPointer::DeActivateHandPointer);
    }
    void Fields(bv::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

    void ActivateHandPointer();
    /// A blink in progress still finishes.
    void DeActivateHandPointer();

private:
    void Show(bool visible);
    bv::Color color_ = bv::Color::white();
    bv::Ref<bv::Text> label_;
};

}  // namespace Brawlvane
