#pragma once
// The menu scene's controller: hero and weapon carousels, unlock, upgrade and equip, the coin counter,
// the level chooser and Play, the audio switches and the settings, free-gift and arena panels. Every
// change is saved at once; the chosen hero and weapon reach the level through GlobalPlayerData.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "game/AudioVolume.h"
#include "menu/AudioUi.h"
#include "menu/UpgradeUiInfo.h"

namespace bv {
class Slider;
class Button;
class Image;
class SceneObject;
class Sprite;
class Text;
}  // namespace bv

namespace Brawlvane {

class CharacterStats;
class UIFader;
class WeaponCatalogue;
class WeaponState;

class FadeIn : public bv::Behaviour {
public:
    std::vector<UpgradeUiInfo> updateCharacterUi;
    std::vector<UpgradeUiInfo> updateWeaponUi;
    /// Hero models, each with a CharacterStats.
    std::vector<bv::Ref<bv::SceneObject>> _characters;
    /// Weapon models, each with a WeaponState; made from weaponCatalogue under weaponStand when empty.
    std::vector<bv::Ref<bv::SceneObject>> _weapons;
    WeaponCatalogue* weaponCatalogue = nullptr;
    bv::Ref<bv::SceneObject> weaponStand;
    AudioUiFor<bv::Image, bv::Sprite> audioUi;
    /// The settings' volume sliders (0 is off).
    bv::Ref<bv::Slider> musicSlider;
    bv::Ref<bv::Slider> soundSlider;
    bv::Ref<bv::Text> _nameCharater;
    bv::Ref<bv::Text> _nameWeapon;
    bv::Ref<bv::Text> _unlockPriceText;
    bv::Ref<bv::Text> _orangeCountText;
    bv::Ref<bv::Text> _priceCountText;
    bv::Ref<bv::Text> _stateNameText;
    bv::Ref<bv::Text> levelText;
    bv::Ref<UIFader> UI_fader;
    bv::Ref<bv::SceneObject> arenaPanel;
    bv::Ref<bv::SceneObject> _playBtn;
    bv::Ref<bv::SceneObject> _unlockBtn;
    bv::Ref<bv::SceneObject> _useWeaponBtn;
    bv::Ref<bv::SceneObject> FreeGift;
    bv::Ref<bv::SceneObject> Setting;
    bv::Ref<bv::SceneObject> StatCharacter;
    bv::Ref<bv::SceneObject> StatWeapon;
    bv::Ref<bv::Button> prewLevelBtn;
    bv::Ref<bv::Button> nextLevelBtn;
    /// Shown while the chosen level is still locked, with the rule that opens it in levelRule.
    bv::Ref<bv::SceneObject> levelLock;
    bv::Ref<bv::Text> levelRule;
    /// Story levels the chooser steps through; those past lastLevel show their lock and cannot be played.
    int levelCount = 1;
    /// Shown on the first launch: points a new player at the training ground.
    bv::Ref<bv::SceneObject> trainingHint;
    /// The About page's version line.
    bv::Ref<bv::Text> aboutVersion;
    int coinsIndex = 0;
    int level = 1;
    int lastLevel = 1;
    int ind = 0;
    int indWeapon = 0;
    int indEquid = 0;
    std::string loadSceneName;
    std::string menuMusic = "MenuMusic";
    /// One-shot effect at the model when something is bought.
    bv::Template unlockEffect;
    float fadeDuration = 1.3f;
    bool isactive = false;
    bool isMusic = false;
    bool isSound = false;

    void Fields(bv::FieldVisitor& f) override;
    /// Whether the level chosen now is still locked.
    bool levelLocked() const { return level > lastLevel; }
    static void Messages(bv::MessageTable<FadeIn>& m);

    void Awake() override;
    void Start() override;

    // ---- buttons
    void SelectModel(int step);
    void OpenCloseStateMenu();
    void UnlockCharacter();
    void UpgradeStat(int row);
    void UseWeapon();
    void SelectLevel(int step);
    void GotoScene();
    /// Another menu screen (the portrait selection), after the same fade as Play.
    void OpenScene(const std::string& scene);
    void SettingAudio(const std::string& name);
    void PopupSetting();
    void PopupFreeGift();
    void ArenaButton();
    void CloseArena();

    // ---- used by the prize wheel
    /// Adds coins; a negative balance is never changed. Plays "ButtonStart".
    void SetOrangeCount(int delta);
    void UnlockItemWeapon(int index);

    void ChangeCharacter();
    void ChangeWeapon();
    void RefreshLevelChooser();

    bool heroPanelShown() const;
    CharacterStats* shownHero() const { return characterStats; }
    WeaponState* shownWeapon() const { return weaponStats; }
    /// The Play load has been started (fade running or scene requested).
    bool starting() const { return starting_; }

private:
    // Buttons in files pass their arguments as text.
    void SelectModelArg(const std::string& step);
    void UpgradeStatArg(const std::string& row);
    void SelectLevelArg(const std::string& step);
    void BuildWeaponModels();
    void CheckSceneData();
    void ShowOnly(const std::vector<bv::Ref<bv::SceneObject>>& models, int index);
    void RefreshHeroRows(bool unlocked);
    void RefreshWeaponRows(bool unlocked);
    void HandEquippedWeapon();
    void ShowCoins();
    /// The balance read again from the store, and shown.
    void RefreshCoins();
    void LoadLevel();
    void FadeTo(const std::string& scene);
    void TogglePanel(const bv::Ref<bv::SceneObject>& panel);
    void Celebrate(const bv::Ref<bv::SceneObject>& model);
    /// A volume slider moved: stored, and the music playing follows.
    void SetVolume(AudioChannel channel, float volume);
    /// The sliders and icons to the stored volumes.
    void ShowVolumes();
    /// A purchase the balance does not cover says what it costs.
    void SayShort(int price);
    WeaponState* WeaponAt(int index) const;
    CharacterStats* HeroAt(int index) const;

    CharacterStats* characterStats = nullptr;
    WeaponState* weaponStats = nullptr;
    bool starting_ = false;
};

}  // namespace Brawlvane
