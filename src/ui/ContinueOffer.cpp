#include "ui/ContinueOffer.h"

#include <string>

#include "ads/BaseMobileAdsSDKManager.h"
#include "ads/KitText.h"
#include "ads/LogUtils.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GameMessages.h"
#include "ui/UIManager.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ContinueOffer);

namespace {

/// The hero to bring back; none after a fall into the kill box.
bv::SceneObject* Hero() {
    bv::SceneObject* hero = bv::SceneObject::FindWithTag("Player");
    return hero && !hero->destroying() ? hero : nullptr;
}

}  // namespace

void ContinueOffer::OnEnable() {
    // The UI root lives for one attempt: a restart makes a fresh one with the offer open again.
    if (bv::SceneObject* b = button.get()) b->SetActive(!taken_ && Hero());
}

void ContinueOffer::Continue() {
    if (taken_) return;
    taken_ = true;
    waiting_ = true;
    if (bv::SceneObject* b = button.get()) b->SetActive(false);
    bv::Ref<ContinueOffer> self(this);
    Ads::BaseMobileAdsSDKManager::Instance()->ActionReward(kAdEvent, [self](bool success, bool gotReward) {
        if (ContinueOffer* offer = self.get()) offer->AdClosed(success, gotReward);
    });
}

void ContinueOffer::AdClosed(bool success, bool gotReward) {
    Ads::LogUtils::Log("======== Continue Reward Ads Close callback " +
                       std::string(Ads::KitText::BoolText(success)) + " got reward? " +
                       std::string(Ads::KitText::BoolText(gotReward)) + "=============");
    // One continue per offer, however often the network reports the reward.
    if (!waiting_ || !gotReward) return;
    waiting_ = false;
    bv::SceneObject* hero = Hero();
    if (!hero) return;
    hero->SendMessage(GameMessage::Revive);
    if (auto* ui = gameObject()->GetComponentInParent<UIManager>()) ui->ContinueLevel();
}

}  // namespace Brawlvane
