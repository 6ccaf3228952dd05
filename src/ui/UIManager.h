#pragma once
// The in-level UI root: switches the named screens, keeps the level's coin count, shows the level's
// progress and leaves the level through an interstitial.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/SceneServices.h"
#include "ui/UI_Screen.h"

namespace bv {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace bv

namespace Brawlvane {

class LevelInit;
class UIFader;

class UIManager : public bv::Behaviour, public IScreens {
public:
    bv::Ref<UIFader> UI_fader;
    /// The named screens; the one at index 3 comes back with "HUD" after the pause screen.
    std::vector<UI_Screen> UIMenus;
    bv::Ref<bv::SceneObject> _levelBar;
    bv::Ref<bv::SceneObject> _levelBarBanner;
    bv::Ref<bv::Image> _levelCompleteBar;
    bv::Ref<bv::Text> _levelCompleteProgress;
    bv::Ref<bv::Image> _levelCompleteBarBanner;
    bv::Ref<bv::Text> _levelCompleteProgressBanner;
    bv::Ref<bv::Text> _orangeCountText;
    bv::Ref<bv::Text> _collectCoinsText;
    bv::Ref<bv::Text> _videoBonusCoinsText;
    bv::Ref<bv::Text> _totalCoinsText;
    bv::Ref<bv::Button> btn3xCollectCoins;
    bv::Ref<LevelInit> lvlinit;
    /// Shown over the play from the last kill until the results, so the finish never looks frozen.
    bv::Ref<bv::SceneObject> finishBanner;
    /// Coin balance while the level runs.
    int _orangeCount = 0;
    /// Coins picked up since the HUD was last shown.
    int collectIndex = 0;

    static constexpr int kReturnScreenIndex = 3;

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<UIManager>& m);

    void Awake() override;
    void OnDestroy() override;

    void DisableAllScreens();
    void ShowMenu(const std::string& name, bool disableAllScreens) override;
    /// Shows a screen with the coin bookkeeping of "LevelComplete", "GameOver" and "HUD".
    void ShowMenu(const std::string& name);
    /// The buttons' screen switch: pauses on "Pause", brings back the screen at index 3 with "HUD".
    void ShowMenu2(const std::string& name);
    void CloseMenu(const std::string& name) override;
    /// A cut-scene (a boss intro) takes the screen: the HUD and the on-screen controls step aside, and
    /// ShowPlayScreens brings back those it hid. Any later screen change (DisableAllScreens) supersedes it.
    void HidePlayScreens();
    void ShowPlayScreens();
    /// The app went to the background mid-fight: the pause screen as the pause button shows it, without
    /// its click. False (nothing changes) when no fight is on screen or the game is already paused.
    bool PauseForBackground();
    void LevelBar(float value);
    /// The level is won: the finish banner comes up while the last blow plays out.
    void ShowFinish();
    void PickCoins();
    void x3CollectCoins();
    /// The rewarded video's close callback of the coin offer.
    void RewardClosed(bool success, bool gotReward);
    void LoadScene(const std::string& name);
    void Restart();
    /// The level goes on after game over (the continue): the HUD and the controls come back, and with
    /// them the coins picked up before the death, which game over had set aside.
    void ContinueLevel();

    /// The level's start-up component, found again if the one seen at creation is gone.
    LevelInit* Level();
    /// A scene change from the pause screen is under way.
    bool leaving() const { return leaving_; }

private:
    void ShowMenuMessage(const std::string& name) { ShowMenu(name); }
    /// Shows every screen of that name (the last match is the one that counts); false when none.
    bool ShowScreen(const std::string& name);
    void SetText(const bv::Ref<bv::Text>& label, int value);
    void CheckSceneData();
    /// Whether the level's progress bar has anything to count.
    bool ShowsProgress();
    bv::Routine PayVideoBonus();

    bool rewardRequested_ = false;
    bool leaving_ = false;
    /// Coins picked since the balance was last stored: the store gets them as a change, so a balance
    /// a late store open brought back is never overwritten by the figure read before it.
    long long unbanked_ = 0;
    /// What game over set aside of collectIndex and unbanked_, for ContinueLevel.
    int heldCollect_ = 0;
    long long heldUnbanked_ = 0;
    std::vector<bv::Ref<bv::SceneObject>> hiddenForCutScene_;
};

}  // namespace Brawlvane
