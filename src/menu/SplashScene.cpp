/*
 * Ties the menu load to the title animation through the shared asy handle: CallLoadScene starts it
 * held back, WaitForMenu triggers "Out" when it is ready, and GoToScene releases it.
 */
#include "menu/SplashScene.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(SplashScene);

void SplashScene::Start() {
    if (!_animator) _animator = gameObject()->GetComponent<bv::Animator>();
}

void SplashScene::CallLoadScene() {
    // A repeated event finds the handle and does not start a second load.
    if (asy) return;
    asy = bv::SceneManager::LoadSceneAsync(kMenuScene);
    if (!asy) return;
    // Without this hold the menu could replace the title before "Out" has played.
    asy->allowSceneActivation = false;
    StartRoutine(WaitForMenu(), "WaitForMenu");
}

bv::Routine SplashScene::WaitForMenu() {
    while (asy && asy->progress < 0.9f && !asy->failed()) co_await bv::NextFrame{};
    if (!asy || asy->failed()) {
        bv::Log::Error("SplashScene: the menu did not load");
        co_return;
    }
    if (bv::Animator* a = _animator.get()) a->SetTrigger("Out");
}

void SplashScene::GoToScene() {
    if (asy) asy->allowSceneActivation = true;
}

}  // namespace Brawlvane
