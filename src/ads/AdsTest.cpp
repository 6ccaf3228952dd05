/*
 * Brings up the ads kit for a launch. AtLaunch opens the analytics file and finds or makes the
 * component; its Start then asks for tracking permission, begins the kit's initialisation and
 * starts analytics and push without waiting for the configuration reply. The reply arrives later
 * in OnInit, which finishes the adapters' debug set-up, logs the outcome and tells onInitDone.
 * AtRunEnd covers a run that stops before that reply.
 */
#include "ads/AdsTest.h"

#include <chrono>

#include "ads/AdSettings.h"
#include "ads/BaseMobileAdsSDKManager.h"
#include "ads/CheckUpdate.h"
#include "ads/KitPrefs.h"
#include "ads/KitText.h"
#include "ads/LogUtils.h"
#include "ads/MobileAdsSDKManager.h"
#include "ads/StorePref.h"
#include "ads/adapters/IronsourceAdsManager.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "platform/Screen.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/sandbox/SandboxPush.h"
#include "platform/sandbox/SandboxTracking.h"

namespace Brawlvane::Ads {
namespace {

// A function-local static is built on first use, so SetAnalytics works whatever the order in which
// static objects are constructed.
AdsTest::Analytics& AnalyticsHooks() {
    static AdsTest::Analytics hooks;
    return hooks;
}

// Ticks of 100 ns from 0001-01-01 to the Unix epoch.
constexpr std::int64_t kEpochTicks = 621355968000000000LL;

std::int64_t NowTicks() {
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // One tick is 100 ns: one second after the Unix epoch is 1,000,000,000 ns, which adds
    // 10,000,000 ticks to kEpochTicks.
    return kEpochTicks + since / 100;
}

}  // namespace

// Must be called before Start, which reads the hooks once; hooks set later are not run for that
// start.
void AdsTest::SetAnalytics(Analytics analytics) { AnalyticsHooks() = std::move(analytics); }

AdsTest::AdsTest() : curr(NowTicks()) {}

void AdsTest::Fields(bv::FieldVisitor& f) {
    f("interButton", interButton)("rewardButton", rewardButton)("bannerHide", bannerHide)("bannerShow",
                                                                                          bannerShow);
}

AdsTest* AdsTest::AtLaunch() {
    AnalyticsSink::Open(AnalyticsSink::PathBeside(bv::Prefs::Path()));
    AdsTest* startUp = bv::SceneObject::FindObjectOfType<AdsTest>();
    // A component already in a scene wins, so its serialized button references are kept and no
    // second start-up is made.
    if (!startUp) {
        bv::SceneObject* obj = bv::SceneObject::Create("AdsTest");
        bv::DontDestroyOnLoad(obj);
        startUp = obj->AddComponent<AdsTest>();
    }
    // The kit's own lines stay silent until its configuration turns logging on; a run still tells
    // that the kit started and what it asked for.
    const std::string url = CheckUpdate::ConfigUrl();
    bv::Log::Info("ads kit: start-up, configuration address {}", url.empty() ? "none" : url);
    return startUp;
}

void AdsTest::AtRunEnd() {
    // Existing rather than Instance: the end of a run must not create a manager just to ask it.
    BaseMobileAdsSDKManager* manager = BaseMobileAdsSDKManager::Existing();
    if (manager && manager->configurationInFlight())
        bv::Log::Info("ads kit: the run ended while the configuration request was in flight (no reply yet)");
}

void AdsTest::Start() {
    Sandbox::Vungle::RequestTrackingAuthorization();

    // The reply may come after this component is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    bv::Ref<AdsTest> self(this);
    MobileAdsSDKManager::InitSDK(
        CheckUpdate::ConfigUrl(),
        [self](bool success) {
            if (AdsTest* t = self.get()) t->OnInit(success);
        },
        false);

    Screen::SetNeverSleep(true);

    const AdSettings* settings = AdSettings::Shipped();
    const Analytics& analytics = AnalyticsHooks();
    if (analytics.initMetrica) analytics.initMetrica(settings ? settings->metricaApiKey : std::string());

    Sandbox::Push::StartInit(settings ? settings->pushAppId : std::string())
        .HandleNotificationOpened([](const Sandbox::Push::OpenedNotification& n) {
            LogUtils::LogError("Push notification opened: " + n.notificationId + " " + n.title);
        })
        .EndInit();

    if (analytics.initFacebook) analytics.initFacebook();
}

void AdsTest::OnInit(bool success) {
    LogUtils::LogError("========InitSDK Callback done=============");
    // The comparison is exact: a stored "1" leaves the adapters' debugging off.
    const bool debug = StorePref::GetTrimmed(PrefKey::DEBUG, "false") == "true";
    for (auto& adapter : BaseMobileAdsSDKManager::Instance()->AdsManagerList())
        if (auto* is = dynamic_cast<IronsourceAdsManager*>(adapter.get())) is->SetAdaptersDebug(debug);
    // The raw debug switch, for whoever reads the log; it reports nothing wrong.
    bv::Log::Info("Google " + KitPrefs::GetString(PrefKey::DEBUG, "false"));
    // The run's one line about the configuration: what this launch's request really did.
    BaseMobileAdsSDKManager* manager = BaseMobileAdsSDKManager::Instance();
    bv::Log::Info("ads kit: initialised with {} networks, {}", manager->AdsManagerList().size(),
                  manager->configuration().Describe());
    // Runs last, so the handler finds the adapters' debug switch already set.
    if (onInitDone) onInitDone(success);
}

BV_REGISTER_COMPONENT(AdsTest);

}  // namespace Brawlvane::Ads
