#pragma once
// A level's start-up: makes sure the shared services exist, starts the music and carries the level's
// number, whether it is the last one and the scene name prefix the results screens use.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "game/GameSettings.h"
#include "game/SceneServices.h"

namespace Brawlvane {

class LevelInit : public bv::Behaviour {
public:
    /// Scene of level n is NameMap + n; also the save key of the highest unlocked level.
    std::string NameMap = "Level";
    int level = 0;
    bool lastLevel = false;
    std::string LevelMusic = "Music";
    std::string showMenuAtStart = "";
    bool playMusic = true;
    bool createUI = false;
    bool createInputManager = false;
    bool createAudioPlayer = false;
    bool createGameCamera = false;
    /// The HUD's level-progress banner; off where there are no waves to count (the training ground).
    bool showProgress = true;
    /// The audio player made here; empty when the scene brought its own.
    bv::Ref<bv::SceneObject> audioplayer;
    GameSettings* settings = nullptr;

    static void Messages(bv::MessageTable<LevelInit>& m) {
        m.on("PlayMusic", &LevelInit::PlayMusic).on("ShowMenuAtStart", &LevelInit::ShowMenuAtStart);
    }

    void Fields(bv::FieldVisitor& f) override;
    void Awake() override;

    /// The scene that plays this level again: NameMap + level, or NameMap alone for a scene of its own
    /// (level 0, such as the training ground).
    std::string SceneName() const;

    void PlayMusic();
    /// Asks the in-level UI to open the menu named by showMenuAtStart.
    void ShowMenuAtStart();
};

}  // namespace Brawlvane
