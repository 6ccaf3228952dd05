// One interstitial decision of the mediation manager with 8 networks (target: well under 5 µs):
// event filter, gates, house-ad check, pick, hand-over and the analytics event, with kit logging off.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "ads/AdSettings.h"
#include "ads/AdsKitState.h"
#include "ads/BaseMobileAdsSDKManager.h"
#include "ads/IAdsManager.h"
#include "ads/StorePref.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "platform/AppInfo.h"

namespace {

using Brawlvane::Ads::AdvertiserType;
using Brawlvane::Ads::BaseMobileAdsSDKManager;

constexpr int kNetworks = 8;

// A network that answers at once: its show ends in callback(true) before returning, so a decision
// leaves nothing pending and every iteration starts from the same state.
class InstantNetwork : public Brawlvane::Ads::IAdsManager {
public:
    InstantNetwork(AdvertiserType type, int weight, bool ready)
        : type_(type), weight_(weight), ready_(ready) {}
    bool BannerLoaded() override { return false; }
    bool InterLoaded() override { return ready_; }
    bool RewardLoaded() override { return ready_; }
    bool ShowBanner() override { return false; }
    void HideBanner() override {}
    bool ShowInter(Brawlvane::Ads::AdsEventHandler callback) override {
        ++shows;
        if (callback) callback(true);
        return true;
    }
    bool ShowReward(Brawlvane::Ads::RewardEventCloseHandler callback,
                    Brawlvane::Ads::RewardEventHandler rewardCallback) override {
        if (rewardCallback) rewardCallback(true, "coins", 5);
        if (callback) callback(true, true);
        return true;
    }
    AdvertiserType IsAdsType() override { return type_; }
    void ApplyPrivacy(const Brawlvane::Ads::AdPrivacy&) override {}
    int Weight() override { return weight_; }

    long long shows = 0;

private:
    AdvertiserType type_;
    int weight_;
    bool ready_;
};

// The game's listener counts events; this one only keeps the strings alive long enough to be seen.
struct CountingListener : Brawlvane::Ads::IAnalyticListener {
    void LogEvent(const std::string& action, const std::string& message) override {
        ++events;
        benchmark::DoNotOptimize(action.size() + message.size());
    }
    long long events = 0;
};

// The Android player with an initialised kit and 8 networks. Ready networks: in order mode only the
// last (the pick asks all 8); in weight mode all 8, weights 1..8.
class Kit {
public:
    explicit Kit(Brawlvane::Ads::MediationMode mode) {
        bv::Log::SetConsoleQuiet(true);
        bv::Prefs::Open(":memory:");
        engine_ = std::make_unique<bv::Engine>();
        Brawlvane::AppInfo::SetPlatformCode(Brawlvane::AppInfo::kAndroid);
        bv::Resources::Add(Brawlvane::Ads::StorePref::AdsSettingDataFileName(),
                           std::make_unique<Brawlvane::Ads::AdSettings>());
        // The filter a shipped configuration carries; the benchmarks ask with "next".
        bv::Prefs::SetString(Brawlvane::Ads::PrefKey::EVA_INTER, "start, restart, next");
        BaseMobileAdsSDKManager::InitSDK("", nullptr, false);
        manager = BaseMobileAdsSDKManager::Instance();
        manager->adSettings()->mediationMode = mode;
        const bool byWeight = mode == Brawlvane::Ads::MediationMode::PercentMediation;
        static constexpr AdvertiserType kTypes[kNetworks] = {
            AdvertiserType::Admob,      AdvertiserType::Facebook, AdvertiserType::Ironsource,
            AdvertiserType::Unity,      AdvertiserType::Vungle,   AdvertiserType::AdColony,
            AdvertiserType::Chartboost, AdvertiserType::AppLovin};
        for (int i = 0; i < kNetworks; ++i) {
            const bool ready = byWeight || i == kNetworks - 1;
            manager->AdsManagerList().push_back(std::make_unique<InstantNetwork>(kTypes[i], i + 1, ready));
        }
        listener = std::make_shared<CountingListener>();
        manager->addAnalyticListener(listener);
    }
    ~Kit() {
        engine_.reset();
        bv::Prefs::Close();
        Brawlvane::AppInfo::Reset();
    }
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    /// 0: no waiting between interstitials, so every decision goes all the way to a network.
    static void Interval(int seconds) {
        bv::Prefs::SetString(Brawlvane::Ads::PrefKey::TIME_ADS, std::to_string(seconds));
    }

    BaseMobileAdsSDKManager* manager = nullptr;
    std::shared_ptr<CountingListener> listener;

private:
    std::unique_ptr<bv::Engine> engine_;
};

// Fails the run when the decisions did not end the way the case means to measure.
void RunDecisions(benchmark::State& state, Kit& kit, bool expectShown) {
    long long shown = 0;
    for (auto _ : state) {
        kit.manager->ActionInter("next", [&shown](bool success) { shown += success ? 1 : 0; });
    }
    benchmark::DoNotOptimize(shown);
    if (Brawlvane::Ads::AdsKitState::loggerEnabled) state.SkipWithError("kit logging is on");
    const auto iterations = static_cast<long long>(state.iterations());
    if (shown != (expectShown ? iterations : 0)) state.SkipWithError("decisions ended otherwise than meant");
    state.counters["shown"] =
        benchmark::Counter(static_cast<double>(shown), benchmark::Counter::kAvgIterations);
    state.counters["networks"] = kNetworks;
}

// Order mode, first ready network is the eighth: the longest order-mode walk.
void BM_ActionInterInOrder(benchmark::State& state) {
    Kit kit(Brawlvane::Ads::MediationMode::OrderMediation);
    Kit::Interval(0);
    RunDecisions(state, kit, true);
}
BENCHMARK(BM_ActionInterInOrder)->Unit(benchmark::kNanosecond);

// Weight mode, all 8 ready: the weighted draw over the whole list.
void BM_ActionInterByWeight(benchmark::State& state) {
    Kit kit(Brawlvane::Ads::MediationMode::PercentMediation);
    Kit::Interval(0);
    RunDecisions(state, kit, true);
}
BENCHMARK(BM_ActionInterByWeight)->Unit(benchmark::kNanosecond);

// The common refusal: one interstitial shown, the next asked within the interval.
void BM_ActionInterWithinInterval(benchmark::State& state) {
    Kit kit(Brawlvane::Ads::MediationMode::OrderMediation);
    Kit::Interval(15);
    bv::Time::time = 100.0f;
    kit.manager->ActionInter("next", nullptr);
    RunDecisions(state, kit, false);
    bv::Time::time = 0.0f;
}
BENCHMARK(BM_ActionInterWithinInterval)->Unit(benchmark::kNanosecond);

}  // namespace
