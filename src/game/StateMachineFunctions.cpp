/*
 * Sends the Ready message to the animator's object when the state is left, if
 * NotifyAnimatorOnFinish is set; UnitAnimator handles that message in its own Ready.
 */
#include "game/StateMachineFunctions.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "game/GameMessages.h"

namespace Brawlvane {

BV_REGISTER_STATE_BEHAVIOUR(StateMachineFunctions);

void StateMachineFunctions::OnStateExit(bv::SceneObject* animatorObject) {
    if (NotifyAnimatorOnFinish && animatorObject) animatorObject->SendMessage(GameMessage::Ready);
}

void StateMachineFunctions::Fields(bv::FieldVisitor& f) {
    f("NotifyAnimatorOnFinish", NotifyAnimatorOnFinish);
}

}  // namespace Brawlvane
