// Broken content as a player's copy of the game could hold it: every form ends the run with the
// bad-input status and a message naming the file and the place, and none crashes or hangs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ExitStatus.h"
#include "app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Each test copies the default asset folder into a temporary directory, damages one file of the
// copy and starts the game on it as a separate process. The exit status and the captured output
// are then compared with what that damage should cause. Both tests loop over their cases inside
// one fixture, so they call TearDown and SetUp themselves to begin each case with an undamaged
// copy.
struct Breakage {
    const char* file;  // under the asset folder
    const char* from;  // first occurrence replaced
    std::string to;
    int status;
    std::string expected;  // fragment of the output
};

// Deep(3) gives "[[[]]]": the brackets balance, so only the depth can be at fault.
std::string Deep(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

class ContentErrors : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array, not a pointer
        // to a literal.
        char pattern[] = "/tmp/bv-content-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::copy(BV_DEFAULT_ASSET_DIR, root, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    void Break(const Breakage& b) {
        const fs::path path = root / b.file;
        std::stringstream text;
        // A file that cannot be opened leaves the text empty, and the search below then fails.
        text << std::ifstream(path).rdbuf();
        std::string s = text.str();
        const size_t at = s.find(b.from);
        ASSERT_NE(at, std::string::npos) << b.file << " has no " << b.from;
        s.replace(at, std::string(b.from).size(), b.to);
        // The temporary stream closes at the end of the statement, so the whole text is written
        // before the game starts.
        std::ofstream(path, std::ios::trunc) << s;
    }

    fs::path root;
};

TEST_F(ContentErrors, EachBrokenFormEndsTheRunWithItsMessage) {
    using Brawlvane::Code;
    using Brawlvane::ExitStatus;
    const int bad = Code(ExitStatus::BadInput);
    // The numbers are chosen to pass one check and fail the next: 1e999 is beyond a double,
    // 99999999999 parses but exceeds a 32-bit integer, and -1e40 fits a double but not a float.
    const Breakage cases[] = {
        {"scenes/TestLevel.json", "\"level\": 0", "\"level\": 1e999", bad,
         "TestLevel.json: malformed JSON at line 7, column 25: number overflow"},
        {"scenes/TestLevel.json", "\"level\": 0", "\"level\": 99999999999", bad,
         "TestLevel.json: object \"LevelInit\", field \"LevelInit.level\": expected an integer from"},
        {"scenes/TestLevel.json", "\"level\": 0", "\"level\": " + Deep(100000), bad,
         "TestLevel.json: malformed JSON at line 7, column 79: nesting deeper than 64 levels"},
        {"scenes/TestLevel.json", "\"level\": 0", "\"level\": [\"" + std::string(100000, 'x') + "\"]", bad,
         "field \"LevelInit.level\": expected an integer, found [\"xxxxx"},
        // Loaded while the level starts, not with the scene: the run still ends on it.
        {"resources/UI.json", "\"template\":", "\"template\"", bad,
         "UI.json: malformed JSON at line 2, column 2: syntax error"},
        {"resources/GameSettings.json", "\"framerate\": 60", "\"framerate\": \"fast\"", bad,
         "GameSettings.json, field \"framerate\": expected an integer"},
        {"project.json", "\"fixedTimestep\": 0.02", "\"fixedTimestep\": 1e-9", bad,
         "project.json: physics.fixedTimestep must be a number from 0.001 to 0.1"},
        {"project.json", "\"gravity\": [0, -9.81, 0]", "\"gravity\": [0, -1e40, 0]", bad,
         "project.json: physics.gravity must be [x, y, z]"},
        // A setting out of range is clamped, not fatal.
        {"resources/GameSettings.json", "\"timeScale\": 1.0", "\"timeScale\": 1e9", Code(ExitStatus::Done),
         "GameSettings.json, field \"timeScale\": 1000000000 is outside the sensible range 0.05 to 10; using "
         "10"},
    };
    for (const Breakage& c : cases) {
        // Without a fresh copy the damage would pile up: the first four cases all replace "level":
        // 0 in the same scene, and after the first of them that text is gone.
        TearDown();
        SetUp();
        Break(c);
        const auto r = bvtest::RunGame("--assets " + root.string() + " --scene TestLevel --frames 30");
        EXPECT_EQ(r.status, c.status) << c.file << " " << c.to.substr(0, 40) << "\n"
                                      << r.output.substr(0, 2000);
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.file << " " << c.to.substr(0, 40) << "\n"
                                                                << r.output.substr(0, 2000);
        // One case puts 100000 x's into the scene, so a message quoting the value in full would
        // break this limit.
        EXPECT_LT(r.output.size(), 20000u) << "messages stay short";
    }
}

// A scene that breaks when the run reaches it: a plain launch's menu, loaded behind the title.
TEST_F(ContentErrors, AMenuSceneThatDoesNotLoadEndsAPlainLaunchWithBadInput) {
    const int bad = Brawlvane::Code(Brawlvane::ExitStatus::BadInput);
    struct Case {
        const char* what;
        bool remove;
        std::string expected;
    };
    for (const Case& c : {Case{"damaged", false, "SelectCharachter.json: malformed JSON at line 1"},
                          Case{"missing", true, "unknown scene \"SelectCharachter\""}}) {
        TearDown();
        SetUp();
        const fs::path menu = root / "scenes/SelectCharachter.json";
        if (c.remove)
            fs::remove(menu);
        else
            std::ofstream(menu, std::ios::trunc) << "{\"objects\": [ ";
        // Both launches use the same damaged copy. Neither passes --scene or --frames, so the
        // fault itself has to end the run; RunGame waits until the process closes its output.
        for (const char* flags : {"", " --autoplay"}) {
            const auto r = bvtest::RunGame("--assets " + root.string() + flags);
            EXPECT_EQ(r.status, bad) << c.what << flags << "\n" << r.output.substr(0, 2000);
            EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.what << "\n"
                                                                    << r.output.substr(0, 2000);
            EXPECT_LT(r.output.size(), 20000u) << "messages stay short";
        }
    }
}

}  // namespace
