/*
 * Offers two debug actions that change the store first and then load the menu scene, on an object
 * that switches itself off in Awake unless the settings allow it.
 */
#include "menu/Test.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/CacheUtils.h"
#include "game/GameSettings.h"
#include "menu/FadeIn.h"
#include "menu/MenuRules.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(Test);

namespace {
constexpr const char* kMenuScene = "SelectCharachter";
}

void Test::Fields(bv::FieldVisitor& f) { f("fade", fade); }

void Test::Messages(bv::MessageTable<Test>& m) {
    m.on("DeleteteButton", &Test::DeleteteButton).on("UnlockAllLevel", &Test::UnlockAllLevelArg);
}

void Test::Awake() {
    if (!GameSettings::Get().showDebugActions) gameObject()->SetActive(false);
}

void Test::DeleteteButton() {
    CacheUtils::DeleteAllKey();
    bv::SceneManager::LoadScene(kMenuScene);
    bv::Log::Info("RESET DATA");  // a debug action, not a fault
}

// Writes a single number under KeyLevel, with no range check and no loop over levels.
void Test::UnlockAllLevel(int level) {
    CacheUtils::SetInt(CacheUtils::KeyLevel, level);
    bv::SceneManager::LoadScene(kMenuScene);
    bv::Log::Info("Test: UNLOCK ALL LEVEL ");  // a debug action, not a fault
}

// The message brings its argument as text; text that WholeNumber turns down leaves store and scene
// as they are.
void Test::UnlockAllLevelArg(const std::string& level) {
    if (auto n = WholeNumber(level)) UnlockAllLevel(*n);
}

}  // namespace Brawlvane
