#include "ui/UISceneLoader.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"
#include "ui/UIFader.h"
#include "ui/UIManager.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UISceneLoader);

void UISceneLoader::Fields(bv::FieldVisitor& f) { f("sceneName", sceneName); }

UISceneLoader* UISceneLoader::Begin(bv::SceneObject* uiRoot, const std::string& scene) {
    if (!uiRoot) return nullptr;
    auto* loader = uiRoot->AddComponent<UISceneLoader>();
    loader->sceneName = scene;
    loader->StartRoutine(loader->Load(), "Load");
    return loader;
}

bv::Routine UISceneLoader::Load() {
    operation = bv::SceneManager::LoadSceneAsync(sceneName);
    std::shared_ptr<bv::AsyncOperation> op = operation;
    op->allowSceneActivation = false;
    while (!op->failed() && op->progress < 0.9f) co_await bv::NextFrame{};
    if (!op->failed()) {
        // The next level's start-up makes its own UI only when it finds no UI manager; this one is on
        // its way out, so it stops answering before the new scene wakes up.
        for (UIManager* manager : gameObject()->GetComponents<UIManager>()) bv::Destroy(manager);
        op->allowSceneActivation = true;
        while (!op->isDone()) co_await bv::NextFrame{};
    }
    if (op->failed()) {
        // The scene stays as it is: lift the veil so the player is not left in front of a black screen.
        bv::Log::Error("UI: the scene \"{}\" did not load; staying in this one", sceneName);
        if (auto* fader = gameObject()->GetComponentInChildren<UIFader>(true))
            fader->Fade(UIFader::FadeIn, 0.5f, 0.0f);
        bv::Destroy(this);
        co_return;
    }
    bv::Destroy(gameObject());
}

}  // namespace Brawlvane
