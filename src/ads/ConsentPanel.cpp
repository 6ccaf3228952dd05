/*
 * Shows the stored privacy choices and passes button presses to the kit. Refresh reads the store
 * again each time, so the panel keeps no copy of the answer that could go stale. An answer must be
 * stored before the screen can close, which fixes the order of the steps in Answer.
 */
#include "ads/ConsentPanel.h"

#include "ads/BaseMobileAdsSDKManager.h"
#include "ads/Consent.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brawlvane::Ads {
namespace {

const bv::Color kOn(0.24f, 0.66f, 0.3f, 1.0f);
const bv::Color kOff(0.55f, 0.57f, 0.65f, 1.0f);

const char* StatusText(ConsentAnswer a) {
    switch (a) {
        case ConsentAnswer::Accepted:
            return "You accepted personalised ads";
        case ConsentAnswer::Declined:
            return "You declined: ads are not personalised";
        default:
            return "Until you answer, ads are not personalised";
    }
}

}  // namespace

BV_REGISTER_COMPONENT(ConsentPanel);

void ConsentPanel::Fields(bv::FieldVisitor& f) {
    f("screen", screen)("status", status)("doNotSellIcon", doNotSellIcon)("backButton", backButton);
}

void ConsentPanel::Start() {
    if (askAtFirstLaunch && Consent::Answer() == ConsentAnswer::Unanswered) Open();
    Refresh();
}

bool ConsentPanel::showing() const { return screen && screen->activeSelf(); }

void ConsentPanel::Open() {
    if (bv::SceneObject* s = screen.get()) s->SetActive(true);
    Refresh();
}

void ConsentPanel::Close() {
    // Without this, the question could be dismissed unanswered. Answer gets past it because the
    // kit has stored the choice by then.
    if (Consent::Answer() == ConsentAnswer::Unanswered) return;
    if (bv::SceneObject* s = screen.get()) s->SetActive(false);
}

void ConsentPanel::Accept() { Answer(true); }
void ConsentPanel::Decline() { Answer(false); }

void ConsentPanel::Answer(bool accepted) {
    // Through the kit, so the live networks hear it at once; the answer is stored there.
    BaseMobileAdsSDKManager::Instance()->SetPrivacy(accepted, false);
    Refresh();
    Close();
}

void ConsentPanel::ToggleDoNotSell() {
    // The new value is the opposite of the stored one, so a second press undoes the first; the
    // screen stays open.
    BaseMobileAdsSDKManager::Instance()->SetDoNotSell(!Consent::DoNotSell());
    Refresh();
}

void ConsentPanel::Refresh() {
    const ConsentAnswer answer = Consent::Answer();
    if (bv::Text* t = status.get()) t->text = StatusText(answer);
    if (bv::Image* i = doNotSellIcon.get()) i->color = Consent::DoNotSell() ? kOn : kOff;
    // BACK is hidden in exactly the state in which Close would refuse.
    if (bv::SceneObject* b = backButton.get()) b->SetActive(answer != ConsentAnswer::Unanswered);
}

}  // namespace Brawlvane::Ads
