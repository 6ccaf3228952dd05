/*
 * Shows the kit's own full-screen promotions from a stored text list. Construction parses the
 * list, drops what should not be promoted and starts one picture download per remaining entry.
 * ShowInter then builds a picture and an exit control on a top canvas and keeps the caller's
 * callback until a tap or an outside removal ends the ad. Downloads and click handlers can outlive
 * the object, so they hold a weak reference to a marker it owns and test that before touching it.
 */
#include "ads/DefaultAds.h"

#include "ads/AdsClickTarget.h"
#include "ads/AdsKitState.h"
#include "ads/KitText.h"
#include "ads/LogUtils.h"
#include "ads/MobileAdsConst.h"
#include "ads/StorePref.h"
#include "ads/VantorUtils.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "platform/AppInfo.h"
#include "platform/UrlOpener.h"

namespace Brawlvane::Ads {
namespace {

constexpr std::string_view kMarketPage = "market://details?id=";

// Searching from position 0 only tests the start of the text, so "https" targets match too.
bool IsLink(std::string_view target) { return target.rfind("http", 0) == 0; }
bool OnAndroid() { return MobileAdsConst::Platform() == AppInfo::kAndroid; }

// Splits at every separator; empty pieces count, so "a,,b" has three fields.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

bv::SceneObject* Child(bv::SceneObject* parent, const char* name, bv::Vector2 anchorMin,
                       bv::Vector2 anchorMax) {
    bv::SceneObject* obj = bv::SceneObject::Create(name);
    obj->transform()->SetParent(parent->transform(), false);
    auto* rect = obj->AddComponent<bv::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    // With no extra size or offset, the rectangle is exactly the share of the parent that the
    // anchors span.
    rect->sizeDelta = {0.0f, 0.0f};
    rect->anchoredPosition = {0.0f, 0.0f};
    return obj;
}

}  // namespace

std::vector<HouseAdEntry> DefaultAds::ParseAdsList(std::string_view text) {
    std::vector<HouseAdEntry> out;
    text = KitText::Trim(text);
    if (text.empty()) return out;
    for (std::string_view item : Split(text, ';')) {
        const std::vector<std::string_view> parts = Split(item, ',');
        // A closing separator does no harm: "app,pic,Title;" splits into two items, and the empty
        // second one has a single field and is skipped here.
        if (parts.size() < 2) continue;
        // Tested after the field count, so empty items past the limit do not set off the warning.
        if (out.size() == kMaxEntries) {
            LogUtils::LogWarning("DefaultAds: ADS_LIST holds more than {} entries; the rest are left out",
                                 kMaxEntries);
            break;
        }
        HouseAdEntry e;
        e.url = std::string(KitText::Trim(parts[0]));
        e.icon = std::string(KitText::Trim(parts[1]));
        if (parts.size() > 2) e.title = std::string(KitText::Trim(parts[2]));
        out.push_back(std::move(e));
    }
    return out;
}

bool DefaultAds::Promotable(const HouseAdEntry& entry) {
    // On Android, an entry naming a package that is already present is left out; web links are
    // kept on every platform.
    return !(OnAndroid() && !IsLink(entry.url) && VantorUtils::PackageAppIsPresent(entry.url));
}

std::string DefaultAds::TargetLink(const std::string& target) {
    if (OnAndroid() && !IsLink(target)) return std::string(kMarketPage) + target;
    return target;
}

DefaultAds::DefaultAds(bv::Behaviour& host) : alive_(std::make_shared<int>(0)) {
    for (HouseAdEntry& e : ParseAdsList(StorePref::AdsList())) {
        if (!Promotable(e)) continue;
        entries.push_back(std::move(e));
    }
    // Entries never move after this point, so a download may address its entry by index.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The routine runs on the host and may finish after this object is gone; the callback
        // checks the marker before it uses the captured pointer.
        std::weak_ptr<int> alive = alive_;
        host.StartRoutine(Download(entries[i].icon, [this, alive, i](std::shared_ptr<bv::Sprite> sprite) {
            if (alive.expired()) return;
            entries[i].iconSprite = std::move(sprite);
        }));
    }
}

DefaultAds::~DefaultAds() {
    // Dropped before Close, so handlers set off by the destruction, at once or later, find the
    // marker expired and leave this object alone.
    alive_.reset();
    // Never leave a house ad on screen with no one to answer its taps.
    if (showing_) Close();
}

// The arguments are taken by value because the coroutine resumes after the caller's statement has
// ended, when references could dangle.
bv::Routine DefaultAds::Download(std::string url, std::function<void(std::shared_ptr<bv::Sprite>)> picture) {
    const float timeout = static_cast<float>(AdsKitState::requestTimeoutSeconds);
    std::shared_ptr<bv::WebRequest> request = bv::WebRequest::GetImage(url, timeout);
    co_await request;
    // A reply that succeeded but holds no picture also counts as a failure. The callback is then
    // not called and the entry keeps its null picture.
    if (!request->succeeded() || !request->image()) {
        LogUtils::LogError(
            "DefaultAds picture " + url + " not downloaded: " +
            (request->error().empty() ? "status " + std::to_string(request->status()) : request->error()));
        co_return;
    }
    bv::WebImage image = request->TakeImage();
    // The whole picture; drawn stretched over its rectangle, so its pivot is the centre.
    auto sprite = std::make_shared<bv::Sprite>();
    sprite->texture.width = image.width;
    sprite->texture.height = image.height;
    sprite->texture.rgba = std::move(image.rgba);
    if (picture) picture(std::move(sprite));
}

bool DefaultAds::InterLoaded() {
    // One loaded picture is enough, because ShowInter can borrow it for an entry whose own has not
    // arrived.
    for (const HouseAdEntry& e : entries)
        if (e.iconSprite) return true;
    return false;
}

// House ads have no rewarded format, so both handlers are answered at once with failure, the close
// handler first.
bool DefaultAds::ShowReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) {
    if (callback) callback(false, false);
    if (rewardCallback) rewardCallback(false, "", 0.0);
    return false;
}

bv::Canvas* DefaultAds::TopCanvas() {
    bv::Canvas* found = nullptr;
    // The canvas is recognised by its sorting order, not its name; if several match, the last one
    // found is used.
    for (bv::Canvas* c : bv::SceneObject::FindObjectsOfType<bv::Canvas>())
        if (c->sortingOrder == kSortingOrder) found = c;
    return found;
}

// False means the callback has already been told false; true means the ad is up and the callback
// waits for its end.
bool DefaultAds::ShowInter(AdsEventHandler callback) {
    if (entries.empty()) {
        if (callback) callback(false);
        return false;
    }
    // One house ad at a time: a second one would take over the first one's taps and callback.
    if (showing_) {
        LogUtils::LogError("DefaultAds a house ad is already showing.");
        if (callback) callback(false);
        return false;
    }
    // The index is wrapped on use, not when advanced: with two entries it stands at 2 after the
    // second ad and goes back to 0 here.
    if (nextIndex < 0 || nextIndex >= static_cast<int>(entries.size())) nextIndex = 0;
    const HouseAdEntry& promoted = entries[static_cast<std::size_t>(nextIndex)];
    bv::Sprite* picture = promoted.iconSprite.get();
    // When the promoted entry has no picture yet, the first loaded one is shown, while the tap
    // still leads to the promoted entry's target.
    for (std::size_t i = 0; !picture && i < entries.size(); ++i) picture = entries[i].iconSprite.get();
    if (!picture) {
        if (callback) callback(false);
        return false;
    }

    bv::Canvas* canvas = TopCanvas();
    // Remembers who owns the canvas: Close destroys one made here and leaves a borrowed one in
    // place.
    canvasCreated = canvas == nullptr;
    if (!canvas) {
        bv::SceneObject* obj = bv::SceneObject::Create("CanvasAds");
        canvas = obj->AddComponent<bv::Canvas>();
        canvas->renderMode = bv::RenderMode::ScreenSpaceOverlay;
        canvas->sortingOrder = kSortingOrder;
        canvas->uiScaleMode = bv::ScaleMode::ConstantPixelSize;
        canvas->scaleFactor = 1.0f;
        // Pointer events reach every canvas through the engine's event system; no raycaster to add.
    }
    canvas_ = canvas->gameObject();

    bv::SceneObject* spriteObj = Child(canvas->gameObject(), "AdsSprite", {0.0f, 0.0f}, {1.0f, 1.0f});
    spriteObj->AddComponent<bv::Image>()->sprite = picture;
    std::weak_ptr<int> alive = alive_;
    auto* pictureTarget = spriteObj->AddComponent<AdsClickTarget>();
    pictureTarget->onClick = [this, alive] {
        if (!alive.expired()) TapPicture();
    };
    // Removed from outside (its scene went) while up: nobody can tap it any more, so it ends unshown.
    pictureTarget->onGone = [this, alive] {
        if (alive.expired() || !showing_) return;
        Close();
        if (auto cb = std::exchange(callback_, nullptr)) cb(false);
    };
    sprite_ = spriteObj;

    // Covers the last 15% of the width and height, from 0.85 to 1.0; its image has zero alpha, so
    // the picture shows through.
    bv::SceneObject* exitObj = Child(canvas->gameObject(), "Exit", {0.85f, 0.85f}, {1.0f, 1.0f});
    exitObj->AddComponent<bv::Image>()->color = bv::Color(1.0f, 1.0f, 1.0f, 0.0f);
    exitObj->AddComponent<AdsClickTarget>()->onClick = [this, alive] {
        if (!alive.expired()) TapExit();
    };
    exit_ = exitObj;

    showing_ = true;
    target_ = promoted.url;
    // Stored only once the ad is up, so the refused calls above cannot replace the callback of an
    // ad still showing.
    callback_ = std::move(callback);
    ++nextIndex;
    return true;
}

void DefaultAds::Close() {
    // Cleared before anything is destroyed, because destroying the picture can fire onGone, which
    // would otherwise close again and report the ad as not shown. The callback is left to the
    // caller of Close.
    showing_ = false;
    if (auto* s = sprite_.get()) bv::Engine::Get().Destroy(s);
    if (auto* e = exit_.get()) bv::Engine::Get().Destroy(e);
    if (canvasCreated)
        if (auto* c = canvas_.get()) bv::Engine::Get().Destroy(c);
    sprite_ = nullptr;
    exit_ = nullptr;
    canvas_ = nullptr;
}

void DefaultAds::TapExit() {
    if (!showing_) return;
    Close();
    // The member is emptied before the call, so a callback that shows another ad can store its own
    // without losing it afterwards.
    if (auto cb = std::exchange(callback_, nullptr)) cb(true);
}

void DefaultAds::TapPicture() {
    if (!showing_) return;
    Close();
    // Close leaves the target untouched, so it can still be read here; the link opens before the
    // callback hears of the end. Leaving by either control reports true.
    const std::string link = TargetLink(target_);
    if (!link.empty()) UrlOpener::Open(link);
    if (auto cb = std::exchange(callback_, nullptr)) cb(true);
}

bv::SceneObject* DefaultAds::adsSprite() const { return sprite_.get(); }
bv::SceneObject* DefaultAds::exitControl() const { return exit_.get(); }

}  // namespace Brawlvane::Ads
