/*
 * Runs banner, interstitial and rewarded placements over one shared agent and turns its listener
 * events into the outcome of the kit's open requests. Without a game id the agent pointer stays
 * null, and readiness checks and shows then answer false. Otherwise the constructor registers the
 * listener, applies privacy, initialises the agent and asks for the placements. Readiness is read
 * from the agent at the moment of asking, and for a video the same question may start a reload. A
 * show opens a pending request, which the finish event closes through Finished.
 */
#include "ads/adapters/UnityAdsManager.h"

#include "ads/LogUtils.h"
#include "ads/StorePref.h"
#include "ads/adapters/AdapterSupport.h"

namespace Brawlvane::Ads {

namespace Ua = Sandbox::UnityAds;

UnityAdsManager::UnityAdsManager(const AdvertiserSettings& entry, bool isTestAdsMode,
                                 const AdPrivacy& privacy)
    : setting(entry) {
    const std::string gameId = setting.Data(InfoAdsType::AppId);
    if (gameId.empty()) {
        LogUtils::LogError("UnityAdsManager gameId is blank.");
        return;
    }
    weight = setting.weight;
    agent_ = Ua::Agent::Get();
    listener_ = std::make_shared<Ua::Listener>();
    listener_->OnReady = [this](const std::string& placementId) {
        // A banner that becomes ready while nobody has asked for it is hidden at once; ShowBanner
        // sets isShowing first, so a banner in use is left alone.
        if (placementId == setting.Data(InfoAdsType::BannerId) && !isShowing) agent_->HideBanner();
        // ClockOf gives null for the banner and for unknown ids, so only the two videos have their
        // loads timed.
        if (LoadClock* c = ClockOf(placementId))
            c->Answered(AdvertiserType::Unity,
                        c == &rewardClock_ ? SupportedAdTypes::Rewarded : SupportedAdTypes::Interstitial,
                        true);
    };
    listener_->OnError = [](const std::string& msg) { LogUtils::LogError("UnityAdsManager error: " + msg); };
    listener_->OnFailedToLoad = [this](const std::string& placementId, const std::string&) {
        if (LoadClock* c = ClockOf(placementId))
            c->Answered(AdvertiserType::Unity,
                        c == &rewardClock_ ? SupportedAdTypes::Rewarded : SupportedAdTypes::Interstitial,
                        false);
    };
    listener_->OnImpression = [this](const std::string& placementId, const Sandbox::PaidValue& v) {
        const auto format = placementId == setting.Data(InfoAdsType::RewardId)
                                ? SupportedAdTypes::Rewarded
                                : SupportedAdTypes::Interstitial;
        ReportImpression(
            {AdvertiserType::Unity, format, placementId, v.valueMicros, v.currency, v.precision});
    };
    listener_->OnFinish = [this](const std::string& placementId, Ua::ShowResult r) {
        Finished(placementId, r);
    };
    // The listener goes in before Initialize so that no event of the start-up is missed.
    agent_->AddListener(listener_);
    // Privacy is set before Initialize, so the agent already has the player's answer when it
    // starts and makes its first requests.
    ApplyPrivacy(privacy);
    agent_->Initialize(gameId, isTestAdsMode);
    agent_->SetBannerPosition(StorePref::BanerPosition() == 0 ? Ua::BannerPosition::TopCenter
                                                              : Ua::BannerPosition::BottomCenter);
    // Placements are asked for once; the agent keeps each one loaded after every show, and the back-off
    // asks again after a failed load.
    interReload_.Start();
    rewardReload_.Start();
    if (!StorePref::DisableBannerAds() && !IsBlankId(setting.Data(InfoAdsType::BannerId)))
        agent_->Load(setting.Data(InfoAdsType::BannerId), Sandbox::Format::Banner);
    if (!IsBlankId(setting.Data(InfoAdsType::InterId))) LoadVideo(InfoAdsType::InterId);
    if (!IsBlankId(setting.Data(InfoAdsType::RewardId))) LoadVideo(InfoAdsType::RewardId);
}

// Fetches the agent itself instead of using agent_, so the answer is passed on even when the
// constructor stopped at a blank game id.
void UnityAdsManager::ApplyPrivacy(const AdPrivacy& privacy) {
    auto agent = Ua::Agent::Get();
    agent->SetMetaData("gdpr.consent", privacy.userConsent ? "true" : "false");
    agent->SetMetaData("user.nonbehavioral", privacy.childDirected ? "true" : "false");
    // The sense is turned round here: doNotSell true is sent as consent "false".
    agent->SetMetaData("privacy.consent", privacy.doNotSell ? "false" : "true");
}

// The null test must come first, as agent_ is empty without a game id. This check only looks; the
// videos use ReadyOrReload, which may also ask for a load.
bool UnityAdsManager::Ready(InfoAdsType slot) const {
    const std::string id = setting.Data(slot);
    return agent_ && !IsBlankId(id) && agent_->IsReady(id);
}

bool UnityAdsManager::BannerLoaded() { return Ready(InfoAdsType::BannerId); }
bool UnityAdsManager::ReadyOrReload(InfoAdsType slot, bool showing, ReloadBackOff& reload) {
    const std::string id = setting.Data(slot);
    if (!agent_ || IsBlankId(id)) return false;
    // The Ads:: prefix is needed: inside the class the plain name finds this method and hides the
    // free function that holds the back-off logic.
    return Ads::ReadyOrReload(agent_->IsReady(id), showing, reload, "UnityAdsManager placement",
                              [&] { LoadVideo(slot); });
}

// The clock is started before the agent is called, so an answer that arrives during Load finds it
// already running.
void UnityAdsManager::LoadVideo(InfoAdsType slot) {
    const bool reward = slot == InfoAdsType::RewardId;
    (reward ? rewardClock_ : interClock_).Asked();
    agent_->Load(setting.Data(slot), reward ? Sandbox::Format::Rewarded : Sandbox::Format::Interstitial);
}

// Callers compare the returned address with rewardClock_ to tell the format, so this must hand out
// the members themselves, not copies.
LoadClock* UnityAdsManager::ClockOf(const std::string& placementId) {
    if (placementId == setting.Data(InfoAdsType::InterId)) return &interClock_;
    if (placementId == setting.Data(InfoAdsType::RewardId)) return &rewardClock_;
    return nullptr;
}

bool UnityAdsManager::InterLoaded() {
    return ReadyOrReload(InfoAdsType::InterId, inter_.open(), interReload_);
}
bool UnityAdsManager::RewardLoaded() {
    return ReadyOrReload(InfoAdsType::RewardId, reward_.open(), rewardReload_);
}

bool UnityAdsManager::ShowBanner() {
    if (!BannerLoaded()) return false;
    isShowing = true;
    agent_->ShowBanner(setting.Data(InfoAdsType::BannerId));
    return true;
}

void UnityAdsManager::HideBanner() {
    isShowing = false;
    if (agent_) agent_->HideBanner();
}

bool UnityAdsManager::ShowInter(AdsEventHandler callback) {
    // Asking through InterLoaded means that a refused show can also set off the reload.
    if (!InterLoaded()) {
        if (callback) callback(false);
        return false;
    }
    // The request is opened before the agent shows, so a finish raised from within Show still
    // finds its callback.
    inter_.Begin(std::move(callback));
    agent_->Show(setting.Data(InfoAdsType::InterId));
    return true;
}

bool UnityAdsManager::ShowReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) {
    if (!RewardLoaded()) {
        // A refusal still answers both callbacks, reward first and close second, the order
        // Finished keeps too.
        if (rewardCallback) rewardCallback(false, "", 0.0);
        if (callback) callback(false, false);
        return false;
    }
    reward_.Begin(std::move(callback), std::move(rewardCallback));
    agent_->Show(setting.Data(InfoAdsType::RewardId));
    return true;
}

void UnityAdsManager::Finished(const std::string& placementId, Ua::ShowResult result) {
    // The finish of one placement ends only its own request; an unknown one ends whatever is open.
    const bool isInter = placementId == setting.Data(InfoAdsType::InterId);
    const bool isReward = placementId == setting.Data(InfoAdsType::RewardId);
    const bool known = isInter || isReward;
    // A failed result means nothing was shown: the request ends as not shown, not as a success.
    const bool shown = result != Ua::ShowResult::Failed;
    if (LoadClock* c = ClockOf(placementId)) c->Asked();  // the agent loads the placement again by itself
    // The reward is settled before End closes the request. For the reward placement, Finished pays
    // and ends as shown, Failed denies and ends as not shown, and any other result denies but ends
    // as shown.
    if (isReward || !known) {
        if (result == Ua::ShowResult::Finished)
            reward_.Pay("", 0.0);
        else
            reward_.Deny();
        reward_.End(shown);
    }
    if (isInter || !known) inter_.End(shown);
}

}  // namespace Brawlvane::Ads
