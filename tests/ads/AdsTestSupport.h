#pragma once
// Ads kit tests: a fresh engine and store per case, kit switches back to their start values,
// links recorded instead of opened.
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "ads/AdSettings.h"
#include "ads/AdsKitState.h"
#include "ads/CheckUpdate.h"
#include "ads/StorePref.h"
#include "engine/scene/Resources.h"
#include "platform/AppInfo.h"
#include "platform/InstalledPackages.h"
#include "platform/UrlOpener.h"

namespace bvtest {

class AdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetKit();
        Brawlvane::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override {
        ResetKit();
        Brawlvane::UrlOpener::SetLauncher({});
        EngineTest::TearDown();
    }
    static void ResetKit() {
        Brawlvane::Ads::AdsKitState::loggerEnabled = false;
        Brawlvane::Ads::AdsKitState::requestTimeoutSeconds = 30;
        Brawlvane::AppInfo::Reset();
        Brawlvane::InstalledPackages::Clear();
        Brawlvane::Ads::CheckUpdate::SetConfigUrlOverride("");
    }

    /// Registers a settings asset under the kit's name, as if the resources folder held it.
    Brawlvane::Ads::AdSettings* AddSettings(std::vector<Brawlvane::Ads::AdvertiserSettings> entries = {},
                                            std::string checkUpdateServer = "") {
        auto s = std::make_unique<Brawlvane::Ads::AdSettings>();
        s->advertiserSettings = std::move(entries);
        s->checkUpdateServer = std::move(checkUpdateServer);
        return static_cast<Brawlvane::Ads::AdSettings*>(
            bv::Resources::Add(Brawlvane::Ads::StorePref::AdsSettingDataFileName(), std::move(s)));
    }

    /// An entry with its four identifier slots filled.
    static Brawlvane::Ads::AdvertiserSettings Entry(Brawlvane::Ads::AdvertiserType type, bool use, int weight,
                                                    std::vector<std::string> ids = {"b", "i", "r", "a"}) {
        std::vector<Brawlvane::Ads::AdvertiserId> list;
        for (auto& id : ids) {
            list.emplace_back("label");
            list.back().data = id;
        }
        Brawlvane::Ads::AdvertiserSettings e(type, "", "", std::move(list));
        e.useSDK = use;
        e.weight = weight;
        return e;
    }

    std::vector<std::string> opened;
};

}  // namespace bvtest
