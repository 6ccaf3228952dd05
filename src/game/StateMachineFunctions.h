#pragma once
// Placed on an animation state: tells the unit that the state's animation is over.
#include "engine/animation/StateMachineBehaviour.h"

namespace Brawlvane {

class StateMachineFunctions : public bv::StateMachineBehaviour {
public:
    /// When set, leaving the state sends "Ready" to the animator's object.
    bool NotifyAnimatorOnFinish = false;

    void OnStateExit(bv::SceneObject* animatorObject) override;
    void Fields(bv::FieldVisitor& f) override;
};

}  // namespace Brawlvane
