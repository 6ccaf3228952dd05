// App facts, the URL opener's allow-list and the installed-package list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EngineTest.h"
#include "engine/base/Log.h"
#include "platform/AppInfo.h"
#include "platform/InstalledPackages.h"
#include "platform/SafeArea.h"
#include "platform/UrlOpener.h"

namespace {

using Brawlvane::AppInfo;
using Brawlvane::InstalledPackages;
using Brawlvane::UrlOpener;

// Exercises platform services whose state is static and so shared by all tests in the process: the
// platform code, the link launcher and the package list. The fixture clears that state after each
// test, which lets a test start from the defaults. The opener is checked at three depths: a
// recording launcher sees the argument list, a direct spawn runs a real program, and a script on
// PATH receives the link through the system's opener.
class PlatformServices : public bvtest::EngineTest {
protected:
    // Runs after the test body has returned, so the recording launcher, which holds a reference to
    // a local vector, must be dropped here before a later test can call it.
    void TearDown() override {
        AppInfo::Reset();
        UrlOpener::SetLauncher({});
        InstalledPackages::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(PlatformServices, PlatformChosenByNameOrCode) {
    EXPECT_EQ(AppInfo::PlatformCode(), AppInfo::kLinuxPlayer)
        << "the desktop build is a player, not an editor";
    // Letter case is ignored, as the two Android rows show, and a plain number is taken as the
    // code itself. Keep "42" last: the loop of rejected names below expects that code to be still
    // in force.
    const std::pair<const char*, int> cases[] = {
        {"android", 11},       {"Android", 11}, {"ios", 8},    {"osx", 1},           {"tvos", 31},
        {"windows", 2},        {"linux", 13},   {"webgl", 17}, {"linux-editor", 16}, {"osx-editor", 0},
        {"windows-editor", 7}, {"42", 42},
    };
    for (const auto& [name, code] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(AppInfo::SetPlatform(name));
        EXPECT_EQ(AppInfo::PlatformCode(), code);
    }
    // "11x" starts with a valid code and is still refused, so the whole string has to be a number,
    // and "-3" shows that a sign is not accepted.
    for (const char* bad : {"", "amiga", "-3", "11x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(AppInfo::SetPlatform(bad));
        EXPECT_EQ(AppInfo::PlatformCode(), 42) << "a rejected name changes nothing";
    }
    EXPECT_FALSE(AppInfo::Identifier().empty());
    EXPECT_FALSE(AppInfo::Version().empty());
}

TEST_F(PlatformServices, OpenerAllowsOnlyWebAndStoreLinksAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // Replaces the start of a real program. Returning true reports a successful launch, so the
    // result of Open depends on the allow-list alone.
    UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme is matched without regard to case, and it needs "//" and a host after it. Spaces
    // and line breaks are refused, as is a leading dash, which a program could read as an option.
    // The last row is 20 + 3000 = 3020 characters and fails on length.
    const Case cases[] = {
        {"https://example.org/game?id=1&x=2", true},
        {"HTTP://example.org", true},
        {"market://details?id=com.brawlvane.game", true},
        {"https://example.org/$(reboot)`id`;exit", true},  // harmless: no shell ever reads it
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nsecond", false},
        {"https://", false},
        {"https:///path-only", false},
        {"market:details", false},
        {"", false},
        {"https://example.org/" + std::string(3000, 'a'), false},
    };
    bv::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 60));
        // Emptied for each row, so the size check counts this link's launches and not those of
        // earlier rows.
        launched.clear();
        EXPECT_EQ(UrlOpener::Open(c.url), c.opens);
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u);
            // The link must arrive unchanged as a single element, shell characters included.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty());
        }
    }
    // Of the 15 rows 4 open and 11 are refused, and each refusal has to log one warning.
    EXPECT_EQ(log.Count("refused to open", bv::LogLevel::Warning), 11);
}

// With no launcher set, Open still reports success and leaves the link in the log as its only
// trace.
TEST_F(PlatformServices, HeadlessOpenOnlyLogs) {
    bv::LogCapture log;
    EXPECT_TRUE(UrlOpener::Open("https://example.org/page"));
    EXPECT_EQ(log.Count("UrlOpener: open https://example.org/page"), 1);
}

TEST_F(PlatformServices, SpawnRunsTheProgramWithoutAShell) {
    // "true" exists on every system; a shell-only construct as argv[0] must not start anything.
    EXPECT_TRUE(UrlOpener::SpawnDetached({"true", "https://example.org/;false"}));
    // The whole string is looked up as one program name. The failed start has to reach the caller
    // as false.
    EXPECT_FALSE(UrlOpener::SpawnDetached({"true; echo shell", "x"}));
    EXPECT_FALSE(UrlOpener::SpawnDetached({}));
}

// The phone's path, run here: SDL hands the link to the system's opener (on the Linux desktop SDL starts
// xdg-open; a stand-in on PATH records what it was given), as one argument, without a shell.
TEST_F(PlatformServices, TheSystemOpenerGetsTheLinkThroughSdl) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running in parallel out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("bv_opener_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path seen = dir / "seen";
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes the argument count and the first argument to a side file, then renames
        // it. The polling loop therefore finds either no file or a complete one.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << seen.string() << ".part\"\nmv \""
               << seen.string() << ".part\" \"" << seen.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = oldPath ? oldPath : "";
    // The directory goes first so that its xdg-open is found before an installed one. The old PATH
    // stays behind it because the script needs mv.
    setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);
    const std::string link = "https://example.org/a?b=1;c=$(touch%20x)&d='e'";
    const bool opened = UrlOpener::OpenWithSystem(link);
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(opened);
    std::string got;
    // The opener runs as a separate process and may finish after the call returns, so this waits
    // up to 500 times 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && got.empty(); ++i) {
        std::ifstream in(seen);
        std::stringstream ss;
        ss << in.rdbuf();
        got = ss.str();
        if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(got, "1|" + link);
    fs::remove_all(dir);
}

TEST_F(PlatformServices, SafeAreaInsetsFromTheCommandLine) {
    bv::Insets in;
    std::string error;
    ASSERT_TRUE(Brawlvane::SafeArea::Parse("90,0,12,40", in, error)) << error;
    EXPECT_EQ(in, (bv::Insets{90, 0, 12, 40}));
    // Exactly four non-negative numbers are accepted: an empty field, a trailing comma or a
    // leading space is enough to fail.
    for (const char* bad :
         {"", "1,2,3", "1,2,3,4,5", "1,2,3,-4", "1,,3,4", "a,b,c,d", "1,2,3,4,", " 1,2,3,4"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Brawlvane::SafeArea::Parse(bad, in, error));
        EXPECT_NE(error.find("L,T,R,B"), std::string::npos);
    }
}

TEST_F(PlatformServices, InstalledPackagesByIndex) {
    EXPECT_EQ(InstalledPackages::Count(), 0);
    InstalledPackages::Set({"com.a", "com.b"});
    EXPECT_EQ(InstalledPackages::Count(), 2);
    EXPECT_EQ(InstalledPackages::NameAt(1), "com.b");
    // Index 2 equals the count, one past the end. Like a negative index, it gives an empty name
    // instead of failing.
    EXPECT_EQ(InstalledPackages::NameAt(2), "");
    EXPECT_EQ(InstalledPackages::NameAt(-1), "");
}

}  // namespace
