#pragma once
/// DefaultAds: the kit's own cross-promotion network. A list of other apps or links from "ADS_LIST",
/// each with a picture downloaded at start-up, shown as a full-screen interstitial; tapping the picture
/// opens the app's store page or the link, tapping the top-right corner closes it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/IAdsManager.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace bv {
class Behaviour;
class Canvas;
class SceneObject;
class Sprite;
}  // namespace bv

namespace Brawlvane::Ads {

/// One promoted app or link.
struct HouseAdEntry {
    std::string url;                         ///< the app's package name, or a link starting with "http"
    std::string icon;                        ///< address of the picture
    std::string title;                       ///< optional; stored, not shown
    std::shared_ptr<bv::Sprite> iconSprite;  ///< the downloaded picture; null until it arrives
};

class DefaultAds : public IAdsManager {
public:
    /// Sorting order that puts the house ad above every other interface.
    static constexpr int kSortingOrder = 32767;
    /// A list longer than this is cut: each entry starts a download.
    static constexpr std::size_t kMaxEntries = 64;

    /// Builds the list from "ADS_LIST" and starts the picture downloads on the host.
    explicit DefaultAds(bv::Behaviour& host);
    ~DefaultAds() override;

    /// "ADS_LIST" text → entries in list order: entries split at ";", fields at ",", every field
    /// trimmed, entries with fewer than two fields skipped. No downloads, no installed-app check.
    static std::vector<HouseAdEntry> ParseAdsList(std::string_view text);
    /// On Android: a package target (not "http...") the device already has is not promoted.
    static bool Promotable(const HouseAdEntry& entry);
    /// Fetches one picture; picture(sprite) on success, nothing on failure. Run it on a behaviour.
    static bv::Routine Download(std::string url, std::function<void(std::shared_ptr<bv::Sprite>)> picture);
    /// The link a tap on the picture opens for that target ("" when none).
    static std::string TargetLink(const std::string& target);

    bool BannerLoaded() override { return false; }
    /// False with no entries; otherwise true once at least one picture has arrived.
    bool InterLoaded() override;
    bool RewardLoaded() override { return false; }
    bool ShowBanner() override { return false; }
    // House ads promote our own apps from a fixed list: nothing about the player is used.
    void ApplyPrivacy(const AdPrivacy&) override {}
    void HideBanner() override {}
    bool ShowInter(AdsEventHandler callback) override;
    bool ShowReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) override;
    AdvertiserType IsAdsType() override { return AdvertiserType::Unknow; }
    int Weight() override { return 0; }

    /// The house ad on screen: a tap on the close corner or on the picture.
    bool showing() const { return showing_; }
    void TapExit();
    void TapPicture();
    bv::SceneObject* adsSprite() const;
    bv::SceneObject* exitControl() const;

    std::vector<HouseAdEntry> entries;
    int nextIndex = 0;
    bool canvasCreated = false;

private:
    void Close();
    static bv::Canvas* TopCanvas();

    std::shared_ptr<int> alive_;  // downloads deliver only while this network exists
    bool showing_ = false;
    std::string target_;  // the promoted entry's target
    AdsEventHandler callback_;
    bv::Ref<bv::SceneObject> canvas_;
    bv::Ref<bv::SceneObject> sprite_;
    bv::Ref<bv::SceneObject> exit_;
};

}  // namespace Brawlvane::Ads
