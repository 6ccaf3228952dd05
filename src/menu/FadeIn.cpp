/*
 * Drives the main menu: browsing, buying and upgrading heroes and weapons, choosing a level, audio
 * settings and the fade into a scene. Awake prepares the model lists and restores saved indexes;
 * Start shows the hero, loads saved stats and hands the equipped weapon over. Most buttons serve
 * both sides of the menu and ask heroPanelShown which one they act on. Purchases check coinsIndex
 * after re-reading it from the cache and charge through SetOrangeCount. What the next level uses
 * is passed on by HandToLevel for heroes and GlobalPlayerData::WeaponPrefab for weapons.
 */
#include "menu/FadeIn.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/AudioPlayer.h"
#include "game/CacheUtils.h"
#include "game/CharacterStats.h"
#include "game/GlobalAudioPlayer.h"
#include "game/GlobalPlayerData.h"
#include "game/WeaponCatalogue.h"
#include "game/WeaponState.h"
#include "menu/FirstOpen.h"
#include "menu/MenuRules.h"
#include "platform/AppInfo.h"
#include "ui/SSTools.h"
#include "ui/UIFader.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(FadeIn);

namespace {
constexpr const char* kSelectSound = "CharSelect";
constexpr const char* kBuySound = "ButtonStart";

// These helpers ignore an empty reference, so a menu scene may leave out labels, buttons or panels
// without every caller checking for them.
void SetText(const bv::Ref<bv::Text>& label, const std::string& text) {
    if (bv::Text* t = label.get()) t->text = text;
}
void Show(const bv::Ref<bv::SceneObject>& obj, bool on) {
    if (bv::SceneObject* o = obj.get()) o->SetActive(on);
}
// Reads the object's own active flag, not that of its parents; a missing object counts as hidden.
bool Shown(const bv::Ref<bv::SceneObject>& obj) {
    const bv::SceneObject* o = obj.get();
    return o && o->activeSelf();
}
void SetClickable(const bv::Ref<bv::SceneObject>& obj, bool on) {
    if (bv::SceneObject* o = obj.get())
        if (auto* b = o->GetComponent<bv::Button>()) b->interactable = on;
}
}  // namespace

void FadeIn::Fields(bv::FieldVisitor& f) {
    f("updateCharacterUi", updateCharacterUi)("updateWeaponUi", updateWeaponUi)("_characters", _characters);
    f("_weapons", _weapons)("weaponCatalogue", weaponCatalogue)("weaponStand", weaponStand)("audioUi",
                                                                                            audioUi);
    f("_nameCharater", _nameCharater)("_nameWeapon", _nameWeapon)("_unlockPriceText", _unlockPriceText);
    f("_orangeCountText", _orangeCountText)("_priceCountText", _priceCountText)("_stateNameText",
                                                                                _stateNameText);
    f("levelText", levelText)("UI_fader", UI_fader)("arenaPanel", arenaPanel)("_playBtn", _playBtn);
    f("_unlockBtn", _unlockBtn)("_useWeaponBtn", _useWeaponBtn)("FreeGift", FreeGift)("Setting", Setting);
    f("StatCharacter", StatCharacter)("StatWeapon", StatWeapon)("prewLevelBtn", prewLevelBtn);
    f("musicSlider", musicSlider)("soundSlider", soundSlider);
    f("levelLock", levelLock)("levelRule", levelRule)("levelCount", levelCount)("trainingHint", trainingHint)(
        "aboutVersion", aboutVersion);
    f("nextLevelBtn", nextLevelBtn)("coinsIndex", coinsIndex)("level", level)("lastLevel", lastLevel);
    f("ind", ind)("indWeapon", indWeapon)("indEquid", indEquid)("loadSceneName", loadSceneName);
    f("menuMusic", menuMusic)("unlockEffect", unlockEffect)("fadeDuration", fadeDuration)(
        "isactive", isactive)("isMusic", isMusic);
    f("isSound", isSound);
}

void FadeIn::Messages(bv::MessageTable<FadeIn>& m) {
    // The names are what FadeTo's Invoke("LoadLevel") and other senders of messages look up, so
    // renaming a method here must keep its string or change the senders too.
    m.on("SelectModel", &FadeIn::SelectModelArg)

        .on("OpenCloseStateMenu", &FadeIn::OpenCloseStateMenu)
        .on("UnlockCharacter", &FadeIn::UnlockCharacter)
        .on("UpgradeStat", &FadeIn::UpgradeStatArg)
        .on("UseWeapon", &FadeIn::UseWeapon)
        .on("SelectLevel", &FadeIn::SelectLevelArg)
        .on("GotoScene", &FadeIn::GotoScene)
        .on("OpenScene", &FadeIn::OpenScene)
        .on("SettingAudio", &FadeIn::SettingAudio)
        .on("PopupSetting", &FadeIn::PopupSetting)
        .on("PopupFreeGift", &FadeIn::PopupFreeGift)
        .on("ArenaButton", &FadeIn::ArenaButton)
        .on("CloseArena", &FadeIn::CloseArena)
        .on("SetOrangeCount", &FadeIn::SetOrangeCount)
        .on("UnlockItemWeapon", &FadeIn::UnlockItemWeapon)
        .on("LoadLevel", &FadeIn::LoadLevel);
}

// The three Arg methods take the number as text; text that WholeNumber does not accept is dropped
// without any effect.
void FadeIn::SelectModelArg(const std::string& step) {
    if (auto n = WholeNumber(step)) SelectModel(*n);
}
void FadeIn::UpgradeStatArg(const std::string& row) {
    if (auto n = WholeNumber(row)) UpgradeStat(*n);
}
void FadeIn::SelectLevelArg(const std::string& step) {
    if (auto n = WholeNumber(step)) SelectLevel(*n);
}

// ---- opening

void FadeIn::Awake() {
    // The order matters: the weapon models must exist before CheckSceneData filters them, and both
    // lists must have their final size before the saved indexes are clamped against it below.
    BuildWeaponModels();
    CheckSceneData();
    const int stored = CacheUtils::GetInt(CacheUtils::KeyLevel);
    // Level numbers start at 1, so an empty or lower stored value opens the chooser at level 1.
    level = lastLevel = stored < 1 ? 1 : stored;
    ind = ClampSavedIndex(CacheUtils::GetInt(CacheUtils::KeyModelCharIndex),
                          static_cast<int>(_characters.size()), CacheUtils::KeyModelCharIndex);
    indWeapon = ClampSavedIndex(CacheUtils::GetInt(CacheUtils::KeyModelWeaponIndex),
                                static_cast<int>(_weapons.size()), CacheUtils::KeyModelWeaponIndex);
    indEquid = ClampSavedIndex(CacheUtils::GetInt(CacheUtils::KeyWeaponEquid),
                               static_cast<int>(_weapons.size()), CacheUtils::KeyWeaponEquid);
    for (auto& m : _characters) Show(m, false);
    for (auto& m : _weapons) Show(m, false);
    Show(StatCharacter, true);
    // heroPanelShown reads this panel's active state, so hiding it here is what makes the menu
    // open on the hero side.
    Show(StatWeapon, false);
    RefreshLevelChooser();
    coinsIndex = CacheUtils::GetInt(CacheUtils::KeyCoins);
    ShowCoins();
}

void FadeIn::Start() {
    ChangeCharacter();
    isactive = !RunFirstOpen([this] {
        for (auto& m : _weapons)
            if (WeaponState* w = m ? m->GetComponent<WeaponState>() : nullptr) {
                w->weaponName.setUnlock();
                w->weaponName.setSpawnRate();
                w->weaponName.setDurability();
                w->weaponName.SetDamage();
            }
    });
    // The first menu of a first launch points at training; later visits do not repeat it.
    Show(trainingHint, std::exchange(FirstOpenRun::fresh, false));
    SetText(aboutVersion, "Brawlvane " + AppInfo::Version());
    // Pickup templates are rebuilt from their files in every run, so what was bought in earlier runs is
    // written into them again on every open, not only the first.
    for (auto& m : _weapons)
        if (WeaponState* w = m ? m->GetComponent<WeaponState>() : nullptr) {
            w->weaponName.RefreshUnlock();
            w->weaponName.LoadSavedStats();
        }
    const AudioSwitches audio = CheckMenuAudio(!isactive);
    isMusic = audio.music;
    isSound = audio.sound;
    ShowVolumes();
    const std::pair<bv::Slider*, AudioChannel> sliders[] = {{musicSlider.get(), AudioChannel::Music},
                                                            {soundSlider.get(), AudioChannel::Sound}};
    // The listeners are attached after ShowVolumes has put the sliders at the saved volumes. The
    // channel is captured by value, as the loop variable is gone when a slider moves.
    for (const auto& entry : sliders) {
        const AudioChannel channel = entry.second;
        if (bv::Slider* slider = entry.first)
            slider->onValueChanged.AddListener(this, [this, channel](float v) { SetVolume(channel, v); });
    }
    // Handed over on each open, so a level gets the saved weapon even if the player never visits
    // the weapon side.
    HandEquippedWeapon();
    if (AudioPlayer* player = GlobalAudioPlayer::audioPlayer.get())
        if (!menuMusic.empty()) player->playMusic(menuMusic);
}

void FadeIn::BuildWeaponModels() {
    // Weapons already listed in the scene take precedence; the catalogue is used only when that
    // list is empty.
    if (!_weapons.empty() || !weaponCatalogue) return;
    bv::SceneObject* stand = weaponStand.get();
    for (const WeaponName& record : weaponCatalogue->weapons) {
        bv::SceneObject* holder = bv::SceneObject::Create(record._name, gameObject()->scene());
        if (stand) holder->transform()->SetParent(stand->transform(), false);
        // The assignment copies the record, so later changes such as _isUnlock land on this holder
        // and not in the catalogue. Saved weapon indexes follow the order of this list, so
        // reordering the catalogue makes them point at other weapons.
        holder->AddComponent<WeaponState>()->weaponName = record;
        if (record._prefabObj) bv::Instantiate(record._prefabObj, holder->transform());
        _weapons.emplace_back(holder);
    }
}

void FadeIn::CheckSceneData() {
    // Faults of the scene data, said once here; such entries are left out so nothing indexes into them.
    std::erase_if(_characters, [](const bv::Ref<bv::SceneObject>& m) {
        auto* stats = m ? m->GetComponent<CharacterStats>() : nullptr;
        if (!stats)
            bv::Log::Error("FadeIn: hero model \"{}\" has no CharacterStats record; left out",
                           m ? m->name() : std::string("(none)"));
        else if (stats->playerNames._id != -1 && !stats->playerNames._prefabObj)
            bv::Log::Error("FadeIn: hero \"{}\" has no template to spawn in the level",
                           stats->playerNames._name);
        // Only a missing record removes a hero. One without a spawn template is reported but
        // stays, and a record with _id -1 is not expected to have one.
        return !stats;
    });
    std::erase_if(_weapons, [](const bv::Ref<bv::SceneObject>& m) {
        auto* state = m ? m->GetComponent<WeaponState>() : nullptr;
        if (!state) {
            bv::Log::Error("FadeIn: weapon model \"{}\" has no WeaponState record; left out",
                           m ? m->name() : std::string("(none)"));
            return true;
        }
        if (!state->weaponName._prefabObj)
            bv::Log::Error("FadeIn: weapon \"{}\" has no model to show", state->weaponName._name);
        if (!state->weaponName.weaponPickup)
            bv::Log::Error("FadeIn: weapon \"{}\" has no pickup template", state->weaponName._name);
        // A weapon lacking its model or pickup template is reported but kept, so users of either
        // pointer must still expect null.
        return false;
    });
    if (_characters.empty()) bv::Log::Error("FadeIn: the menu has no hero to show");
}

// Returns null for an index out of range, an empty reference or a model without its record, which
// lets callers cover an empty list with one check. WeaponAt does the same for weapons.
CharacterStats* FadeIn::HeroAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_characters.size())) return nullptr;
    return _characters[index] ? _characters[index]->GetComponent<CharacterStats>() : nullptr;
}

WeaponState* FadeIn::WeaponAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_weapons.size())) return nullptr;
    return _weapons[index] ? _weapons[index]->GetComponent<WeaponState>() : nullptr;
}

// An index outside the list hides every model.
void FadeIn::ShowOnly(const std::vector<bv::Ref<bv::SceneObject>>& models, int index) {
    for (int i = 0; i < static_cast<int>(models.size()); ++i) Show(models[i], i == index);
}

// The panel itself is the state, so there is no separate flag to keep in step. Without a
// StatWeapon object the menu counts as being on the hero side.
bool FadeIn::heroPanelShown() const { return !Shown(StatWeapon); }

// Other code can change the saved coins while the menu is open, so the balance is read again
// before it is compared with a price.
void FadeIn::RefreshCoins() {
    coinsIndex = CacheUtils::GetInt(CacheUtils::KeyCoins);
    ShowCoins();
}

void FadeIn::ShowCoins() { SetText(_orangeCountText, std::to_string(coinsIndex)); }

// ---- heroes

void FadeIn::ChangeCharacter() {
    // The use button belongs to the weapon side and would otherwise stay visible after switching
    // back.
    Show(_useWeaponBtn, false);
    characterStats = HeroAt(ind);
    if (!characterStats) return;
    PlayerName& hero = characterStats->playerNames;
    hero.StoreMaxWeighs();
    ShowOnly(_characters, ind);
    const bool unlocked = hero.RefreshUnlock();
    // A record with _id -1 shows its model only: buttons, rows and labels keep their previous
    // state, and the hero is not handed to the level. UnlockCharacter refuses to sell it as well.
    if (hero._id == -1) return;
    Show(_playBtn, unlocked);
    Show(_unlockBtn, !unlocked);
    RefreshHeroRows(unlocked);
    SetText(_priceCountText, std::to_string(hero._price));
    SetText(_nameCharater, hero._name);
    SetText(_unlockPriceText, "UNLOCK CHARACTER");
}

void FadeIn::RefreshHeroRows(bool unlocked) {
    PlayerName& hero = characterStats->playerNames;
    hero.LoadSavedStats();
    // The shorter list sets the limit: five stats and four rows fill four rows, and surplus rows
    // are left untouched.
    for (std::size_t i = 0; i < hero.upgradeInfos.size() && i < updateCharacterUi.size(); ++i) {
        const CharacterUpgradeInfo& s = hero.upgradeInfos[i];
        // The price comes from the same PriceToCharge call that UpgradeStat compares the coins
        // with, so the row and the "Need ... coins" message agree.
        updateCharacterUi[i].CreatUi(s._weigh, s._maxWeigh, PriceToCharge(s._coutUpgrade, s._priceUpgrade),
                                     unlocked);
    }
    // A hero still to be bought is shown but never handed over: Play is hidden for it, and the arena
    // button must not start a fight with it either.
    if (unlocked) hero.HandToLevel();
}

// ---- weapons

void FadeIn::ChangeWeapon() {
    weaponStats = WeaponAt(indWeapon);
    if (!weaponStats) return;
    WeaponName& weapon = weaponStats->weaponName;
    weapon.StoreMaxWeighs();
    // The equipped weapon still shows its use button, but greyed out: with indEquid 2, browsing to
    // weapon 2 disables it and moving on to weapon 3 enables it again.
    SetClickable(_useWeaponBtn, indWeapon != indEquid);
    // Play is hidden on the weapon side; ChangeCharacter brings it back for an unlocked hero.
    Show(_playBtn, false);
    ShowOnly(_weapons, indWeapon);
    const bool unlocked = weapon.RefreshUnlock();
    if (weapon._id == -1) return;
    Show(_unlockBtn, !unlocked);
    Show(_useWeaponBtn, unlocked);
    RefreshWeaponRows(unlocked);
    SetText(_priceCountText, std::to_string(weapon._price));
    SetText(_nameWeapon, weapon._name);
    SetText(_unlockPriceText, "UNLOCK WEAPON");
}

void FadeIn::RefreshWeaponRows(bool unlocked) {
    WeaponName& weapon = weaponStats->weaponName;
    weapon.LoadSavedStats();
    for (std::size_t i = 0; i < weapon.upgradeInfo.size() && i < updateWeaponUi.size(); ++i) {
        const WeaponUpgradeInfo& s = weapon.upgradeInfo[i];
        updateWeaponUi[i].CreatUi(s._weigh, s._maxWeigh, PriceToCharge(s._coutUpgrade, s._priceUpgrade),
                                  unlocked);
    }
}

void FadeIn::HandEquippedWeapon() {
    if (WeaponState* w = WeaponAt(indEquid)) GlobalPlayerData::WeaponPrefab = w->weaponName.weaponPickup;
}

// ---- buttons

void FadeIn::OpenCloseStateMenu() {
    GlobalAudioPlayer::PlaySFX(kSelectSound);
    // The label names the side the button leads to, not the one on show: "Weapon" while heroes are
    // visible.
    if (!heroPanelShown()) {
        for (auto& m : _weapons) Show(m, false);
        Show(StatCharacter, true);
        Show(StatWeapon, false);
        SetText(_stateNameText, "Weapon");
        ChangeCharacter();
    } else {
        // ShowOnly has left at most the current hero visible, so hiding that one is enough. The
        // range check covers an empty hero list.
        if (ind >= 0 && ind < static_cast<int>(_characters.size())) Show(_characters[ind], false);
        Show(StatCharacter, false);
        Show(StatWeapon, true);
        SetText(_stateNameText, "Character");
        ChangeWeapon();
    }
}

void FadeIn::SelectModel(int step) {
    GlobalAudioPlayer::PlaySFX(kSelectSound);
    if (!heroPanelShown()) {
        // Browsing saves the weapon being looked at, which is separate from the equipped one;
        // indEquid changes only through UseWeapon. On the hero side there is no such step:
        // ChangeCharacter hands an unlocked hero to the level as soon as it is shown.
        CacheUtils::SetInt(CacheUtils::KeyModelWeaponIndex,
                           WrapIndex(indWeapon, step, static_cast<int>(_weapons.size())));
        indWeapon = CacheUtils::GetInt(CacheUtils::KeyModelWeaponIndex);
        ChangeWeapon();
    } else {
        CacheUtils::SetInt(CacheUtils::KeyModelCharIndex,
                           WrapIndex(ind, step, static_cast<int>(_characters.size())));
        ind = CacheUtils::GetInt(CacheUtils::KeyModelCharIndex);
        ChangeCharacter();
    }
}

// Takes a signed change, so a purchase passes the negated price. A negative stored balance is left
// as it is, but the label is refreshed and the sound plays in either case.
void FadeIn::SetOrangeCount(int delta) {
    // A change, not the figure read at Awake: a store that opened late has the real balance by now.
    if (CacheUtils::GetInt(CacheUtils::KeyCoins) >= 0) {
        bv::Log::Debug("SetOrangeCount: {}", delta);
        CacheUtils::AddCoins(delta);
    }
    RefreshCoins();
    GlobalAudioPlayer::PlaySFX(kBuySound);
}

void FadeIn::UnlockCharacter() {
    // Read first so the comparisons below use the saved balance. With 500 coins and a price of
    // 300, SetOrangeCount(-300) leaves 200; with 299 coins SayShort reports the price and nothing
    // changes.
    RefreshCoins();
    if (!heroPanelShown()) {
        if (!weaponStats) return;
        WeaponName& weapon = weaponStats->weaponName;
        // An unlocked weapon is never charged again, whatever presses the hidden button.
        if (weapon._isUnlock || weapon._id == -1) return;
        if (coinsIndex < weapon._price) return SayShort(weapon._price);
        SetOrangeCount(-weapon._price);
        for (auto& row : updateWeaponUi) row.ActiveButton(true);
        // Must be set before UseWeapon is called below, which returns at once for a locked weapon.
        weapon._isUnlock = true;
        Show(_unlockBtn, false);
        Show(_useWeaponBtn, true);
        // The name is the key of the saved purchase, so renaming a weapon loses it and two weapons
        // with one name would share it.
        CacheUtils::SetBool(weapon._name, true);
        weapon.setUnlock();
        Celebrate(_weapons[indWeapon]);
        // A weapon just bought is equipped at once, which also saves it as the equipped one.
        UseWeapon();
        return;
    }
    if (!characterStats) return;
    PlayerName& hero = characterStats->playerNames;
    if (hero._unlocked || hero._id == -1) return;
    if (coinsIndex < hero._price) return SayShort(hero._price);
    SetOrangeCount(-hero._price);
    for (auto& row : updateCharacterUi) row.ActiveButton(true);
    hero._unlocked = true;
    Show(_unlockBtn, false);
    Show(_playBtn, true);
    CacheUtils::SetBool(hero._name, true);
    // RefreshHeroRows skipped this while the hero was locked, so without it Play would start the
    // level without the hero just bought.
    hero.HandToLevel();
    Celebrate(_characters[ind]);
}

void FadeIn::SayShort(int price) {
    GlobalAudioPlayer::PlaySFX(kSelectSound);
    // Names the full price, not the shortfall: 250 coins against a price of 300 gives "Need 300
    // coins".
    SSTools::ShowMessage(fmt::format("Need {} coins", price), SSTools::bottom, SSTools::twoSecond);
}

void FadeIn::Celebrate(const bv::Ref<bv::SceneObject>& model) {
    if (!unlockEffect) return;
    const bv::SceneObject* m = model.get();
    // The effect appears one unit above the model, or one unit above the origin if there is no
    // model.
    const bv::Vector3 at = m ? m->transform()->position() + bv::Vector3{0, 1.0f, 0} : bv::Vector3{0, 1.0f, 0};
    bv::Instantiate(unlockEffect, at, bv::Quaternion::identity());
}

void FadeIn::UpgradeStat(int row) {
    // A negative row would turn into a huge index in the cast below.
    if (row < 0) return;
    RefreshCoins();
    const auto stat = static_cast<std::size_t>(row);
    if (!heroPanelShown()) {
        if (!weaponStats || !weaponStats->weaponName._isUnlock) return;
        const UpgradeOutcome out = weaponStats->weaponName.Upgrade(stat, coinsIndex);
        // Upgrade reports what the step cost, and the coins are taken here, so a refused upgrade
        // costs nothing.
        if (out.bought) SetOrangeCount(-out.charged);
        // A refusal is explained only when coins are the reason. If the balance covers the price,
        // the refusal has another cause and no message appears. The range check keeps an unknown
        // row from indexing the list.
        if (!out.bought && stat < weaponStats->weaponName.upgradeInfo.size()) {
            const WeaponUpgradeInfo& s = weaponStats->weaponName.upgradeInfo[stat];
            if (const int price = PriceToCharge(s._coutUpgrade, s._priceUpgrade); coinsIndex < price)
                SayShort(price);
        }
        RefreshWeaponRows(true);
        return;
    }
    if (!characterStats || !characterStats->playerNames._unlocked) return;
    const UpgradeOutcome out = characterStats->playerNames.Upgrade(stat, coinsIndex);
    bv::Log::Debug("character Stat");
    if (out.bought) SetOrangeCount(-out.charged);
    if (!out.bought && stat < characterStats->playerNames.upgradeInfos.size()) {
        const CharacterUpgradeInfo& s = characterStats->playerNames.upgradeInfos[stat];
        if (const int price = PriceToCharge(s._coutUpgrade, s._priceUpgrade); coinsIndex < price)
            SayShort(price);
    }
    // Runs after a refusal too. Besides redrawing the rows it hands the hero over again, so the
    // level gets the upgraded values.
    RefreshHeroRows(true);
}

void FadeIn::UseWeapon() {
    if (!weaponStats || !weaponStats->weaponName._isUnlock) return;
    SetClickable(_useWeaponBtn, false);
    indEquid = indWeapon;
    // Saved for the next Awake, while WeaponPrefab below serves the level started from this menu.
    CacheUtils::SetInt(CacheUtils::KeyWeaponEquid, indEquid);
    GlobalAudioPlayer::PlaySFX(kSelectSound);
    GlobalPlayerData::WeaponPrefab = weaponStats->weaponName.weaponPickup;
}

// Unlocks by list index without charging coins, equipping the weapon or redrawing the panel.
void FadeIn::UnlockItemWeapon(int index) {
    WeaponState* w = WeaponAt(index);
    if (!w) {
        bv::Log::Warning("FadeIn: no weapon {} to unlock", index);
        return;
    }
    w->weaponName.setUnlock();
    CacheUtils::SetBool(w->weaponName._name, true);
}

// ---- level chooser and Play

void FadeIn::SelectLevel(int step) {
    GlobalAudioPlayer::PlaySFX(kSelectSound);
    // The upper limit is the larger of the two, so progress beyond levelCount stays reachable:
    // levelCount 10 with lastLevel 12 allows steps up to 12.
    level = StepLevel(level, step, std::max(levelCount, lastLevel));
    RefreshLevelChooser();
}

void FadeIn::RefreshLevelChooser() {
    SetText(levelText, "Level " + std::to_string(level));
    // A level opens when the one before it is won.
    const bool locked = levelLocked();
    Show(levelLock, locked);
    SetText(levelRule, locked ? "Win Level " + std::to_string(level - 1) : "");
    // This sets only whether Play can be pressed; whether it is visible is up to ChangeCharacter
    // and ChangeWeapon. The two settings are independent, so neither may be used in place of the
    // other.
    if (bv::SceneObject* play = _playBtn.get())
        if (auto* b = play->GetComponent<bv::Button>()) b->interactable = !locked;
    // With a single level there is nothing to step to, so both arrows are disabled.
    const bool choice = std::max(levelCount, lastLevel) > 1;
    for (bv::Button* b : {prewLevelBtn.get(), nextLevelBtn.get()})
        if (b) b->interactable = choice;
}

void FadeIn::GotoScene() {
    // The lock is checked here as well as on the button, because the method can also be called by
    // message. starting_ drops repeated presses during the fade.
    if (starting_ || levelLocked()) return;
    GlobalAudioPlayer::PlaySFX(kBuySound);
    FadeTo("Level" + std::to_string(level));
}

void FadeIn::OpenScene(const std::string& scene) {
    if (starting_) return;
    GlobalAudioPlayer::PlaySFX(kSelectSound);
    FadeTo(scene);
}

void FadeIn::FadeTo(const std::string& scene) {
    loadSceneName = scene;
    // Stays set until LoadLevel fails; after a successful load no second start is accepted from
    // this menu.
    starting_ = true;
    if (UIFader* fader = UI_fader.get()) fader->Fade(UIFader::FadeOut, fadeDuration, 0.0f);
    // The wait equals the fade time, so the load begins as the veil closes. Without a fader the
    // delay still applies.
    Invoke("LoadLevel", fadeDuration);
}

void FadeIn::LoadLevel() {
    if (loadSceneName.empty()) {
        bv::Log::Warning("please define a level to load on character selection screen exit");
        starting_ = false;
        return;
    }
    // A failed load clears the flag, so Play and the other scene buttons respond again.
    if (!bv::SceneManager::LoadScene(loadSceneName)) starting_ = false;
}

// ---- audio and panels

void FadeIn::SettingAudio(const std::string& name) {
    if (name == "Music") {
        // The new state is the opposite of the saved switch, not of the member, so a change saved
        // elsewhere is respected.
        isMusic = !CacheUtils::GetBool(CacheUtils::KeyMusic);
        CacheUtils::SetBool(CacheUtils::KeyMusic, isMusic);
        if (AudioPlayer* player = GlobalAudioPlayer::audioPlayer.get()) player->Music(isMusic);
    } else if (name == "Sound") {
        isSound = !CacheUtils::GetBool(CacheUtils::KeySound);
        CacheUtils::SetBool(CacheUtils::KeySound, isSound);
    } else {
        bv::Log::Warning("FadeIn: no audio switch \"{}\"", name);
        return;
    }
    GlobalAudioPlayer::PlaySFX(kSelectSound);
    ShowVolumes();
}

void FadeIn::SetVolume(AudioChannel channel, float volume) {
    AudioVolume::Set(channel, volume);
    // Both switches are read again after Set, so the icons follow what is saved now and not the
    // state before the slider moved.
    isMusic = CacheUtils::GetBool(CacheUtils::KeyMusic);
    isSound = CacheUtils::GetBool(CacheUtils::KeySound);
    if (channel == AudioChannel::Music) {
        if (AudioPlayer* player = GlobalAudioPlayer::audioPlayer.get()) player->ApplyMusicVolume();
    } else {
        GlobalAudioPlayer::PlaySFX(kSelectSound);  // heard at the new level
    }
    ShowVolumes();
}

void FadeIn::ShowVolumes() {
    audioUi.MusicImage(isMusic);
    audioUi.SoundImage(isSound);
    // Setting the value with notification would call SetVolume, which calls ShowVolumes again.
    if (bv::Slider* s = musicSlider.get()) s->SetValueWithoutNotify(AudioVolume::Get(AudioChannel::Music));
    if (bv::Slider* s = soundSlider.get()) s->SetValueWithoutNotify(AudioVolume::Get(AudioChannel::Sound));
}

// If the panel is missing, only the sound plays.
void FadeIn::TogglePanel(const bv::Ref<bv::SceneObject>& panel) {
    GlobalAudioPlayer::PlaySFX(kSelectSound);
    Show(panel, !Shown(panel));
}

void FadeIn::PopupSetting() { TogglePanel(Setting); }
void FadeIn::PopupFreeGift() { TogglePanel(FreeGift); }
// Unlike the toggled panels, the arena panel has separate open and close actions, so repeating
// either one changes nothing.
void FadeIn::ArenaButton() { Show(arenaPanel, true); }
void FadeIn::CloseArena() { Show(arenaPanel, false); }

}  // namespace Brawlvane
