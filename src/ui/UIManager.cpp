/*
 * Switches the level's named screens and keeps the coin and progress figures shown on them. Picked
 * coins wait in unbanked_ until ShowMenu settles them: "LevelComplete" adds them to the store,
 * while "GameOver" sets them aside for ContinueLevel. The coin offer, LoadScene and Restart each
 * pass a callback to the ad manager and finish their work there, reaching this object through a
 * bv::Ref because it may be gone by then. Once a way out has begun, leaving_ turns away a second
 * one and the background pause.
 */
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "ads/BaseMobileAdsSDKManager.h"
#include "ads/KitText.h"
#include "ads/LogUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/TouchControls.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CacheUtils.h"
#include "game/GameMessages.h"
#include "game/GlobalAudioPlayer.h"
#include "game/InputManager.h"
#include "ui/SSTools.h"
#include "ui/UIFader.h"
#include "ui/UISceneLoader.h"
#include "world/EnemyWaveSystem.h"
#include "world/LevelInit.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UIManager);

namespace {

// A new screen waits 0.3 seconds and clears over 1 second. On leaving, the veil waits 0.5 seconds
// and closes over 0.5, so it is opaque about a second after the call.
constexpr float kShowFadeDuration = 1.0f;
constexpr float kShowFadeDelay = 0.3f;
constexpr float kLeaveFadeDuration = 0.5f;
constexpr float kLeaveFadeDelay = 0.5f;

LevelInit* FindLevelInit() {
    bv::SceneObject* obj = bv::SceneObject::Find("LevelInit");
    return obj ? obj->GetComponent<LevelInit>() : nullptr;
}

}  // namespace

void UIManager::Fields(bv::FieldVisitor& f) {
    f("UI_fader", UI_fader)("UIMenus", UIMenus)("_levelBar", _levelBar)("_levelBarBanner", _levelBarBanner);
    f("_levelCompleteBar", _levelCompleteBar)("_levelCompleteProgress", _levelCompleteProgress);
    f("_levelCompleteBarBanner", _levelCompleteBarBanner)("_levelCompleteProgressBanner",
                                                          _levelCompleteProgressBanner);
    f("_orangeCountText", _orangeCountText)("_collectCoinsText", _collectCoinsText)("_videoBonusCoinsText",
                                                                                    _videoBonusCoinsText);
    f("_totalCoinsText", _totalCoinsText)("btn3xCollectCoins", btn3xCollectCoins)("lvlinit", lvlinit);
    f("finishBanner", finishBanner);
    f("_orangeCount", _orangeCount)("collectIndex", collectIndex);
}

void UIManager::Messages(bv::MessageTable<UIManager>& m) {
    m.on(GameMessage::ShowMenu, &UIManager::ShowMenuMessage)
        .on("ShowMenu2", &UIManager::ShowMenu2)
        .on("CloseMenu", &UIManager::CloseMenu)
        .on(GameMessage::DisableAllScreens, &UIManager::DisableAllScreens)
        .on(GameMessage::HidePlayScreens, &UIManager::HidePlayScreens)
        .on(GameMessage::ShowPlayScreens, &UIManager::ShowPlayScreens)
        .on("LevelBar", &UIManager::LevelBar)
        .on("ShowFinish", &UIManager::ShowFinish)
        .on(GameMessage::PickCoins, &UIManager::PickCoins)
        .on("x3CollectCoins", &UIManager::x3CollectCoins)
        .on("LoadScene", &UIManager::LoadScene)
        .on("Restart", &UIManager::Restart);
}

void UIManager::Awake() {
    // Comes first because CheckSceneData and ShowsProgress below both read it.
    lvlinit = FindLevelInit();
    CheckSceneData();
    DisableAllScreens();
    // The object now outlives its scene, so each way out has to deal with it: Restart destroys it
    // and LoadScene passes it to UISceneLoader.
    bv::DontDestroyOnLoad(gameObject());
    if (bv::SceneObject* bar = _levelBar.get()) bar->SetActive(false);
    if (bv::SceneObject* banner = finishBanner.get()) banner->SetActive(false);
    if (bv::SceneObject* banner = _levelBarBanner.get()) banner->SetActive(ShowsProgress());
    // The balance the level starts from; the HUD reads it again when it is shown.
    _orangeCount = CacheUtils::GetInt(CacheUtils::KeyCoins);
    if (bv::Button* button = btn3xCollectCoins.get())
        button->onClick.AddListener(this, [this] { x3CollectCoins(); });
}

void UIManager::OnDestroy() {
    // The listener captured this object, so it has to go when the object does; `this` is the key
    // it was added under.
    if (bv::Button* button = btn3xCollectCoins.get()) button->onClick.RemoveListener(this);
}

void UIManager::CheckSceneData() {
    // Faults of the scene or of the UI template: said once here, so a button press later only skips.
    if (!lvlinit)
        bv::Log::Error(
            "UIManager: the scene has no active object \"LevelInit\" with a LevelInit component; restart and "
            "next level cannot work in it");
    // The size is tested first, so a short list is reported and never indexed.
    if (static_cast<int>(UIMenus.size()) <= kReturnScreenIndex || !UIMenus[kReturnScreenIndex].UI_Gameobject)
        bv::Log::Error("UIManager: UIMenus has no screen at index {} to bring back with \"HUD\"",
                       kReturnScreenIndex);
}

bool UIManager::ShowsProgress() {
    if (lvlinit && !lvlinit->showProgress) return false;
    // A level of one wave (an arena's boss) has nothing to count on the way: no bar reading "0.0%".
    const auto* waves = bv::SceneObject::FindObjectOfType<EnemyWaveSystem>();
    // Two waves or more show the bar, one or none hides it. A scene without a wave system counts
    // as showing it, and LevelBar asks again on each report.
    return !waves || waves->EnemyWaves.size() > 1;
}

LevelInit* UIManager::Level() {
    // Searches again while the reference is empty, so a LevelInit that was not there in Awake can
    // still be found.
    if (!lvlinit) lvlinit = FindLevelInit();
    return lvlinit.get();
}

// ---- screens

void UIManager::DisableAllScreens() {
    // A full switch of screens cancels the cut-scene's list; otherwise ShowPlayScreens would later
    // put the HUD back over the new screen.
    hiddenForCutScene_.clear();
    for (const UI_Screen& screen : UIMenus) {
        if (bv::SceneObject* obj = screen.UI_Gameobject.get())
            obj->SetActive(false);
        else
            bv::Log::Error("Null ref found in UI with name: {}", screen.UI_Name);
    }
}

bool UIManager::ShowScreen(const std::string& name) {
    bv::SceneObject* found = nullptr;
    // The loop runs to the end, so among entries that share a name the last one decides, and if
    // its object is empty the name counts as not found.
    for (const UI_Screen& screen : UIMenus)
        if (screen.UI_Name == name) found = screen.UI_Gameobject.get();
    if (!found) {
        bv::Log::Warning("no menu found with name: {}", name);
        return false;
    }
    found->SetActive(true);
    return true;
}

// Only switches screens and fades in. It leaves the coin counters alone, unlike the form that
// takes just a name.
void UIManager::ShowMenu(const std::string& name, bool disableAllScreens) {
    if (disableAllScreens) DisableAllScreens();
    ShowScreen(name);
    if (UIFader* fader = UI_fader.get()) {
        fader->gameObject()->SetActive(true);
        fader->Fade(UIFader::FadeIn, kShowFadeDuration, kShowFadeDelay);
    }
}

void UIManager::ShowMenu(const std::string& name) {
    if (name == "LevelComplete") {
        // The exchange empties unbanked_ as it is paid in, so showing this screen again banks
        // nothing twice. collectIndex is kept, because the video bonus is worked out from it.
        _orangeCount = CacheUtils::AddCoins(std::exchange(unbanked_, 0));
        SetText(_orangeCountText, _orangeCount);
        SetText(_collectCoinsText, collectIndex);
        SetText(_videoBonusCoinsText, 0);
        SetText(_totalCoinsText, _orangeCount);
        if (bv::Button* button = btn3xCollectCoins.get()) button->interactable = true;
        // Starts a new offer: until x3CollectCoins sets the flag again, a reward report pays
        // nothing.
        rewardRequested_ = false;
    } else if (name == "GameOver" || name == "HUD") {
        // Has to run before the counters are cleared below. After 12 picked coins, "GameOver"
        // holds 12 for ContinueLevel and the label falls back to the stored balance; "HUD" starts
        // afresh and drops anything held.
        heldCollect_ = name == "GameOver" ? collectIndex : 0;
        heldUnbanked_ = name == "GameOver" ? unbanked_ : 0;
        collectIndex = 0;
        unbanked_ = 0;
        _orangeCount = CacheUtils::GetInt(CacheUtils::KeyCoins);
        SetText(_orangeCountText, _orangeCount);
        bv::Log::Debug("{}", name);
    }
    ShowMenu(name, true);
}

void UIManager::ContinueLevel() {
    // Takes back what "GameOver" set aside and empties the held pair, so the same coins cannot be
    // restored twice.
    collectIndex = std::exchange(heldCollect_, 0);
    unbanked_ = std::exchange(heldUnbanked_, 0);
    // For display only, nothing is stored: a balance of 500 with 12 unbanked coins reads 512.
    _orangeCount = static_cast<int>(std::min<long long>(CacheUtils::GetInt(CacheUtils::KeyCoins) + unbanked_,
                                                        std::numeric_limits<int>::max()));
    SetText(_orangeCountText, _orangeCount);
    bv::Time::timeScale = 1.0f;
    // The two-argument form matters here: ShowMenu("HUD") would clear the counters just restored.
    ShowMenu("HUD", true);
    if (static_cast<int>(UIMenus.size()) > kReturnScreenIndex)
        if (bv::SceneObject* back = UIMenus[kReturnScreenIndex].UI_Gameobject.get()) back->SetActive(true);
}

// Switches without a fade and without touching the coins. "Pause" stops scaled time, and any other
// name sets it running again.
void UIManager::ShowMenu2(const std::string& name) {
    GlobalAudioPlayer::PlaySFX("CharSelect");
    bv::Time::timeScale = name == "Pause" ? 0.0f : 1.0f;
    DisableAllScreens();
    ShowScreen(name);
    if (name != "HUD") return;
    // DisableAllScreens has just hidden this screen too, so it is brought back beside the HUD. The
    // size is checked because CheckSceneData only logs a list that is too short.
    if (static_cast<int>(UIMenus.size()) > kReturnScreenIndex)
        if (bv::SceneObject* back = UIMenus[kReturnScreenIndex].UI_Gameobject.get()) back->SetActive(true);
}

bool UIManager::PauseForBackground() {
    // Time that already stands still means the game is paused, and a way out in progress must not
    // be covered by the pause screen.
    if (leaving_ || bv::Time::timeScale == 0.0f) return false;
    bool fighting = false;
    for (const UI_Screen& screen : UIMenus)
        if (screen.UI_Name == "HUD")
            if (const bv::SceneObject* obj = screen.UI_Gameobject.get()) fighting = obj->activeInHierarchy();
    // Without a visible HUD another screen is in front, and it is left as it is.
    if (!fighting) return false;
    bv::Time::timeScale = 0.0f;
    DisableAllScreens();
    return ShowScreen("Pause");
}

void UIManager::CloseMenu(const std::string& name) {
    for (const UI_Screen& screen : UIMenus)
        if (screen.UI_Name == name)
            if (bv::SceneObject* obj = screen.UI_Gameobject.get()) obj->SetActive(false);
}

void UIManager::HidePlayScreens() {
    for (const UI_Screen& screen : UIMenus) {
        if (screen.UI_Name != "HUD" && screen.UI_Name != InputManager::kTouchScreen) continue;
        bv::SceneObject* obj = screen.UI_Gameobject.get();
        // Only screens that were showing are noted, so ShowPlayScreens does not open one that was
        // closed before the cut-scene. A second call finds them inactive and adds no duplicates.
        if (!obj || !obj->activeSelf()) continue;
        obj->SetActive(false);
        hiddenForCutScene_.emplace_back(obj);
    }
    // A control hidden while pressed never sends its release.
    bv::TouchControls::ReleaseAllVirtual();
}

void UIManager::ShowPlayScreens() {
    // Does nothing if DisableAllScreens ran in between, since the list is then empty.
    for (const bv::Ref<bv::SceneObject>& ref : hiddenForCutScene_)
        if (bv::SceneObject* obj = ref.get()) obj->SetActive(true);
    hiddenForCutScene_.clear();
}

// ---- HUD figures

void UIManager::SetText(const bv::Ref<bv::Text>& label, int value) {
    if (bv::Text* t = label.get()) t->text = std::to_string(value);
}

void UIManager::LevelBar(float value) {
    // The wave controller reports from its start on (an arena's wakes after the boss's introduction).
    if (bv::SceneObject* banner = _levelBarBanner.get(); banner && !ShowsProgress()) banner->SetActive(false);
    // The value is a percentage: 37.5 fills 0.375 of the bar and prints as "37.5% ".
    if (bv::Image* fill = _levelCompleteBarBanner.get()) fill->SetFillAmount(value / 100.0f);
    if (bv::Text* t = _levelCompleteProgressBanner.get()) t->text = fmt::format("{:.1f}% ", value);
}

void UIManager::ShowFinish() {
    if (bv::SceneObject* banner = finishBanner.get()) banner->SetActive(true);
}

void UIManager::PickCoins() {
    // Two counts run side by side: unbanked_ is what the store has yet to receive, collectIndex
    // what the video bonus is based on. The second stops at the largest int, because going past it
    // would be undefined.
    ++unbanked_;
    if (collectIndex < std::numeric_limits<int>::max()) ++collectIndex;
    // Read afresh: a store that opened late has brought the real balance back since the level began.
    _orangeCount = static_cast<int>(std::min<long long>(CacheUtils::GetInt(CacheUtils::KeyCoins) + unbanked_,
                                                        std::numeric_limits<int>::max()));
    SetText(_orangeCountText, _orangeCount);
}

// ---- the tripled-coins offer

void UIManager::x3CollectCoins() {
    // Set before the ad is requested, so the callback finds it set even if it runs inside the
    // call.
    rewardRequested_ = true;
    bv::Ref<UIManager> self(this);
    Ads::BaseMobileAdsSDKManager::Instance()->ActionReward([self](bool success, bool gotReward) {
        if (UIManager* ui = self.get()) ui->RewardClosed(success, gotReward);
    });
    // Stays off until ShowMenu opens the next "LevelComplete" screen.
    if (bv::Button* button = btn3xCollectCoins.get()) button->interactable = false;
}

void UIManager::RewardClosed(bool /*success*/, bool gotReward) {
    Ads::LogUtils::Log("======== Reward Ads Close callback got reward? " +
                       std::string(Ads::KitText::BoolText(gotReward)) + "=============");
    // One payment per offer, however often the network reports the reward.
    if (!gotReward || !rewardRequested_) return;
    // Cleared before the routine starts, so a second report is turned away while the payment still
    // waits. A report without a reward leaves the flag set, and a later one with it can still pay.
    rewardRequested_ = false;
    StartRoutine(PayVideoBonus(), "PayVideoBonus");
}

bv::Routine UIManager::PayVideoBonus() {
    co_await bv::EndOfFrame{};
    // Paid on top of the coins already banked: 12 collected add 36 more. The product is 64-bit
    // because three times a large int does not fit in one; the label is capped, while AddCoins
    // gets the full amount.
    const long long bonus = 3LL * collectIndex;
    _orangeCount = CacheUtils::AddCoins(bonus);
    SetText(_videoBonusCoinsText,
            static_cast<int>(std::min<long long>(bonus, std::numeric_limits<int>::max())));
    SetText(_totalCoinsText, _orangeCount);
    SetText(_orangeCountText, _orangeCount);
    SSTools::ShowMessage("You got x3 coins.", SSTools::bottom, SSTools::threeSecond);
}

// ---- leaving from the pause screen

void UIManager::LoadScene(const std::string& name) {
    if (leaving_) return;
    // Set before the ad opens, so further presses are ignored while it is up.
    leaving_ = true;
    bv::Log::Debug("START");  // a trace of the way out, not a fault
    GlobalAudioPlayer::PlaySFX("ButtonStart");
    bv::Ref<UIManager> self(this);
    // The name is captured by copy, since the caller's string may be gone when the ad closes. The
    // scene change goes ahead whether or not the ad succeeded; the result is only logged.
    Ads::BaseMobileAdsSDKManager::Instance()->ActionInter("start", [self, name](bool success) {
        bv::Log::Debug("========start Inter Ads Close callback start {}=============",
                       Ads::KitText::BoolText(success));
        UIManager* ui = self.get();
        if (!ui) return;
        // Leaving from the pause screen: the next scene must not start frozen.
        bv::Time::timeScale = 1.0f;
        UISceneLoader::Begin(ui->gameObject(), name);
        if (UIFader* fader = ui->UI_fader.get())
            fader->Fade(UIFader::FadeOut, kLeaveFadeDuration, kLeaveFadeDelay);
    });
}

void UIManager::Restart() {
    if (leaving_) return;
    leaving_ = true;
    bv::Ref<UIManager> self(this);
    Ads::BaseMobileAdsSDKManager::Instance()->ActionInter("restart", [self](bool success) {
        bv::Log::Debug("========restart Inter Ads Close callback  {}=============",
                       Ads::KitText::BoolText(success));
        UIManager* ui = self.get();
        if (!ui) return;
        bv::Time::timeScale = 1.0f;
        // Looked up when the ad has closed, not when the button was pressed, so it is the
        // LevelInit present at that moment.
        LevelInit* level = ui->Level();
        if (!level) {
            bv::Log::Error("UIManager: Restart needs the scene's \"LevelInit\"; staying in this scene");
            // The player stays in this scene, so the ways out and the background pause have to
            // work again.
            ui->leaving_ = false;
            return;
        }
        bv::SceneManager::LoadSceneAsync(level->SceneName());
        if (UIFader* fader = ui->UI_fader.get())
            fader->Fade(UIFader::FadeOut, kLeaveFadeDuration, kLeaveFadeDelay);
        // DontDestroyOnLoad would carry this object into the reloaded scene, so it is removed by
        // hand.
        bv::Destroy(ui->gameObject());
    });
    GlobalAudioPlayer::PlaySFX("ButtonStart");
}

}  // namespace Brawlvane
