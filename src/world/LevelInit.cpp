/*
 * Prepares a scene in Awake: loads the settings, creates each service that no active object
 * provides and whose create flag is set, then schedules the music and opens the start menu. The
 * order matters, since ShowMenuAtStart looks up the UI manager that the "UI" template may have
 * only just brought in. PlayMusic works through the audioplayer reference alone and does nothing
 * while that is empty.
 */
#include "world/LevelInit.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/AudioPlayer.h"
#include "game/GameMessages.h"
#include "game/InputManager.h"
#include "world/CameraFollow.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(LevelInit);

namespace {

template <typename T>
bool SceneHas() {
    // Inactive objects don't count, so a service that is present but switched off is treated as
    // absent. The visit runs over the whole scene; once found is set, only the component lookup is
    // skipped.
    bool found = false;
    bv::Engine::Get().ForEachLiveObject([&](bv::SceneObject* o) {
        if (!found && o->activeInHierarchy() && o->GetComponent<T>()) found = true;
    });
    return found;
}

/// Instantiates a resources template at the origin; a missing template has been logged by the loader.
bv::SceneObject* CreateService(const char* name) {
    bv::Template t = bv::Resources::LoadTemplate(name);
    if (!t) return nullptr;
    return bv::Instantiate(t, bv::Vector3::zero(), bv::Quaternion::identity());
}

}  // namespace

void LevelInit::Fields(bv::FieldVisitor& f) {
    f("NameMap", NameMap)("level", level)("lastLevel", lastLevel)("LevelMusic", LevelMusic)(
        "showMenuAtStart", showMenuAtStart)("playMusic", playMusic)("createUI", createUI)(
        "createInputManager", createInputManager)("createAudioPlayer", createAudioPlayer)(
        "createGameCamera", createGameCamera)("showProgress", showProgress)("audioplayer", audioplayer)(
        "settings", settings);
}

void LevelInit::Awake() {
    settings = bv::Resources::Load<GameSettings>("GameSettings");
    if (settings) bv::Time::timeScale = 1.0f;

    if (!SceneHas<AudioPlayer>() && createAudioPlayer) audioplayer = CreateService("AudioPlayer");
    if (!SceneHas<InputManager>() && createInputManager) CreateService("InputManager");
    if (!FindUIManager() && createUI) CreateService("UI");
    if (!SceneHas<CameraFollow>() && createGameCamera) CreateService("GameCamera");

    // The string has to be the name under which Messages registers PlayMusic.
    if (playMusic && createAudioPlayer) Invoke("PlayMusic", 1.0f);
    if (!showMenuAtStart.empty()) ShowMenuAtStart();
}

// With NameMap "Level", level 3 gives "Level3", while 0 or a negative level gives plain "Level".
std::string LevelInit::SceneName() const { return level > 0 ? NameMap + std::to_string(level) : NameMap; }

void LevelInit::PlayMusic() {
    bv::SceneObject* obj = audioplayer.get();
    if (!obj) return;
    if (auto* player = obj->GetComponent<AudioPlayer>()) player->playMusic(LevelMusic);
}

void LevelInit::ShowMenuAtStart() {
    bv::Component* ui = FindUIManager();
    if (!ui) {
        bv::Log::Warning("LevelInit: no UIManager in the scene to show \"{}\"", showMenuAtStart);
        return;
    }
    ui->gameObject()->SendMessage(GameMessage::ShowMenu, showMenuAtStart);
}

}  // namespace Brawlvane
