#pragma once
/// AdsTest: the kit's start-up component in the scene loaded at launch. On its first frame it asks for
/// tracking permission, starts the kit with the configuration address, keeps the screen awake and starts
/// analytics and push notifications.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bv {
class Button;
}

namespace Brawlvane::Ads {

class AdsTest : public bv::Behaviour {
public:
    /// The analytics set-up of the start-up. The game's analytics hands these in as it starts: the kit
    /// sits below the game and cannot name them.
    struct Analytics {
        std::function<void(const std::string& apiKey)> initMetrica;
        std::function<void()> initFacebook;
    };
    static void SetAnalytics(Analytics analytics);

    /// The start-up of a launch: the loaded scenes' AdsTest, or a new one on a surviving object
    /// "AdsTest" when the launch scene has none. The analytics file opens beside the preferences store.
    static AdsTest* AtLaunch();
    /// The end of a run: says so when the configuration reply never came, instead of ending silently.
    static void AtRunEnd();

    AdsTest();
    void Start() override;
    void Fields(bv::FieldVisitor& f) override;

    // Buttons of the scene's test panel; the start-up itself does not use them.
    bv::Ref<bv::Button> interButton;
    bv::Ref<bv::Button> rewardButton;
    bv::Ref<bv::Button> bannerHide;
    bv::Ref<bv::Button> bannerShow;
    /// When this component was made, in ticks of 100 ns since 0001-01-01.
    std::int64_t curr = 0;

    /// Told after the kit's initialisation completed, the adapters exist and the outcome line is logged.
    std::function<void(bool success)> onInitDone;

private:
    void OnInit(bool success);
};

}  // namespace Brawlvane::Ads
