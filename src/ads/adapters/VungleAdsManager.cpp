/*
 * Keeps a ready flag for each of three placements, fed by the agent's playable events, and answers
 * the kit's questions from those flags. The constructor wires the listener and starts the agent;
 * the first loads wait until Initialized is called. A video show clears its flag, opens a pending
 * request and plays the ad. AdEnded or PlayFailed then closes that request and loads the placement
 * again, and the flag comes back with the next playable event. The load clocks are started by
 * LoadVideo and answered by Playable or PlayFailed.
 */
#include "ads/adapters/VungleAdsManager.h"

#include "ads/LogUtils.h"
#include "ads/StorePref.h"
#include "ads/adapters/AdapterSupport.h"

namespace Brawlvane::Ads {

namespace Vg = Sandbox::Vungle;

VungleAdsManager::VungleAdsManager(const AdvertiserSettings& setting, const AdPrivacy& privacy) {
    // The ids are copied before the app id is checked, because later calls compare against them
    // whether or not an agent was set up.
    INTER_ID = setting.Data(InfoAdsType::InterId);
    BANNER_ID = setting.Data(InfoAdsType::BannerId);
    REWARD_ID = setting.Data(InfoAdsType::RewardId);
    weight = setting.weight;
    const std::string appId = setting.Data(InfoAdsType::AppId);
    if (IsBlankId(appId)) {
        LogUtils::LogError("VungleAdsManager gameId is blank.");
        return;
    }
    agent_ = Vg::Agent::Get();
    listener_ = std::make_shared<Vg::Listener>();
    listener_->OnInitialized = [this] { Initialized(); };
    listener_->OnPlayable = [this](const std::string& id, bool on) { Playable(id, on); };
    listener_->OnAdEnd = [this](const std::string& id) { AdEnded(id); };
    listener_->OnError = [this](const std::string& id, const std::string& msg) { PlayFailed(id, msg); };
    listener_->OnImpression = [this](const std::string& id, const Sandbox::PaidValue& v) {
        const auto format = id == REWARD_ID ? SupportedAdTypes::Rewarded : SupportedAdTypes::Interstitial;
        ReportImpression({AdvertiserType::Vungle, format, id, v.valueMicros, v.currency, v.precision});
    };
    // Both the listener and the privacy answer must be in place before Init, since its
    // OnInitialized event starts the first loads.
    agent_->SetListener(listener_);
    agent_->SetLogEnable(LogUtils::Enabled());
    ApplyPrivacy(privacy);
    interReload_.Start();
    rewardReload_.Start();
    agent_->Init(appId);
}

// The format follows from the id alone: anything but REWARD_ID is timed and loaded as an
// interstitial, so the banner must not come through here. The clock starts first in case the agent
// answers within LoadAd.
void VungleAdsManager::LoadVideo(const std::string& placementId) {
    const bool reward = placementId == REWARD_ID;
    (reward ? rewardClock_ : interClock_).Asked();
    agent_->LoadAd(placementId, reward ? Sandbox::Format::Rewarded : Sandbox::Format::Interstitial);
}

bool VungleAdsManager::InterLoaded() {
    if (!agent_ || IsBlankId(INTER_ID)) return false;
    // The open request is passed along because the flag is also false while an ad is on screen,
    // which is not a failed load.
    return ReadyOrReload(interReady, inter_.open(), interReload_, "VungleAdsManager inter",
                         [this] { LoadVideo(INTER_ID); });
}

bool VungleAdsManager::RewardLoaded() {
    if (!agent_ || IsBlankId(REWARD_ID)) return false;
    return ReadyOrReload(rewardReady, reward_.open(), rewardReload_, "VungleAdsManager reward",
                         [this] { LoadVideo(REWARD_ID); });
}

void VungleAdsManager::ApplyPrivacy(const AdPrivacy& privacy) {
    // Goes to the shared agent directly, so this works even if a blank app id left agent_ null.
    auto agent = Vg::Agent::Get();
    agent->UpdateConsentStatus(privacy.userConsent);
    agent->UpdateCoppaStatus(privacy.childDirected);
    agent->UpdateCCPAStatus(privacy.doNotSell);
}

void VungleAdsManager::Initialized() {
    // Each ad type stands on its own: a missing banner id does not stop the videos.
    if (IsBlankId(BANNER_ID))
        LogUtils::LogError("VungleAdsManager banner is blank.");
    else if (!StorePref::DisableBannerAds())
        agent_->LoadBanner(BANNER_ID, StorePref::BanerPosition() == 0 ? Vg::BannerPosition::TopCenter
                                                                      : Vg::BannerPosition::BottomCenter);
    if (IsBlankId(INTER_ID))
        LogUtils::LogError("VungleAdsManager inter is blank.");
    else
        LoadVideo(INTER_ID);
    if (IsBlankId(REWARD_ID))
        LogUtils::LogError("VungleAdsManager reward is blank.");
    else
        LoadVideo(REWARD_ID);
}

void VungleAdsManager::Playable(const std::string& placementId, bool playable) {
    // The flags follow the network: a placement that was shown is not ready until it says so again.
    if (placementId == BANNER_ID) {
        // The flag is updated for both values, but only a banner that turns playable while hidden
        // is closed, which keeps a fresh load off the screen until ShowBanner.
        banerReady = playable;
        if (playable && !bannerShowing_) agent_->CloseBanner(BANNER_ID);
    }
    if (placementId == INTER_ID) interReady = playable;
    if (placementId == REWARD_ID) rewardReady = playable;
    // Only a playable event counts as a load's answer here. Turning unplayable also happens when
    // an ad is used up, so failed loads are reported by PlayFailed instead.
    if (playable && placementId == INTER_ID)
        interClock_.Answered(AdvertiserType::Vungle, SupportedAdTypes::Interstitial, true);
    if (playable && placementId == REWARD_ID)
        rewardClock_.Answered(AdvertiserType::Vungle, SupportedAdTypes::Rewarded, true);
}

bool VungleAdsManager::ShowBanner() {
    // No null test is needed: the flag is set only by the listener, which exists only once agent_
    // does.
    if (!banerReady) return false;
    bannerShowing_ = true;
    agent_->ShowBanner(BANNER_ID);
    return true;
}

void VungleAdsManager::HideBanner() {
    bannerShowing_ = false;
    if (agent_ && !BANNER_ID.empty()) agent_->CloseBanner(BANNER_ID);
}

bool VungleAdsManager::ShowInter(AdsEventHandler callback) {
    // Reads the flag directly, so unlike InterLoaded a refusal here does not ask for a reload.
    if (!interReady || !agent_) {
        if (callback) callback(false);
        return false;
    }
    // Cleared by hand without waiting for the network's event, so a second call right after this
    // one is refused and cannot replace the open request.
    interReady = false;
    inter_.Begin(std::move(callback));
    agent_->PlayAd(INTER_ID, {{"orientation", true}});
    return true;
}

Vg::Options VungleAdsManager::RewardOptions() {
    return {{"alertTitle", std::string("Vungle Ads!")},
            {"alertText",
             std::string("If the video isn't completed you won't get your reward! Are you sure you want "
                         "to close early?")},
            {"closeText", std::string("Close")},
            {"continueText", std::string("Keep Watching")}};
}

bool VungleAdsManager::ShowReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) {
    if (!rewardReady || !agent_) {
        if (rewardCallback) rewardCallback(false, "", 0.0);
        if (callback) callback(false, false);
        return false;
    }
    // The flag drops and the request opens before PlayAd, so an event raised during that call
    // meets the new state.
    rewardReady = false;
    reward_.Begin(std::move(callback), std::move(rewardCallback));
    agent_->PlayAd(REWARD_ID, RewardOptions());
    return true;
}

void VungleAdsManager::AdEnded(const std::string& placementId) {
    const bool isReward = placementId == REWARD_ID;
    const bool isInter = placementId == INTER_ID;
    // A repeated end event finds no open request and must not load the placement twice.
    const bool wasOpen = (isReward && reward_.open()) || (isInter && inter_.open());
    if (isReward) {
        reward_.Pay("", 0.0);
        reward_.End(true);
    }
    if (isInter) inter_.End(true);
    if (wasOpen) LoadVideo(placementId);
}

// One error event serves both loads and shows, and the open request tells them apart. With a
// rewarded show open, the error fails the request and reloads; with none open, it only stops the
// clock, and the next RewardLoaded call lets the back-off decide.
void VungleAdsManager::PlayFailed(const std::string& placementId, const std::string& message) {
    LogUtils::Log("VungleAdsManager error for " + placementId + ": " + message);
    // An error with no show open answers a load.
    if (placementId == INTER_ID && !inter_.open())
        interClock_.Answered(AdvertiserType::Vungle, SupportedAdTypes::Interstitial, false);
    if (placementId == REWARD_ID && !reward_.open())
        rewardClock_.Answered(AdvertiserType::Vungle, SupportedAdTypes::Rewarded, false);
    if (placementId == REWARD_ID && reward_.open()) {
        reward_.Fail();
        LoadVideo(REWARD_ID);
    }
    if (placementId == INTER_ID && inter_.open()) {
        inter_.End(false);
        LoadVideo(INTER_ID);
    }
}

}  // namespace Brawlvane::Ads
