// House ads: the list text, the installed-app filter, pictures downloaded from loopback, rotation with
// borrowed pictures, the full-screen controls and where they are drawn.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "MediationFixture.h"
#include "ads/DefaultAds.h"
#include "engine/core/SceneObject.h"
#include "engine/net/LoopbackServer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace Brawlvane::Ads;

// Makes a solid picture of the given size, so a later check of width and height can tell which
// file a sprite was decoded from.
std::string Png(int w, int h) {
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 200);
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            // Appending keeps the result right whether the writer hands over its output in one
            // call or several.
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

struct Host : bv::Behaviour {};

class HouseAds : public bvtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        server.Serve("/a.png", Png(8, 4), 200, "image/png");
        // The request succeeds and claims to be a picture, so only decoding can fail. A path never
        // served here, such as /missing.png, covers the other failure.
        server.Serve("/broken.png", "not a picture", 200, "image/png");
        server.Start();
        host = bv::SceneObject::Create("host")->AddComponent<Host>();
    }
    // The house was built on host, which belongs to the engine's scene, so it is released while
    // the engine still lives. The server goes after the engine and so outlasts any request the
    // engine still has running.
    void TearDown() override {
        house.reset();
        engine.reset();
        server.Stop();
        MediationTest::TearDown();
    }
    /// A house network made from that list, run until its downloads are over.
    DefaultAds& Make(const std::string& list, int pictures) {
        // The list has to be stored before the house is made from it.
        Pref("ADS_LIST", list);
        house = std::make_unique<DefaultAds>(*host);
        // The second condition matters when no picture is expected: with pictures at 0 the first
        // one holds at once, and only the request count keeps the wait going until each entry's
        // download was asked for.
        EXPECT_TRUE(bvtest::FramesUntil(*engine, [&] {
            int n = 0;
            for (auto& e : house->entries) n += e.iconSprite != nullptr;
            return n == pictures && server.seen().size() >= house->entries.size();
        }));
        // A request the server has seen may still have its reply unhandled, so two more frames let
        // failed downloads settle too.
        Frames(2);
        return *house;
    }
    std::string Pic(const char* path) { return server.Url(path); }

    bvtest::LoopbackServer server;
    Host* host = nullptr;
    std::unique_ptr<DefaultAds> house;
};

// Entries are split at semicolons and fields at commas, with blanks trimmed. An entry needs at
// least two fields, empty ones included, and fields past the third are dropped. In ",;;a," the
// first piece has two empty fields and stays, the empty piece between the semicolons has one and
// goes, and "a," gives a url with an empty icon.
TEST_F(HouseAds, ListText) {
    struct Case {
        const char* text;
        std::vector<std::vector<std::string>> entries;  // url, icon, title
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"com.one,http://p/1.png;com.two,http://p/2.png",
         {{"com.one", "http://p/1.png", ""}, {"com.two", "http://p/2.png", ""}}},
        {" com.one , http://p/1.png , Title One ; ", {{"com.one", "http://p/1.png", "Title One"}}},
        {"only-one-field;com.two,pic", {{"com.two", "pic", ""}}},
        {"a,b,c,d", {{"a", "b", "c"}}},
        {",;;a,", {{"", "", ""}, {"a", "", ""}}},
    };
    for (const auto& c : cases) {
        const auto got = DefaultAds::ParseAdsList(c.text);
        ASSERT_EQ(got.size(), c.entries.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].url, c.entries[i][0]) << c.text;
            EXPECT_EQ(got[i].icon, c.entries[i][1]) << c.text;
            EXPECT_EQ(got[i].title, c.entries[i][2]) << c.text;
        }
    }
    // 500 well-formed entries go in, so the size that comes back is the cap and not the end of the
    // text.
    std::string huge;
    for (int i = 0; i < 500; ++i) huge += "com.app" + std::to_string(i) + ",pic;";
    EXPECT_EQ(DefaultAds::ParseAdsList(huge).size(), DefaultAds::kMaxEntries);
}

TEST_F(HouseAds, InstalledAppsAreNotPromotedOnAndroid) {
    Brawlvane::InstalledPackages::Set({"com.have"});
    // The https entry stays although its host contains "have": the filter compares package names
    // and leaves web addresses alone. Of three entries two remain, so two pictures are awaited.
    const std::string list = "com.have," + Pic("/a.png") + ";https://have.example/page," + Pic("/a.png") +
                             ";com.new," + Pic("/a.png");
    DefaultAds& h = Make(list, 2);
    ASSERT_EQ(h.entries.size(), 2u);
    EXPECT_EQ(h.entries[0].url, "https://have.example/page");
    EXPECT_EQ(h.entries[1].url, "com.new");

    house.reset();
    // Has to be set before the second house is made, because the list is filtered while that house
    // is set up. The installed package is still registered, yet all three entries stay.
    Brawlvane::AppInfo::SetPlatformCode(Brawlvane::AppInfo::kIPhonePlayer);  // no package manager to ask
    EXPECT_EQ(Make(list, 3).entries.size(), 3u);
}

TEST_F(HouseAds, RotationBorrowsTheFirstPictureAndTapsOpenThePromotedTarget) {
    // The first picture is never served, the second cannot be decoded and the third is good, so
    // exactly one entry ends up with a sprite and the other two have to borrow it.
    DefaultAds& h = Make("com.one," + Pic("/missing.png") + ";https://two.example," + Pic("/broken.png") +
                             ";com.three," + Pic("/a.png"),
                         1);
    ASSERT_EQ(h.entries.size(), 3u);
    ASSERT_TRUE(h.InterLoaded());
    const bv::Sprite* third = h.entries[2].iconSprite.get();
    EXPECT_EQ(third->width(), 8);
    EXPECT_EQ(third->height(), 4);

    auto& ui = bv::EventSystem::Ensure();
    std::vector<bool> results;
    // Shows 0 to 2 are ended by tapping the picture and open entries 0, 1 and 2. Show 3 wraps
    // round to entry 0 and is ended by the close corner, which opens nothing. That makes four true
    // results but three opened links, and nextIndex goes 1, 2, 0, 1.
    for (int show = 0; show < 4; ++show) {
        ASSERT_TRUE(h.ShowInter([&](bool ok) { results.push_back(ok); }));
        Frames(1);
        bv::SceneObject* picture = h.adsSprite();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetComponent<bv::Image>()->sprite, third);
        // The picture fills the screen; the close corner is the top-right 15 % and lies on top.
        auto* rect = picture->GetComponent<bv::RectTransform>();
        EXPECT_EQ(rect->anchorMin, bv::Vector2(0, 0));
        EXPECT_EQ(rect->anchorMax, bv::Vector2(1, 1));
        EXPECT_EQ(h.exitControl()->GetComponent<bv::RectTransform>()->anchorMin, bv::Vector2(0.85f, 0.85f));
        // The control is invisible, yet it still has to take the tap, as the raycast at 95 % of
        // both axes shows.
        EXPECT_EQ(h.exitControl()->GetComponent<bv::Image>()->color.a, 0.0f);
        EXPECT_EQ(ui.Raycast({ui.screenSize().x * 0.95f, ui.screenSize().y * 0.95f}), h.exitControl());
        // A second show while one is up is refused at once.
        bool refused = false;
        // The callback runs inside the call: no frame is stepped before refused is checked.
        EXPECT_FALSE(h.ShowInter([&](bool ok) { refused = !ok; }));
        EXPECT_TRUE(refused);
        EXPECT_TRUE(ui.ClickObject(show == 3 ? h.exitControl() : picture));
        Frames(1);
        EXPECT_EQ(bv::SceneObject::Find("CanvasAds"), nullptr);
    }
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true}));
    // A bare package name is turned into a market link, while a web address is opened as it
    // stands.
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.one", "https://two.example",
                                                "market://details?id=com.three"}));
    EXPECT_EQ(h.nextIndex, 1);
}

TEST_F(HouseAds, GameCanvasOnTopReceivesTheAdAndStays) {
    DefaultAds& h = Make("com.one," + Pic("/a.png"), 1);
    bv::SceneObject* game = bv::SceneObject::Create("GameUi");
    // A canvas already at the house ad's own sorting order is used as the parent, so no CanvasAds
    // is made. Closing must then remove just the picture and leave the game's canvas alone.
    game->AddComponent<bv::Canvas>()->sortingOrder = DefaultAds::kSortingOrder;
    ASSERT_TRUE(h.ShowInter(nullptr));
    EXPECT_FALSE(h.canvasCreated);
    EXPECT_EQ(h.adsSprite()->transform()->parent(), game->transform());
    EXPECT_EQ(bv::SceneObject::Find("CanvasAds"), nullptr);
    h.TapExit();
    Frames(1);
    EXPECT_NE(bv::SceneObject::Find("GameUi"), nullptr);
    EXPECT_EQ(bv::SceneObject::Find("AdsSprite"), nullptr);
    EXPECT_TRUE(opened.empty());
}

TEST_F(HouseAds, AdRemovedWithItsSceneEndsAsNotShown) {
    DefaultAds& h = Make("com.one," + Pic("/a.png"), 1);
    bv::SceneObject* game = bv::SceneObject::Create("GameUi");
    game->AddComponent<bv::Canvas>()->sortingOrder = DefaultAds::kSortingOrder;
    std::vector<bool> first;
    ASSERT_TRUE(h.ShowInter([&](bool ok) { first.push_back(ok); }));
    engine->Destroy(game);  // the scene's canvas goes, and the house ad with it
    Frames(1);
    EXPECT_EQ(first, (std::vector<bool>{false}));
    std::vector<bool> second;
    // The next show is possible only if losing the canvas also ended the first one. The first
    // callback has had its false and must not be called again.
    EXPECT_TRUE(h.ShowInter([&](bool ok) { second.push_back(ok); }));
    EXPECT_EQ(first, (std::vector<bool>{false}));
    h.TapExit();
    EXPECT_EQ(second, (std::vector<bool>{true}));
}

TEST_F(HouseAds, NothingToShowIsRefusedAndNeverRewarded) {
    DefaultAds& h = Make("com.one," + Pic("/missing.png"), 0);
    EXPECT_FALSE(h.InterLoaded());
    std::optional<bool> result;
    EXPECT_FALSE(h.ShowInter([&](bool ok) { result = ok; }));
    EXPECT_EQ(result, std::optional<bool>(false));
    int calls = 0;
    // Each callback adds 1 only when it reports failure, so 2 means both the close and the reward
    // were told no.
    EXPECT_FALSE(h.ShowReward([&](bool s, bool got) { calls += !s && !got; },
                              [&](bool s, const std::string&, double) { calls += !s; }));
    EXPECT_EQ(calls, 2);
    // A refused request does not use up a turn in the rotation.
    EXPECT_EQ(h.nextIndex, 0);
}

}  // namespace
