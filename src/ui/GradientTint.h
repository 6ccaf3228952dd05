#pragma once
// Colours one graphic with a gradient that runs back and forth on the game clock; ImageEffectt does it
// for an image, TextEffect for a text label.
#include "engine/base/Time.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Gradient.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

template <typename G>
class GradientTint : public bv::Behaviour {
public:
    bv::Ref<G> target;
    bv::Gradient ColorTransition;
    float speed = 3.5f;

    void Start() override {
        if (!target) target = gameObject()->template GetComponent<G>();
    }
    void Update() override {
        G* g = target.get();
        if (!g || !g->gameObject()->activeInHierarchy() || !HasGradient()) return;
        g->color = ColorTransition.Evaluate(bv::Mathf::PingPong(bv::Time::time * speed, 1.0f));
    }
    bool HasGradient() const {
        return !ColorTransition.colorKeys().empty() || !ColorTransition.alphaKeys().empty();
    }

protected:
    void TintFields(bv::FieldVisitor& f, const char* targetName) {
        f(targetName, target)("ColorTransition", ColorTransition)("speed", speed);
    }
};

}  // namespace Brawlvane
