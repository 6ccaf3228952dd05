#pragma once
// The wheel's daily timer: one spin every TimeSpin milliseconds of the local clock, a countdown on the
// spin button while waiting, and a rewarded ad that cancels the wait.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bv {
class Button;
class Text;
}  // namespace bv

namespace Brawlvane {

class FeedBack;
class PickerWheel;
struct WheelPiece;

class Spinning : public bv::Behaviour {
public:
    /// Milliseconds between spins.
    float TimeSpin = 86'400'000.0f;
    bv::Ref<bv::Button> uiSpinButton;
    /// Watch an ad to spin now.
    bv::Ref<bv::Button> uiResetButton;
    bv::Ref<bv::Text> uiSpinButtonText;
    bv::Ref<FeedBack> feedBack;
    bv::Ref<PickerWheel> pickerWheel;
    /// Local tick count of the last spin (0: never).
    std::uint64_t lastSpinTime = 0;
    std::string key = "TimeSpin";

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// The wait is over.
    bool IsReady();
    /// Seconds still to wait (negative once ready).
    float RemainingSeconds();
    void SpinAction();
    /// Asks for a rewarded ad; a granted reward makes the wheel spinnable at once.
    void ResetTime();
    /// The rewarded ad closed.
    void RewardClosed(bool success, bool gotReward);

    /// The stored time: decimal digits only, anything else reads as absent.
    static std::optional<std::uint64_t> ParseTicks(std::string_view text);
    /// "h" + "h " + "mm" + "m " + "ss" + "s " for the seconds left.
    static std::string Countdown(float remainingSeconds);

private:
    void SpinEnd(const WheelPiece& piece);
    void SetSpinClickable(bool on);
    bool SpinClickable() const;
    void ShowReset(bool on);
    void Caption(const std::string& text);
};

}  // namespace Brawlvane
