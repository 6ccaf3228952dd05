#pragma once
// The buttons of the results and game-over screens. Each asks for an interstitial first and changes
// scene in its callback; the results screen also stores the level's progress when it opens.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"

namespace Brawlvane {

class LevelInit;
class UIFader;

class GameOverScrn : public bv::Behaviour {
public:
    /// True on the game-over screen, false on the results screen of a won level.
    bool isGameOver = false;
    bv::Ref<UIFader> fader;
    bool restartInProgress = false;
    /// The scene to open once the fade is over.
    std::string sceneName;
    bv::Ref<LevelInit> lvlinit;

    static constexpr const char* kMenuScene = "SelectCharachter";

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<GameOverScrn>& m) {
        m.on("SelelectCharacterMenu", &GameOverScrn::SelelectCharacterMenu)
            .on("RestartLevel", &GameOverScrn::RestartLevel)
            .on("NextLevel", &GameOverScrn::NextLevel)
            .on("OpenScene", &GameOverScrn::OpenScene)
            .on("GotoScene", &GameOverScrn::GotoScene);
    }

    void OnEnable() override;

    void SelelectCharacterMenu();
    void RestartLevel();
    void NextLevel();
    /// Fades out and opens the scene a second later; a request while one is under way only changes
    /// the scene to open.
    void OpenScene(const std::string& name);
    void GotoScene();

private:
    LevelInit* Level();
};

}  // namespace Brawlvane
