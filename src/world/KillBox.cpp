/*
 * Destroys the object of any collider that enters the trigger and, for a player or enemy when the
 * matching flag is set, reloads the active scene after a fade.
 */
#include "world/KillBox.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/GameMessages.h"
#include "world/LevelInit.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(KillBox);

namespace {
constexpr float kRestartFade = 0.7f;
}

void KillBox::OnTriggerEnter(bv::Collider* other) {
    bv::SceneObject* obj = other->gameObject();
    const bool restart = (RestartOnPlayerKill && obj->CompareTag("Player")) ||
                         (RestartOnEnemyKill && obj->CompareTag("Enemy"));
    // One reload is enough when several bodies fall in during the fade.
    if (restart && !restarting_) {
        restarting_ = true;
        StartRoutine(RestartLevel(), "RestartLevel");
    }
    // The routine was started on the KillBox, so destroying the fallen object does not cut the
    // restart short.
    bv::Destroy(obj);
}

bv::Routine KillBox::RestartLevel() {
    if (bv::Component* ui = FindUIManager()) {
        // The UI's fader answers "FadeOut" with the fade's duration.
        for (bv::Component* c : ui->GetComponentsInChildren<bv::Component>(true))
            if (c->typeName() == "UIFader") c->gameObject()->SendMessage(GameMessage::FadeOut, kRestartFade);
        // Without a UI there is no fade to wait for, and the scene load is requested straight
        // away.
        co_await bv::Seconds{kRestartFade};
    }
    bv::SceneManager::LoadScene(bv::SceneManager::GetActiveSceneName());
}

}  // namespace Brawlvane
