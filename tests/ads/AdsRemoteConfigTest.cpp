// The remote configuration against a real server on loopback: addresses and query, headers, time-out,
// any response counts, apply rules, CLEAR_CACHE timing, hostile bodies and PACKAGE_UPDATE links.
#include <gtest/gtest.h>

#include <random>

#include "AdsTestSupport.h"
#include "ads/Consent.h"
#include "ads/KitPrefs.h"
#include "ads/Purchases.h"
#include "ads/RemoteConfig.h"
#include "ads/VantorUtils.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/LoopbackServer.h"
#include "engine/prefs/Prefs.h"

namespace {

using namespace Brawlvane::Ads;
using Brawlvane::AppInfo;

// Runs the remote configuration step end to end: a coroutine on a scene object requests a file
// over HTTP from a loopback server, and the reply is parsed into the kit's preferences. The
// fixture's Launch plays one app start and pumps frames until the outcome arrives. Tests change
// the reply through body and status, then inspect the store, the log and the requests the server
// saw. State carries over between launches within a test, and this matters: the launch count
// selects the address, and a wipe requested by one file happens at the next start. Other tests
// hand text straight to ApplyConfigurationFile to check the parsing rules without a request.
struct Host : bv::Behaviour {};

// Owns the server and the object that hosts the coroutine. The settings asset gets the server's
// base address, so check-update requests also land on this server.
class AdsRemoteConfig : public bvtest::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The handler reads status and body when a request arrives, so a test can assign new
        // values between launches without registering the route again.
        server.Route("/config", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "text/plain");
        });
        // This reply stores a key of its own, so a test can tell which of the two routes answered.
        server.Route("/mobileads/checkupdate", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("FROM_CHECKUPDATE=yes", "text/plain");
        });
        // This route gives no reply, which leaves the client's time-out as the way out.
        server.Hang("/hang");
        server.Start();
        AddSettings({}, server.Url(""));
        host = bv::SceneObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override {
        engine.reset();  // closes the client's kept-alive connections, so the server stops at once
        server.Stop();
        AdsTest::TearDown();
    }

    /// One launch's configuration step, run to its completion.
    ConfigurationResult Launch(const std::string& url) {
        // Empty until the callback runs, which lets the wait below tell a finished launch from a
        // pending one.
        std::optional<ConfigurationOutcome> result;
        host->StartRoutine(
            RemoteConfig::FetchConfiguration(url, [&](const ConfigurationOutcome& o) { result = o; }));
        // The coroutine advances with the engine's frames, so they must be pumped here. The
        // 10-second limit turns a stuck request into a test failure instead of an endless wait.
        EXPECT_TRUE(bvtest::FramesUntil(
            *engine, [&] { return result.has_value(); }, 10.0));
        // If no outcome came, a default one is used, so the test goes on to report its own
        // mismatches instead of throwing on an empty optional.
        outcome = result.value_or(ConfigurationOutcome{});
        return outcome.result;
    }

    // The last launch's full outcome, kept because Launch returns just the result code and some
    // tests also check the description.
    ConfigurationOutcome outcome;

    bvtest::LoopbackServer server;
    Host* host = nullptr;
    std::string body = "TIME_ADS=30";
    int status = 200;
};

TEST_F(AdsRemoteConfig, QueryOnFirstAndTwentiethLaunch) {
    const std::string url = server.Url("/config");
    AppInfo::SetVersion("1.4.2", 42);
    EXPECT_EQ(Launch(url), ConfigurationResult::Received);
    EXPECT_EQ(KitPrefs::GetString("TIME_ADS"), "30");

    // The launch adds one before choosing the address, so 19 becomes 20 and this start goes to the
    // check-update path.
    KitPrefs::SetString("PLAYED", "19");
    AppInfo::SetPlatform("android");
    EXPECT_EQ(Launch(url), ConfigurationResult::Received);
    EXPECT_EQ(KitPrefs::GetString("FROM_CHECKUPDATE"), "yes");
    EXPECT_EQ(KitPrefs::GetString("PLAYED"), "20");

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    const std::string id = AppInfo::Identifier();
    EXPECT_EQ(seen[0].path, "/config");
    // The query is cut at "&r=" because that last value is random. The rest is fixed: p is the
    // launch count and i the app identifier. On Android v carries the build number 42 instead of
    // "1.4.2".
    EXPECT_EQ(seen[0].query.substr(0, seen[0].query.find("&r=")), "p=1&i=" + id + "&t=13&v=1.4.2");
    EXPECT_EQ(seen[1].path, "/mobileads/checkupdate");
    // A check-update request passes the configuration address it replaces as Base64 in the url
    // parameter.
    EXPECT_EQ(seen[1].query.substr(0, seen[1].query.find("&r=")),
              "url=" + VantorUtils::Base64Encode(url) + "&p=20&i=" + id + "&t=11&v=42");
    for (const auto& s : seen) {
        // The offset of 3 skips the characters of "&r=", leaving the digits for stoi.
        const int r = std::stoi(s.query.substr(s.query.find("&r=") + 3));
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 99);
        EXPECT_EQ(s.headers.find("Cache-Control")->second, "max-age=0, no-cache, no-store");
        EXPECT_EQ(s.headers.find("Pragma")->second, "no-cache");
    }
}

TEST_F(AdsRemoteConfig, AddressesOfALaunch) {
    // The second argument is the launch number. Launch 40 goes to check-update even with no
    // address given, while launch 3 with no address yields an empty string, meaning no request.
    EXPECT_EQ(RemoteConfig::LaunchAddress("http://h/c?x=1", 1), "http://h/c?x=1");
    EXPECT_EQ(RemoteConfig::LaunchAddress("", 40), server.Url("/mobileads/checkupdate"));
    EXPECT_EQ(RemoteConfig::LaunchAddress("", 3), "");
    // The address already has a query, so the parameters are joined with "&" and not a second "?".
    // The random value is passed in, here 7, which makes the ending predictable.
    const std::string q = RemoteConfig::WithQuery("http://h/c?x=1", 3, 7);
    EXPECT_EQ(q.substr(0, 19), "http://h/c?x=1&p=3&");
    EXPECT_EQ(q.substr(q.size() - 4), "&r=7");

    // A new engine drops the settings asset that SetUp registered with a server address. The old
    // engine is destroyed before the new one is built.
    engine.reset();
    engine = std::make_unique<bv::Engine>();
    AddSettings();  // no check-update server configured
    EXPECT_EQ(RemoteConfig::LaunchAddress("http://h/c", 20), "http://h/c")
        << "never a broken relative address";
    // An address from the command line brings its own server's check-update path.
    CheckUpdate::SetConfigUrlOverride("http://127.0.0.1:8765/example.txt");
    // Scheme, host and port come from the override, and its path, here "/example.txt", is
    // replaced.
    EXPECT_EQ(CheckUpdate::UrlUpdate(), "http://127.0.0.1:8765/mobileads/checkupdate");
    CheckUpdate::SetConfigUrlOverride("");
}

// Tells apart three ways to end without a configuration: Failed when no usable reply came,
// Rejected for an HTTP error status, and NotRequested for an empty address. The blocks share one
// store, so the launch count runs on from block to block.
TEST_F(AdsRemoteConfig, OutcomesOfTheRequest) {
    AdsKitState::loggerEnabled = true;
    // One second keeps the hanging case short and well inside the 10 seconds that Launch waits.
    AdsKitState::requestTimeoutSeconds = 1;
    {
        SCOPED_TRACE("server hangs: the time-out fires");
        bv::LogCapture log;
        EXPECT_EQ(Launch(server.Url("/hang")), ConfigurationResult::Failed);
        EXPECT_EQ(log.Count("Google: AdsManager is loading...  ", bv::LogLevel::Error), 1);
        EXPECT_EQ(log.Count("Google: AdsManager get configuration file failed: "), 1);
        EXPECT_FALSE(KitPrefs::HasKey("TIME_ADS"));
        EXPECT_EQ(StorePref::Played(), 1) << "the launch still counts";
    }
    {
        SCOPED_TRACE("a server error's page is not a configuration");
        // The body still holds "TIME_ADS=30", so the missing key below shows that the text of an
        // error reply is not parsed.
        status = 500;
        bv::LogCapture log;
        EXPECT_EQ(Launch(server.Url("/config")), ConfigurationResult::Rejected);
        EXPECT_EQ(log.Count("Google: AdsManager get configuration file failed: HTTP 500"), 1);
        EXPECT_FALSE(KitPrefs::HasKey("TIME_ADS"));
        EXPECT_EQ(outcome.Describe(), "configuration refused: HTTP 500, nothing applied");
        status = 200;
    }
    {
        SCOPED_TRACE("no address: no request");
        const size_t before = server.seen().size();
        EXPECT_EQ(Launch(""), ConfigurationResult::NotRequested);
        EXPECT_EQ(outcome.Describe(), "configuration not requested (no address)");
        EXPECT_EQ(server.seen().size(), before);
        // The timed-out, the refused and the unrequested launch each added one.
        EXPECT_EQ(StorePref::Played(), 3);
    }
}

TEST_F(AdsRemoteConfig, ApplyRules) {
    KitPrefs::SetString("KEPT", "old");
    // These two share names with lines in the file below, which shows whether a configuration can
    // overwrite the game's own values.
    bv::Prefs::SetInt("KeyCoins", 250);
    bv::Prefs::SetInt("Level", 3);
    AdsKitState::loggerEnabled = true;
    bv::LogCapture log;
    // Twelve lines: nine are stored, and three are ignored, namely the one without "=", the one
    // with an empty key and the blank one. "\r\n" counts as one line break and a lone "\r" also
    // ends a line, so TIME_ADS and LEVEL_ADS are separate entries. Keys and values are trimmed.
    const std::string file =
        "EVA_INTER   = start , next\r\n"
        "ADS_LIST=a=b\n"
        "no equals sign here\n"
        "=orphan value\n"
        "\n"
        "  TIME_ADS = 30 \r"
        "LEVEL_ADS=3\n"
        "CURRENT_LEVEL=5\n"
        "Android_Admob_Weight=2\n"
        "x'); DROP TABLE prefs; --=still data\n"
        "KeyCoins=abc\n"
        "Level=999";
    const ConfigurationApplied applied = RemoteConfig::ApplyConfigurationFile(file);
    EXPECT_EQ(applied.stored, 9);
    EXPECT_EQ(applied.ignored, 3);
    // The number is the count of pieces after splitting at "=". "ADS_LIST=a=b" gives three, and
    // the second becomes the value, so "a" is stored and "b" is dropped.
    EXPECT_EQ(log.Count("Google:  line data: ADS_LIST=a=b | data: 3"), 1);
    EXPECT_EQ(log.Count("Google:  line data: no equals sign here | data: 1"), 1);

    const std::pair<const char*, const char*> expected[] = {
        {"EVA_INTER", "start , next"},
        {"ADS_LIST", "a"},
        {"TIME_ADS", "30"},
        {"KEPT", "old"},
        {"x'); DROP TABLE prefs; --", "still data"},
        {"KeyCoins", "abc"},
    };
    for (const auto& [k, v] : expected) EXPECT_EQ(KitPrefs::GetString(k, "(absent)"), v) << k;
    EXPECT_FALSE(KitPrefs::HasKey(""));
    EXPECT_EQ(bv::Prefs::GetInt("KeyCoins", -1), 250) << "the game's keys are out of the file's reach";
    EXPECT_EQ(bv::Prefs::GetInt("Level", -1), 3);
    EXPECT_FALSE(bv::Prefs::HasKey("TIME_ADS")) << "kit keys live in the kit's own space";
    EXPECT_TRUE(StorePref::EventInterAccepts("start"));
    EXPECT_TRUE(StorePref::EventInterAccepts("next"));
    EXPECT_TRUE(StorePref::EventInterAccepts("star"));
    EXPECT_EQ(StorePref::TimeShowAds(), 30);
    EXPECT_EQ(StorePref::LevelShowAds(), 3);
    EXPECT_EQ(StorePref::CurrentLevel(), 5);
    // The file's weight key starts with "Android_", so the platform must match before the load
    // picks it up.
    AppInfo::SetPlatform("android");
    AddSettings({Entry(AdvertiserType::Admob, true, 0)});
    EXPECT_EQ(StorePref::LoadAdsettings()->advertiserSettings[0].weight, 2);
    EXPECT_TRUE(bv::Prefs::Flush()) << "the store takes every written key";
}

TEST_F(AdsRemoteConfig, ClearCacheWipesTheKitsKeysOnTheNextLaunch) {
    const std::string url = server.Url("/config");
    bv::Prefs::SetInt("KeyLevel", 4);
    bv::Prefs::SetInt("KeyCoins", 1200);
    // This launch stores the flag like any other key. It is acted on at the start of the next
    // launch, before that launch's file is applied, which is why OTHER survives below.
    body = "CLEAR_CACHE= True \nSOME=1";
    EXPECT_EQ(Launch(url), ConfigurationResult::Received);
    EXPECT_EQ(KitPrefs::GetString("SOME"), "1") << "fetched now, wiped at the next start";

    body = "OTHER=2";
    bv::LogCapture log;  // the kit logger is off: the wipe is reported anyway
    EXPECT_EQ(Launch(url), ConfigurationResult::Received);
    EXPECT_EQ(log.Count("Cleaned cache.", bv::LogLevel::Error), 1);
    EXPECT_EQ(bv::Prefs::GetInt("KeyLevel"), 4) << "a player's progress survives the kit's wipe";
    EXPECT_EQ(bv::Prefs::GetInt("KeyCoins"), 1200);
    EXPECT_FALSE(KitPrefs::HasKey("SOME"));
    EXPECT_FALSE(KitPrefs::HasKey("CLEAR_CACHE"));
    EXPECT_EQ(KitPrefs::GetString("OTHER"), "2");
    const auto seen = server.seen();
    // The second launch raises the count to 2, wipes the kit's keys, and still sends the 2 it had
    // already read. The stored count is gone afterwards and reads 0.
    EXPECT_EQ(seen.back().query.substr(0, 4), "p=2&") << "the count was taken before the wipe";
    EXPECT_EQ(StorePref::Played(), 0) << "the wipe includes the launch count";
}

TEST_F(AdsRemoteConfig, HugeOrBinaryBodiesCannotHurtTheStore) {
    KitPrefs::SetString("TIME_ADS", "20");
    // One byte over the limit before the TIME_ADS line even begins. If the file were cut short or
    // partly applied, the stored 20 could change.
    body = std::string(RemoteConfig::kMaxFileBytes + 1, 'A') + "\nTIME_ADS=1";
    AdsKitState::loggerEnabled = true;
    {
        bv::LogCapture log;
        EXPECT_EQ(Launch(server.Url("/config")), ConfigurationResult::Failed);
        EXPECT_EQ(log.Count("larger than"), 1);
        EXPECT_EQ(KitPrefs::GetString("TIME_ADS"), "20") << "nothing of a refused file is written";
    }

    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 gen(7);
    std::string garbage;
    for (int i = 0; i < 20000; ++i) garbage += static_cast<char>(gen() & 0xff);
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL, where a plain C string would end. Good lines sit
    // between two blocks of noise to show that parsing recovers. In BROKEN, 0xC3 opens a two-byte
    // UTF-8 sequence but "(" cannot continue it, so the line is dropped, while the valid bytes in
    // UTF are kept.
    body = garbage + "\nGOOD=1\nBAD\x01KEY=2\nNUL\0KEY=3\nUTF=\xc3\xa9t\xc3\xa9\nBROKEN=\xc3(\n"s + garbage;
    Launch(server.Url("/config"));
    EXPECT_EQ(KitPrefs::GetString("GOOD"), "1");
    EXPECT_EQ(KitPrefs::GetString("UTF"), "\xc3\xa9t\xc3\xa9");
    EXPECT_FALSE(KitPrefs::HasKey("BAD\x01KEY"));
    EXPECT_FALSE(KitPrefs::HasKey("BROKEN"));
    // Neither half of a key split at the NUL nor the whole key may end up in the store.
    EXPECT_FALSE(KitPrefs::HasKey("KEY"));
    EXPECT_FALSE(KitPrefs::HasKey("NUL"s + '\0' + "KEY"));
    EXPECT_EQ(KitPrefs::GetString("TIME_ADS"), "20");
    EXPECT_TRUE(bv::Prefs::Flush());

    const ConfigurationApplied direct =
        RemoteConfig::ApplyConfigurationFile(std::string(5, '\0') + "\nA=1\n\xff=\xfe");
    EXPECT_EQ(direct.stored, 1);
    // The line of NUL bytes and the one with invalid UTF-8 are counted as skipped, a separate
    // counter from the ignored lines without a usable key.
    EXPECT_EQ(direct.skipped, 2);
}

TEST_F(AdsRemoteConfig, PackageUpdateOpensOnlyAllowedLinks) {
    struct Case {
        const char* platform;
        const char* value;
        const char* link;  // null: nothing opened
    };
    // A bare identifier becomes a store link on Android, iOS and tvOS, but opens nothing on Linux.
    // An http or https address opens as it is, after trimming. Blank text and "false" in either
    // case mean no link. Other schemes, a space inside an address and an "&" in a package name are
    // refused.
    const Case cases[] = {
        {"android", "com.friend.game", "market://details?id=com.friend.game"},
        {"android", " https://friend.example/page ", "https://friend.example/page"},
        {"ios", "id123456", "https://apps.apple.com/app/id123456"},
        {"tvos", "id9", "https://apps.apple.com/app/id9"},
        {"linux", "com.friend.game", nullptr},
        {"linux", "http://friend.example/", "http://friend.example/"},
        {"android", "false", nullptr},
        {"android", "FALSE", nullptr},
        {"android", "  ", nullptr},
        {"android", "com.x&referrer=evil", nullptr},
        {"android", "javascript:alert(1)", nullptr},
        {"android", "httpx://evil.example", nullptr},
        {"android", "http://evil.example/a b", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " / " + c.value);
        AppInfo::SetPlatform(c.platform);
        opened.clear();
        KitPrefs::SetString("PACKAGE_UPDATE", c.value);
        // An empty file is enough, because the link is taken from the stored preference and not
        // from the text being applied.
        const bool didOpen = RemoteConfig::ApplyConfigurationFile("").linkOpened;
        EXPECT_EQ(didOpen, c.link != nullptr);
        if (c.link)
            EXPECT_EQ(opened, std::vector<std::string>{c.link});
        else
            EXPECT_TRUE(opened.empty());
    }

    // The stored value keeps opening after every file until a later file clears it.
    AppInfo::SetPlatform("android");
    opened.clear();
    RemoteConfig::ApplyConfigurationFile("PACKAGE_UPDATE=com.a");
    RemoteConfig::ApplyConfigurationFile("TIME_ADS=1");
    RemoteConfig::ApplyConfigurationFile("PACKAGE_UPDATE=false");
    // The first file opens the link and the second opens it again from the store. The third
    // replaces the value with "false" before the check, so it adds nothing.
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(AdsRemoteConfig, TheKitKeepsABoundedNumberOfKeys) {
    std::string file;
    for (int i = 0; i < 10000; ++i) file += "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    // Once the limit is reached, each further new key is counted as refused and the rest of the
    // file is still processed. Stored and refused therefore add up to 10000.
    const ConfigurationApplied applied = RemoteConfig::ApplyConfigurationFile(file);
    EXPECT_EQ(applied.stored, static_cast<int>(KitPrefs::kMaxKeys));
    EXPECT_EQ(applied.refused, 10000 - static_cast<int>(KitPrefs::kMaxKeys));
    EXPECT_EQ(KitPrefs::Count(), KitPrefs::kMaxKeys);
    EXPECT_EQ(RemoteConfig::ApplyConfigurationFile("K0=changed\nNEW=1").stored, 1)
        << "known keys still change at the limit; new ones are refused";
    EXPECT_EQ(KitPrefs::GetString("K0"), "changed");
    EXPECT_FALSE(KitPrefs::HasKey("NEW"));
}

TEST_F(AdsRemoteConfig, StateFromEarlierBuildsMovesIntoTheKitsSpace) {
    bv::Prefs::SetString("PLAYED", "41");
    bv::Prefs::SetInt("REMOVE_ADS_KEY", 1);
    // No address means no request, yet the old keys are still moved and the launch is counted: 41
    // becomes 42. The old entries are removed, so they cannot be imported twice.
    Launch("");
    EXPECT_EQ(StorePref::Played(), 42);
    EXPECT_TRUE(StorePref::IsRemovedAds()) << "a bought ad removal is not lost";
    EXPECT_FALSE(bv::Prefs::HasKey("PLAYED"));
    EXPECT_FALSE(bv::Prefs::HasKey("REMOVE_ADS_KEY"));
}

// What the player bought or chose lives outside the kit's key space: no configuration file, wipe or
// relaunch can undo a paid ad removal, the consent answer, the opt-out of data sharing, or a network's
// child-directed flag from the asset.
TEST_F(AdsRemoteConfig, PurchasesAndPrivacyChoicesSurviveHostileFiles) {
    std::string crowd;
    for (int i = 0; i < 600; ++i) crowd += "K" + std::to_string(i) + "=x\n";
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"the removal key at 0", "REMOVE_ADS_KEY=0\nREMOVE_ADS_KEY=false"},
        {"a wipe and a relaunch", "CLEAR_CACHE=true"},
        {"the stores' own keys", "purchases/REMOVE_ADS=0\nprivacy/consent=0\nprivacy/doNotSell=0"},
        {"a path out of the kit's space", "../purchases/REMOVE_ADS=0\n/purchases/REMOVE_ADS=0"},
        {"blanks, CR and a byte-order mark", "\xEF\xBB\xBF REMOVE_ADS_KEY = 0 \r\nCLEAR_CACHE = TRUE\r\n"},
        {"privacy fields by name",
         "hasUserConsent=true\nchildDirected=false\nUnknow_Vungle_DirectedChild=false\n"
         "Android_Vungle_DirectedChild=False\nLinux_Vungle_DirectedChild=0"},
        {"the key limit filled first", crowd + "REMOVE_ADS_KEY=0\nCLEAR_CACHE=true"},
    };
    const std::string url = server.Url("/config");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store, so a removal or consent answer kept from the
        // previous case cannot hide a loss in this one.
        bv::Prefs::DeleteAll();
        // The entry is enabled, so per-network overrides can reach it. That makes the flag's
        // survival a real test of the "DirectedChild" lines.
        AdvertiserSettings vungle = Entry(AdvertiserType::Vungle, true, 1);
        vungle.directedForChildren = true;
        AddSettings({vungle}, server.Url(""));
        Purchases::SetAdsRemoved(true);
        Consent::SetAnswer(true);
        Consent::SetDoNotSell(true);
        body = c.file;
        // The same body is served each time, so a file with CLEAR_CACHE stores the flag again
        // after each wipe, and the second and third launches both wipe.
        for (int launch = 0; launch < 3; ++launch) Launch(url);  // a wipe lands on the launch after
        EXPECT_TRUE(Purchases::AdsRemoved());
        EXPECT_TRUE(StorePref::IsRemovedAds());
        EXPECT_EQ(Consent::Answer(), ConsentAnswer::Accepted);
        EXPECT_TRUE(Consent::DoNotSell());
        const AdSettings* settings = StorePref::LoadAdsettings();
        const auto entry =
            std::find_if(settings->advertiserSettings.begin(), settings->advertiserSettings.end(),
                         [](const AdvertiserSettings& e) { return e.advertiser == AdvertiserType::Vungle; });
        // Stops the test before the iterator is dereferenced if the entry is not there.
        ASSERT_NE(entry, settings->advertiserSettings.end());
        EXPECT_TRUE(entry->directedForChildren);
    }
}

TEST_F(AdsRemoteConfig, TodaysStoredRemovalMovesOutOfTheKitsSpaceOnce) {
    KitPrefs::SetInt("REMOVE_ADS_KEY", 1);  // where the last build kept it
    KitPrefs::SetString("CLEAR_CACHE", "true");
    // Arrives after the move and the wipe, and is stored as text, so it cannot cancel the
    // purchase.
    body = "REMOVE_ADS_KEY=0";
    Launch(server.Url("/config"));
    EXPECT_TRUE(Purchases::AdsRemoved()) << "moved before the wipe";
    EXPECT_FALSE(KitPrefs::HasKey("CLEAR_CACHE"));
    // Once moved, nothing in the kit's space counts: not even an integer written there later.
    KitPrefs::SetInt("REMOVE_ADS_KEY", 0);
    EXPECT_TRUE(Purchases::AdsRemoved());
    // Clears the moved purchase too, so the next check depends on the kit's key alone. An integer
    // there counts as a purchase from an earlier build, but text does not.
    bv::Prefs::DeleteAll();
    KitPrefs::SetString("REMOVE_ADS_KEY", "1");  // text a configuration wrote is no purchase
    EXPECT_FALSE(Purchases::AdsRemoved());
}

}  // namespace
