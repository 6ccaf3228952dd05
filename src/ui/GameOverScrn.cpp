/*
 * Saves progress when a won level's screen opens and turns button presses into scene changes. A
 * button method settles its target scene and hands ActionInter a callback, which calls OpenScene.
 * That starts the fade and schedules GotoScene by name, with sceneName and restartInProgress
 * carrying the request between the two.
 */
#include "ui/GameOverScrn.h"

#include "ads/BaseMobileAdsSDKManager.h"
#include "ads/KitText.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/LevelProgress.h"
#include "ui/UIFader.h"
#include "ui/UISceneLoader.h"
#include "world/LevelInit.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(GameOverScrn);

namespace {

constexpr float kFadeDuration = 0.5f;
constexpr float kFadeDelay = 0.5f;
// Equals kFadeDelay plus kFadeDuration (0.5 + 0.5), so the scene changes as the fade ends; change
// the three together.
constexpr float kSceneChangeDelay = 1.0f;

bv::SceneObject* RootOf(bv::SceneObject* obj) {
    bv::Transform* t = obj->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

}  // namespace

void GameOverScrn::Fields(bv::FieldVisitor& f) {
    f("isGameOver", isGameOver)("fader", fader)("restartInProgress", restartInProgress)(
        "sceneName", sceneName)("lvlinit", lvlinit);
}

// Finds the level by object name on first use and keeps it in lvlinit. The result is null, after
// an error in the log, when there is none, so callers must test it.
LevelInit* GameOverScrn::Level() {
    if (!lvlinit)
        if (bv::SceneObject* obj = bv::SceneObject::Find("LevelInit"))
            lvlinit = obj->GetComponent<LevelInit>();
    if (!lvlinit) bv::Log::Error("GameOverScrn: the scene has no \"LevelInit\"; the level is unknown");
    return lvlinit.get();
}

void GameOverScrn::OnEnable() {
    if (isGameOver) return;
    // Forgets the level found earlier, so progress is saved for the one in the scene now.
    lvlinit.Reset();
    if (LevelInit* level = Level()) SaveLevelProgress(level->NameMap, level->level, level->lastLevel);
}

void GameOverScrn::SelelectCharacterMenu() {
    // The callback may outlive this component, so it holds a Ref and tests it instead of capturing
    // this.
    bv::Ref<GameOverScrn> self(this);
    Ads::BaseMobileAdsSDKManager::Instance()->ActionInter(kMenuScene, [self](bool success) {
        bv::Log::Debug("======== Inter Ads Close callback SelectCharachter {}=============",
                       Ads::KitText::BoolText(success));
        // The scene opens whatever success says; the flag only goes to the log.
        if (GameOverScrn* s = self.get()) s->OpenScene(kMenuScene);
    });
}

void GameOverScrn::RestartLevel() {
    LevelInit* level = Level();
    if (!level) return;
    const std::string scene = level->SceneName();
    bv::Ref<GameOverScrn> self(this);
    Ads::BaseMobileAdsSDKManager::Instance()->ActionInter("restart", [self, scene](bool success) {
        bv::Log::Debug("========restart Inter Ads Close callback  {}=============",
                       Ads::KitText::BoolText(success));
        if (GameOverScrn* s = self.get()) s->OpenScene(scene);
    });
}

void GameOverScrn::NextLevel() {
    LevelInit* level = Level();
    if (!level) return;
    const bool last = level->lastLevel;
    const int number = level->level;
    // For level 3 this is NameMap followed by "4"; on the last level the callback ignores it and
    // opens the menu.
    const std::string next = level->NameMap + std::to_string(number + 1);
    bv::Ref<GameOverScrn> self(this);
    Ads::BaseMobileAdsSDKManager::Instance()->ActionInter("next", [self, last, number, next](bool success) {
        GameOverScrn* s = self.get();
        if (last) {
            if (s) s->OpenScene(kMenuScene);
            bv::Log::Debug("{}", number);
            return;
        }
        bv::Log::Debug("======== next Inter Ads Close callback  {}=============",
                       Ads::KitText::BoolText(success));
        if (s) s->OpenScene(next);
    });
}

void GameOverScrn::OpenScene(const std::string& name) {
    sceneName = name;
    // The name is stored before this test, so a later request redirects the pending change without
    // a second fade or Invoke.
    if (restartInProgress) return;
    restartInProgress = true;
    if (UIFader* f = fader.get()) f->Fade(UIFader::FadeOut, kFadeDuration, kFadeDelay);
    Invoke("GotoScene", kSceneChangeDelay);
}

void GameOverScrn::GotoScene() {
    restartInProgress = false;
    UISceneLoader::Begin(RootOf(gameObject()), sceneName);
}

}  // namespace Brawlvane
