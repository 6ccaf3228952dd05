/*
 * Limits the prize wheel to one spin per waiting time, with a reward ad as the way to skip the
 * wait. The time of the last spin is held in lastSpinTime and in the store under key, and
 * readiness is worked out from it. The spin button's interactable flag is the state the other
 * methods go by: while it is off, Update counts down and switches it on at the end. SpinAction
 * starts the wheel, and SpinEnd records the win, restarts the wait and opens the popup.
 */
#include "menu/wheel/Spinning.h"

#include <fmt/format.h>

#include <cmath>

#include "ads/BaseMobileAdsSDKManager.h"
#include "ads/KitText.h"
#include "ads/LogUtils.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/CacheUtils.h"
#include "game/GlobalAudioPlayer.h"
#include "menu/wheel/FeedBack.h"
#include "menu/wheel/PickerWheel.h"
#include "platform/LocalClock.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(Spinning);

void Spinning::Fields(bv::FieldVisitor& f) {
    f("TimeSpin", TimeSpin)("uiSpinButton", uiSpinButton)("uiResetButton", uiResetButton);
    f("uiSpinButtonText", uiSpinButtonText)("feedBack", feedBack)("pickerWheel", pickerWheel)("key", key);
}

std::optional<std::uint64_t> Spinning::ParseTicks(std::string_view text) {
    // The largest 64-bit value has 20 digits, so longer text cannot fit.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, as unsigned overflow would wrap unnoticed. After
        // 1844674407370955161 a final 5 still fits and a 6 is refused.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// 3725.9 seconds give 1 hour and a rest of 125, shown as "1h 02m 05s "; fractions are dropped.
std::string Spinning::Countdown(float remainingSeconds) {
    const int h = static_cast<int>(std::floor(remainingSeconds)) / 3600;
    const int rest = static_cast<int>(remainingSeconds - static_cast<float>(h * 3600));
    return fmt::format("{}h {:02}m {:02}s ", h, rest / 60, rest % 60);
}

void Spinning::Start() {
    const std::string stored = CacheUtils::GetString(key);
    // No stored time, or text that is not a number, leaves lastSpinTime as it was.
    if (!stored.empty()) {
        if (auto ticks = ParseTicks(stored))
            lastSpinTime = *ticks;
        else
            bv::Log::Warning("Spinning: \"{}\" holds \"{}\", not a time; the wheel is ready", key, stored);
    }
    if (!IsReady()) SetSpinClickable(false);
    ShowReset(!SpinClickable());
    if (bv::Button* reset = uiResetButton.get()) reset->onClick.AddListener(this, [this] { ResetTime(); });
    if (bv::Button* spin = uiSpinButton.get()) spin->onClick.AddListener(this, [this] { SpinAction(); });
}

float Spinning::RemainingSeconds() {
    const std::uint64_t now = LocalClock::Ticks();
    // A clock set back before the last spin would wrap the unsigned difference into "ready"; the wait
    // starts again from now instead (never longer than one wait, never free).
    if (now < lastSpinTime) {
        lastSpinTime = now;
        CacheUtils::SetString(key, std::to_string(lastSpinTime));
    }
    // Ticks are cut to whole milliseconds, the unit TimeSpin is counted in.
    const std::uint64_t elapsedMs = (now - lastSpinTime) / LocalClock::kTicksPerMillisecond;
    // In double until the end: a float of some 86 million milliseconds is off by up to 4.
    return static_cast<float>((static_cast<double>(TimeSpin) - static_cast<double>(elapsedMs)) / 1000.0);
}

// Exactly 0 seconds left still counts as waiting, the same test as in Update. The call may also
// rewrite the stored time when the clock has gone back.
bool Spinning::IsReady() { return RemainingSeconds() < 0.0f; }

void Spinning::Update() {
    // The button stays clickable during a spin, so this return also keeps Update from overwriting
    // "Spinning...".
    if (SpinClickable()) return;
    const float remaining = RemainingSeconds();
    if (remaining < 0.0f) {
        SetSpinClickable(true);
        ShowReset(false);
        Caption("Spin");
    } else {
        Caption(Countdown(remaining));
    }
}

void Spinning::SpinAction() {
    PickerWheel* wheel = pickerWheel.get();
    // IsSpinning is what stops a second press, since the button is not switched off until SpinEnd.
    if (!wheel || wheel->IsSpinning() || !SpinClickable()) return;
    Caption("Spinning...");
    bv::Ref<Spinning> self(this);
    // Registered before Spin, and through a Ref because the wheel keeps the callback and may call
    // it after this object is gone.
    wheel->OnSpinEnd([self](const WheelPiece& piece) {
        if (Spinning* s = self.get()) s->SpinEnd(piece);
    });
    wheel->Spin();
}

void Spinning::SpinEnd(const WheelPiece& piece) {
    PickerWheel* wheel = pickerWheel.get();
    if (wheel && piece.Index >= 0 && piece.Index < static_cast<int>(wheel->wheelPieces.size())) {
        // The piece passed in is a copy, so the win is marked on the wheel's own entry. The
        // weights are summed again afterwards, so that the next draw sees the change.
        wheel->wheelPieces[piece.Index].PickIt();
        wheel->CalculateWeightsAndIndices();
    }
    // The new time is stored before the popup opens and pays, so the wait holds even if the menu
    // is left at that point.
    lastSpinTime = LocalClock::Ticks();
    CacheUtils::SetString(key, std::to_string(lastSpinTime));
    SetSpinClickable(false);
    if (FeedBack* popup = feedBack.get()) popup->Show(piece);
    ShowReset(true);
}

void Spinning::ResetTime() {
    // The ad closes at some later time, when this object may no longer exist.
    bv::Ref<Spinning> self(this);
    Ads::BaseMobileAdsSDKManager::Instance()->ActionReward([self](bool success, bool gotReward) {
        if (Spinning* s = self.get()) s->RewardClosed(success, gotReward);
    });
}

void Spinning::RewardClosed(bool /*success*/, bool gotReward) {
    Ads::LogUtils::Log("======== Reward Ads Close callback got reward? " +
                       std::string(Ads::KitText::BoolText(gotReward)) + "=============");
    // Only the reward counts: an ad closed without it leaves the wait running.
    if (!gotReward) return;
    GlobalAudioPlayer::PlaySFX("CharSelect");
    SetSpinClickable(true);
    Caption("Spin");
    ShowReset(false);
    // Clearing both the field and the key ends the wait now and after a restart; the key alone
    // would leave the old time in use here.
    lastSpinTime = 0;
    CacheUtils::DeleteKey(key);
}

void Spinning::SetSpinClickable(bool on) {
    if (bv::Button* b = uiSpinButton.get()) b->interactable = on;
}

// A missing button reads as not clickable, so SpinAction refuses to spin.
bool Spinning::SpinClickable() const {
    const bv::Button* b = uiSpinButton.get();
    return b && b->interactable;
}

void Spinning::ShowReset(bool on) {
    if (bv::Button* b = uiResetButton.get()) b->gameObject()->SetActive(on);
}

void Spinning::Caption(const std::string& text) {
    if (bv::Text* t = uiSpinButtonText.get()) t->text = text;
}

}  // namespace Brawlvane
