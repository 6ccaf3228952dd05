#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        std::string tmpl = (fs::temp_directory_path() / "bv_prefs_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        Prefs::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(path_));
    }

    fs::path dir_;
    std::string path_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PrefsTest, ValuesOfEveryTypeRoundTripThroughTheFile) {
    const std::string longText(100000, 'x');
    const std::string withNul("a\0b", 3);
    const std::string injection = "'); DROP TABLE prefs; --";
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("int.max", std::numeric_limits<int>::max());
    Prefs::SetInt("int.min", std::numeric_limits<int>::min());
    Prefs::SetInt("int.zero", 0);
    Prefs::SetFloat("float.half", 0.5f);
    Prefs::SetFloat("float.tiny", std::numeric_limits<float>::denorm_min());
    Prefs::SetFloat("float.negzero", 0.0f);
    Prefs::SetFloat("float.negzero", -0.0f);  // compares equal to 0 yet must replace it
    Prefs::SetFloat("float.inf", -std::numeric_limits<float>::infinity());
    Prefs::SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetString("str.empty", "");
    Prefs::SetString("str.utf8", "Kämpfer ⚔ 戦士");
    Prefs::SetString("str.nul", withNul);
    Prefs::SetString("str.long", longText);
    Prefs::SetString(injection, injection);
    Prefs::SetInt("", 7);  // the empty key is a key like any other

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
        EXPECT_EQ(Prefs::GetInt("int.max"), std::numeric_limits<int>::max());
        EXPECT_EQ(Prefs::GetInt("int.min"), std::numeric_limits<int>::min());
        EXPECT_EQ(Prefs::GetInt("int.zero", 5), 0);
        EXPECT_EQ(Prefs::GetFloat("float.half"), 0.5f);
        EXPECT_EQ(Prefs::GetFloat("float.tiny"), std::numeric_limits<float>::denorm_min());
        EXPECT_TRUE(std::signbit(Prefs::GetFloat("float.negzero", 1.0f)));
        EXPECT_EQ(Prefs::GetFloat("float.inf"), -std::numeric_limits<float>::infinity());
        EXPECT_TRUE(std::isnan(Prefs::GetFloat("float.nan")));
        EXPECT_EQ(Prefs::GetString("str.empty", "default"), "");
        EXPECT_EQ(Prefs::GetString("str.utf8"), "Kämpfer ⚔ 戦士");
        EXPECT_EQ(Prefs::GetString("str.nul"), withNul);
        EXPECT_EQ(Prefs::GetString("str.long"), longText);
        EXPECT_EQ(Prefs::GetString(injection), injection);
        EXPECT_EQ(Prefs::GetInt(""), 7);
        ASSERT_TRUE(Prefs::Flush());
        Reopen();
    }
}

TEST_F(PrefsTest, AbsentOrOtherTypeReadsTheDefaultAndTheTypeSurvivesReopen) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "text");
    // A key rewritten with another type takes the new type only.
    Prefs::SetString("changed", "old");
    Prefs::SetInt("changed", 9);

    struct Case {
        const char* key;
        std::optional<int> i;
        std::optional<float> f;
        std::optional<std::string> s;
    };
    const Case cases[] = {
        {"i", 3, {}, {}},       {"f", {}, 2.5f, {}},    {"s", {}, {}, "text"},
        {"changed", 9, {}, {}}, {"absent", {}, {}, {}},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (pass ? " after reopen" : " in memory"));
            EXPECT_EQ(Prefs::GetInt(c.key, -1), c.i.value_or(-1));
            EXPECT_EQ(Prefs::GetFloat(c.key, -1.0f), c.f.value_or(-1.0f));
            EXPECT_EQ(Prefs::GetString(c.key, "dflt"), c.s.value_or("dflt"));
            EXPECT_EQ(Prefs::HasKey(c.key), c.i || c.f || c.s);
        }
        ASSERT_TRUE(Prefs::Flush());
        Reopen();
    }
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetString("c", "three");
    ASSERT_TRUE(Prefs::Flush());

    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never.set");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    ASSERT_TRUE(Prefs::Flush());
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);
    EXPECT_EQ(Prefs::GetString("c"), "three");

    // Writes after DeleteAll in the same frame must survive the clear.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    Prefs::SetInt("b", 20);
    Prefs::SetInt("d", 4);
    Prefs::DeleteKey("d");
    ASSERT_TRUE(Prefs::Flush());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("b"), 20);
    EXPECT_FALSE(Prefs::HasKey("c"));
    EXPECT_FALSE(Prefs::HasKey("d"));

    // Close flushes what the last frame left pending.
    Prefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, WithoutAStoreValuesLiveInMemoryOnly) {
    Prefs::SetInt("volume", 8);
    Prefs::SetString("name", "hero");
    EXPECT_EQ(Prefs::GetInt("volume"), 8);
    EXPECT_EQ(Prefs::GetString("name"), "hero");
    EXPECT_FALSE(Prefs::HasPending());
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_EQ(Prefs::Path(), "");
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("volume"));
}

TEST_F(PrefsTest, MemoryStoreWorksLikeAFileStore) {
    ASSERT_TRUE(Prefs::Open(":memory:"));
    EXPECT_EQ(Prefs::Path(), ":memory:");
    Prefs::SetFloat("gain", 0.25f);
    EXPECT_TRUE(Prefs::HasPending());
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_FALSE(Prefs::HasPending());
    EXPECT_EQ(Prefs::GetFloat("gain"), 0.25f);
    EXPECT_TRUE(fs::is_empty(dir_));
}

class PrefsKillTest : public PrefsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PrefsKillTest, FlushedValuesSurviveAProcessThatDiesWithoutClosing) {
    const bool sigkill = GetParam();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!Prefs::Open(path_)) _exit(2);
        Prefs::SetInt("level", 5);
        Prefs::SetString("hero", "vane");
        if (!Prefs::Flush()) _exit(3);
        Prefs::SetFloat("unflushed", 1.0f);
        if (sigkill) raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (sigkill) {
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    } else {
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
    }
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("level"), 5);
    EXPECT_EQ(Prefs::GetString("hero"), "vane");
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsKillTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sigkill" : "Exit"; });

// A fault applied to an open file store, and the way to lift it again.
struct WriteFault {
    const char* name;
    const char* sqliteMessage;
    std::function<void(const std::string& path)> apply;
    std::function<void()> lift;
};

sqlite3* g_otherWriter = nullptr;

const WriteFault kWriteFaults[] = {
    {"ReadOnly", "readonly", [](const std::string&) { Prefs::SetReadOnlyForTest(true); },
     [] { Prefs::SetReadOnlyForTest(false); }},
    {"LockedByAnotherWriter", "locked",
     [](const std::string& path) {
         ASSERT_EQ(sqlite3_open(path.c_str(), &g_otherWriter), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(g_otherWriter, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
     },
     [] {
         sqlite3_exec(g_otherWriter, "COMMIT", nullptr, nullptr, nullptr);
         sqlite3_close(g_otherWriter);
         g_otherWriter = nullptr;
     }},
};

class PrefsFaultTest : public PrefsTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(PrefsFaultTest, RejectedWriteStaysReadableAndIsWrittenOnceTheFaultLifts) {
    const WriteFault& fault = GetParam();
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("kept", 1);
    Prefs::SetInt("removed", 1);
    ASSERT_TRUE(Prefs::Flush());

    LogCapture log;
    fault.apply(path_);
    Prefs::SetInt("score", 42);
    Prefs::DeleteKey("removed");
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_TRUE(Prefs::HasPending());
    EXPECT_EQ(Prefs::GetInt("score"), 42);
    EXPECT_FALSE(Prefs::HasKey("removed"));
    EXPECT_EQ(log.Count(path_, LogLevel::Error), 1) << "one line, not one per frame";
    EXPECT_EQ(log.Count(fault.sqliteMessage, LogLevel::Error), 1);

    fault.lift();
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_FALSE(Prefs::HasPending());
    EXPECT_EQ(log.Count(path_, LogLevel::Info), 1) << "the recovery is logged";
    Reopen();
    EXPECT_EQ(Prefs::GetInt("score"), 42);
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
    EXPECT_FALSE(Prefs::HasKey("removed"));
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsFaultTest, ::testing::ValuesIn(kWriteFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, ALastingFaultIsLoggedRarelyNotEveryFrame) {
    ASSERT_TRUE(Prefs::Open(path_));
    LogCapture log;
    Prefs::SetReadOnlyForTest(true);
    for (int frame = 0; frame < 1000; ++frame) {
        Prefs::SetInt("frame", frame);
        Prefs::Flush();
    }
    EXPECT_GE(log.Count(path_, LogLevel::Error), 1);
    EXPECT_LE(log.Count(path_, LogLevel::Error), 3);
    Prefs::SetReadOnlyForTest(false);
    EXPECT_TRUE(Prefs::Flush());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("frame"), 999);
}

// The real permission fault: SQLite opens a read-only file read-only and rejects every write on
// that connection, so the store has to reopen once the file is writable again.
TEST_F(PrefsTest, FileThatWasReadOnlyAtOpenIsWrittenOnceWritable) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file modes; the fault tests above cover this as root";
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("kept", 1);
    Prefs::Close();
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
    Prefs::SetInt("score", 42);
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_EQ(log.Count("readonly", LogLevel::Error), 1);

    // SQLite gives its WAL side files the mode of the database, so lifting means all of them.
    for (const auto& e : fs::directory_iterator(dir_))
        fs::permissions(e, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(Prefs::Flush());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("score"), 42);
}

struct ForeignFile {
    const char* name;
    std::string bytes;
};

class PrefsForeignFileTest : public PrefsTest, public ::testing::WithParamInterface<ForeignFile> {};

TEST_P(PrefsForeignFileTest, FileThatIsNotADatabaseIsRefusedAndLeftUntouched) {
    const std::string& bytes = GetParam().bytes;
    { std::ofstream(path_, std::ios::binary) << bytes; }
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(path_));
    EXPECT_EQ(log.Count(path_, LogLevel::Error), 1);
    EXPECT_EQ(log.Count("not a database", LogLevel::Error), 1);
    EXPECT_EQ(Prefs::Path(), "");

    EXPECT_EQ(Prefs::GetInt("volume", 3), 3);
    Prefs::SetInt("volume", 9);
    EXPECT_EQ(Prefs::GetInt("volume"), 9);
    EXPECT_TRUE(Prefs::Flush());
    Prefs::DeleteAll();
    Prefs::Close();

    EXPECT_EQ(ReadFile(path_), bytes);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, 1) << "no journal or WAL file beside it";
}

std::string LongText() {
    std::ostringstream s;
    for (int i = 0; i < 500; ++i) s << "key" << i << " = value " << i << "\n";
    return s.str();
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsForeignFileTest,
                         ::testing::Values(ForeignFile{"ShortText", "volume=7\nname=hero\n"},
                                           ForeignFile{"LongText", LongText()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, DefaultPathFollowsTheUserDataFolderAndOpenCreatesIt) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
    EXPECT_EQ(Prefs::DefaultPath(), (dir_ / "xdg" / "brawlvane" / "prefs.db").string());
    ASSERT_TRUE(Prefs::Open(Prefs::DefaultPath()));
    Prefs::SetInt("x", 1);
    Prefs::Close();
    EXPECT_TRUE(fs::exists(dir_ / "xdg" / "brawlvane" / "prefs.db"));

    setenv("HOME", (dir_ / "home").c_str(), 1);
    for (const char* xdg : {"", "relative/dir"}) {
        setenv("XDG_DATA_HOME", xdg, 1);
        EXPECT_EQ(Prefs::DefaultPath(),
                  (dir_ / "home" / ".local" / "share" / "brawlvane" / "prefs.db").string());
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::DefaultPath(), (dir_ / "home" / ".local" / "share" / "brawlvane" / "prefs.db").string());

    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
}  // namespace bv
