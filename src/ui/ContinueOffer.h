#pragma once
// The game-over screen's CONTINUE: once per attempt, a rewarded ad brings the hero back with full
// health and the level goes on. The offer is gone from the moment it is taken, so an ad that is
// refused, fails or times out leaves the player at game over with RESTART and MENU.
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class ContinueOffer : public bv::Behaviour {
public:
    /// The CONTINUE button's object.
    bv::Ref<bv::SceneObject> button;

    static constexpr const char* kAdEvent = "continue";

    void Fields(bv::FieldVisitor& f) override { f("button", button); }
    static void Messages(bv::MessageTable<ContinueOffer>& m) { m.on("Continue", &ContinueOffer::Continue); }
    void OnEnable() override;

    void Continue();
    /// The rewarded ad's close callback.
    void AdClosed(bool success, bool gotReward);
    /// The offer was taken in this attempt.
    bool taken() const { return taken_; }

private:
    bool taken_ = false;
    bool waiting_ = false;
};

}  // namespace Brawlvane
