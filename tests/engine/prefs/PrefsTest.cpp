/*
 * Exercises the Prefs key-value store against a real SQLite file in a temporary folder made for
 * each test. Values go in through the setters, can be read at once from memory and reach the file
 * on Flush or Close; Reopen then drops the memory so that the reads show what the file holds.
 * Around this the tests break the store in turn: killed processes, rejected writes, foreign files,
 * locks held by others and damaged journals. Prefs is one process-wide state, so the fixture
 * closes it before and after each test, and a test that needs a second process forks one.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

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
        // mkdtemp writes the final name over the X's, so it needs the string's own writable
        // buffer, not a c_str().
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        Prefs::Close();
        // Some tests shorten or lengthen this timing. It is shared by the process, so it is put
        // back here even when a test stopped early at an ASSERT.
        Prefs::SetRetryTimingForTest(1500, 1000);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Reopen() {
        // Closing drops the values held in memory, so later reads can come from the file alone. It
        // also flushes, so pending writes are not lost here.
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
    // The length is given because a constructor from a plain literal would stop at the NUL and
    // keep only "a".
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

    // The first pass reads the values just set, the second what was loaded back from the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
        EXPECT_EQ(Prefs::GetInt("int.max"), std::numeric_limits<int>::max());
        EXPECT_EQ(Prefs::GetInt("int.min"), std::numeric_limits<int>::min());
        EXPECT_EQ(Prefs::GetInt("int.zero", 5), 0);
        EXPECT_EQ(Prefs::GetFloat("float.half"), 0.5f);
        EXPECT_EQ(Prefs::GetFloat("float.tiny"), std::numeric_limits<float>::denorm_min());
        // A plain comparison could not tell −0.0 from 0.0, so the sign bit is read.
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

// A store of the older shape had no key on its table, so every write added a row.
TEST_F(PrefsTest, AStoreWithoutAKeyedTableIsKeyedOnceKeepingEachKeysLastValue) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // KeyCoins has three rows, 10, 40 and 25. The row added last wins, so 25 is expected, not the
    // largest value or the first.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE prefs(key TEXT, type INTEGER, value);"
                     "INSERT INTO prefs VALUES('KeyCoins', 0, 10), ('Level', 0, 2), ('KeyCoins', 0, 40),"
                     "('name', 2, 'Ryu'), ('KeyCoins', 0, 25)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("KeyCoins"), 25);
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
    EXPECT_EQ(Prefs::GetString("name"), "Ryu");
    // Each write must replace the row. If the table were still without a key, these five flushes
    // would leave five more rows and the count below would not be 3.
    for (int i = 0; i < 5; ++i) {
        Prefs::SetInt("KeyCoins", 100 + i);
        ASSERT_TRUE(Prefs::Flush());
    }
    Prefs::Close();
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 3) << "one row per key";
    // The statement goes first, since sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(count);
    sqlite3_close(db);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("KeyCoins"), 104);
}

TEST_F(PrefsTest, AStoredNumberPastAnIntReadsAsTheNearestIntWithAWarning) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("KeyCoins", 1);
    Prefs::SetInt("low", 1);
    Prefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // SQLite keeps 64-bit integers, so ±99999999999 fits in the file but not in a 32-bit int,
    // whose largest value is 2147483647; both ends are clamped.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE prefs SET value = 99999999999 WHERE key = 'KeyCoins';"
                           "UPDATE prefs SET value = -99999999999 WHERE key = 'low'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Captures from before the open, so a warning is counted whether it comes while loading or
    // while reading.
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("KeyCoins"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetInt("low"), std::numeric_limits<int>::min());
    EXPECT_EQ(log.Count("past an int's range", LogLevel::Warning), 2);
}

TEST_F(PrefsTest, AbsentOrOtherTypeReadsTheDefaultAndTheTypeSurvivesReopen) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "text");
    // A key rewritten with another type takes the new type only.
    Prefs::SetString("changed", "old");
    Prefs::SetInt("changed", 9);

    // The one filled field is the type the key was stored with; the getters of the other two types
    // must return their default. All empty means that the key is absent.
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
    // Deleting a key that was never set must neither fail the flush nor disturb the others.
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
    // Order matters within the frame: b is set after the clear and stays, c falls to the clear, d
    // is set and deleted again and must not come back.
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
    // Open is never called in this test, so there is nothing to write to: no value becomes pending
    // and Flush still reports success.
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
    // SetUp has closed the store, so no SQLite connection crosses the fork; child and parent each
    // open their own.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child leaves through _exit so that it runs neither the rest of the test program nor
        // the exit handlers that could close the store. Codes 2 and 3 tell a failed open from a
        // failed flush.
        if (!Prefs::Open(path_)) _exit(2);
        Prefs::SetInt("level", 5);
        Prefs::SetString("hero", "vane");
        if (!Prefs::Flush()) _exit(3);
        Prefs::SetFloat("unflushed", 1.0f);
        // SIGKILL cannot be caught, so the process can save nothing after this point.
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
    // The case's name, not its bytes, so ctest names stay the same from build to build.
    friend void PrintTo(const WriteFault& c, std::ostream* os) { *os << c.name; }
    const char* sqliteMessage;
    std::function<void(const std::string& path)> apply;
    std::function<void()> lift;
};

// The apply and lift lambdas both need this connection and share no captures, so it lives here
// between the two calls.
sqlite3* g_otherWriter = nullptr;

const WriteFault kWriteFaults[] = {
    {"ReadOnly", "readonly", [](const std::string&) { Prefs::SetReadOnlyForTest(true); },
     [] { Prefs::SetReadOnlyForTest(false); }},
    {"LockedByAnotherWriter", "locked",
     [](const std::string& path) {
         ASSERT_EQ(sqlite3_open(path.c_str(), &g_otherWriter), SQLITE_OK);
         // Takes the write lock at once, before any statement writes, so the store's next write is
         // turned away.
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
    // One new value and one deletion stay pending; both must show in reads now and reach the file
    // later.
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
    // A thousand failed flushes may log between one and three lines. Each round overwrites the
    // same key, so only the last value, 999, is left to write.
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

// The real permission faults: SQLite opens a read-only file read-only and rejects every write on that
// connection, so the store has to reopen once the file is writable again (its side files, made with the
// store's old mode, follow it); a store in a folder that cannot be written is still read.
// Root ignores file modes, so as root (CI) the cases run in a child that has become an unprivileged user.
TEST_F(PrefsTest, FileThatWasReadOnlyAtOpenIsWrittenOnceWritable) {
    // An ASSERT in here returns from the lambda only, so the child process below can still report
    // the failure through its exit code.
    const auto runCase = [this] {
        ASSERT_TRUE(Prefs::Open(path_));
        Prefs::SetInt("kept", 1);
        Prefs::Close();
        fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

        LogCapture log;
        // A read-only store file still opens and reads; the fault shows only at the first write.
        ASSERT_TRUE(Prefs::Open(path_));
        EXPECT_EQ(Prefs::GetInt("kept"), 1);
        Prefs::SetInt("score", 42);
        EXPECT_FALSE(Prefs::Flush());
        EXPECT_EQ(log.Count("readonly", LogLevel::Error), 1);

        // The player makes the store writable, as a file manager would: the store file alone.
        fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_TRUE(Prefs::Flush());
        Reopen();
        EXPECT_EQ(Prefs::GetInt("score"), 42);
        Prefs::Close();

        const auto folderMode = fs::status(dir_).permissions();
        Prefs::SetRetryTimingForTest(50, 0);
        // The folder can be entered and listed but takes no new files, and SQLite creates journal
        // files beside a store in order to write. Open reports failure yet loads the values.
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(Prefs::Open(path_)) << "not for writing";
        EXPECT_EQ(Prefs::GetInt("score"), 42) << "but read";
        Prefs::SetInt("kept", 2);
        EXPECT_FALSE(Prefs::Flush());
        // Restored before the last flush, which needs it, and so that TearDown can empty the
        // folder.
        fs::permissions(dir_, folderMode);
        EXPECT_TRUE(Prefs::Flush());
        Reopen();
        EXPECT_EQ(Prefs::GetInt("kept"), 2);
        EXPECT_EQ(Prefs::GetInt("score"), 42);
    };
    if (geteuid() != 0) {
        runCase();
        return;
    }
    constexpr uid_t kNobody = 65534;
    // The folder is still root's; without the new owner the child could not create the store in
    // it.
    ASSERT_EQ(chown(dir_.c_str(), kNobody, kNobody), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Groups and group id go first: once setuid has given up root, the process may no longer
        // change them.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        runCase();
        // Failures recorded in the child are unknown to the parent's test, so they travel as the
        // exit code.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 3) << "could not become an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the case failed as an unprivileged user (its output is above)";
}

struct ForeignFile {
    const char* name;
    // The case's name, not its bytes, so ctest names stay the same from build to build.
    friend void PrintTo(const ForeignFile& c, std::ostream* os) { *os << c.name; }
    std::string bytes;  // the file's content, or SQL that makes another program's database
    bool sqlite = false;
};

class PrefsForeignFileTest : public PrefsTest, public ::testing::WithParamInterface<ForeignFile> {};

TEST_P(PrefsForeignFileTest, FileThatIsNotAStoreIsKeptAsideAndAFreshStoreSaves) {
    const std::string& bytes = GetParam().bytes;
    if (GetParam().sqlite) {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, bytes.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    } else {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    // Read before Open touches the file, as the reference for the copy kept aside.
    const std::string original = ReadFile(path_);
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(log.Count("kept it as", LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(path_, LogLevel::Error), 0);
    EXPECT_EQ(Prefs::TakeNotices(), std::vector<std::string>{"Unreadable save kept aside; new save started"});
    EXPECT_TRUE(Prefs::TakeNotices().empty()) << "told once";
    EXPECT_TRUE(Prefs::Saving());

    Prefs::SetInt("volume", 9);
    ASSERT_TRUE(Prefs::Flush());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("volume"), 9);
    EXPECT_TRUE(Prefs::TakeNotices().empty()) << "the next launch has nothing to tell";

    int asides = 0;
    for (const auto& e : fs::directory_iterator(dir_)) {
        // rfind with position 0 is a starts-with test. The rest of the aside's name is not fixed
        // here, so the folder is searched.
        if (e.path().filename().string().rfind("prefs.db.unreadable-", 0) != 0) continue;
        ++asides;
        EXPECT_EQ(ReadFile(e.path().string()), original) << "kept byte for byte";
    }
    EXPECT_EQ(asides, 1);
}

std::string LongText() {
    // 500 lines are far longer than SQLite's 100 byte header, while ShortText with its 19 bytes is
    // shorter than it.
    std::ostringstream s;
    for (int i = 0; i < 500; ++i) s << "key" << i << " = value " << i << "\n";
    return s.str();
}

// The last case has a table called prefs but other columns, so the name alone does not make a file
// a store.
INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsForeignFileTest,
    ::testing::Values(ForeignFile{"ShortText", "volume=7\nname=hero\n"}, ForeignFile{"LongText", LongText()},
                      ForeignFile{"OtherDatabase", "CREATE TABLE notes(body TEXT)", true},
                      ForeignFile{"PrefsOfAnotherShape", "CREATE TABLE prefs(k, v)", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Another process holding the store the way a writer in exclusive mode does: nobody else may even read.
class ExclusiveHolder {
public:
    // Only EXPECT can be used here: the ASSERT macros return from the function, which GoogleTest
    // does not support in constructors.
    explicit ExclusiveHolder(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(
            sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    ~ExclusiveHolder() { Release(); }
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

// Leaves a closed, complete store behind and nothing in memory, so the test that follows starts
// like a fresh launch.
void StoreCoins(const std::string& path, int coins, int level) {
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("KeyCoins", coins);
    Prefs::SetInt("Level", level);
    Prefs::SetString("name", "Ryu");
    Prefs::Close();
}

// Adds the run's own gain to the stored coins: 500 stored, 0 before and 30 now give 530. Other
// numbers keep the larger value, so level 3 stored against 2 now stays 3.
int Merge(std::string_view key, int stored, int before, int now) {
    return key == "KeyCoins" ? stored + now - before : std::max(stored, now);
}

TEST_F(PrefsTest, AStoreHeldForAMomentAtLaunchIsWaitedFor) {
    StoreCoins(path_, 500, 3);
    Prefs::SetRetryTimingForTest(3000, 1000);
    ExclusiveHolder holder(path_);
    // The holder lets go while Open is still waiting on the main thread.
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        holder.Release();
    });
    const bool opened = Prefs::Open(path_);
    // Joined before any ASSERT can return: destroying a thread that is still joinable would end
    // the program.
    release.join();
    ASSERT_TRUE(opened);
    EXPECT_EQ(Prefs::GetInt("KeyCoins"), 500);
    EXPECT_TRUE(Prefs::TakeNotices().empty());
}

// Held past the launch wait: the run starts from defaults, keeps what it earns, and once the store
// opens the stored progress comes back with the run's changes merged in.
TEST_F(PrefsTest, AStoreLockedDuringLaunchKeepsTheRunsCoins) {
    StoreCoins(path_, 500, 3);
    Prefs::SetRetryTimingForTest(50, 0);
    Prefs::SetLateOpenMerge(&Merge);
    auto holder = std::make_unique<ExclusiveHolder>(path_);
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::TakeNotices(),
              std::vector<std::string>{"Save busy: progress kept, saved when it frees"});
    EXPECT_FALSE(Prefs::Warning().empty());
    EXPECT_FALSE(Prefs::Saving());
    EXPECT_EQ(Prefs::GetInt("KeyCoins"), 0);

    // The run earns 30 coins, wins level 1 and sets a new key; frames end, the store is still held.
    Prefs::SetInt("KeyCoins", Prefs::GetInt("KeyCoins") + 30);
    Prefs::SetInt("Level", 2);
    Prefs::SetString("title", "Brawler");
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_FALSE(Prefs::Flush());

    holder.reset();
    // This flush opens the store at last: it loads the stored values, merges the run's changes
    // through Merge and writes the result.
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_TRUE(Prefs::Saving());
    EXPECT_TRUE(Prefs::Warning().empty());
    EXPECT_EQ(Prefs::TakeNotices(), std::vector<std::string>{"Save opened: this run's progress is saved"});
    EXPECT_EQ(Prefs::GetInt("KeyCoins"), 530);
    EXPECT_EQ(Prefs::GetInt("Level"), 3) << "progress never goes backwards";
    EXPECT_EQ(Prefs::GetString("name"), "Ryu") << "keys the run did not touch come back";
    EXPECT_EQ(log.Count(path_, LogLevel::Error), 0);

    Reopen();
    EXPECT_EQ(Prefs::GetInt("KeyCoins"), 530);
    EXPECT_EQ(Prefs::GetString("title"), "Brawler");
    // The merge function is shared by the process and would otherwise stay set for later tests.
    Prefs::SetLateOpenMerge(nullptr);
}

// A store held for the whole of two runs: each keeps its changes in a journal beside the store, and the
// first launch that opens it applies them in order by the game's rules and says so.
TEST_F(PrefsTest, ChangesOfRunsWhoseStoreNeverOpenedAreKeptAndAppliedAtTheNextLaunch) {
    StoreCoins(path_, 500, 3);
    Prefs::SetRetryTimingForTest(50, 0);
    Prefs::SetLateOpenMerge(&Merge);
    const std::string journal = path_ + ".pending";
    {
        // The lock spans both runs and ends with this block, just before the launch that finds the
        // store free.
        ExclusiveHolder holder(path_);
        LogCapture log;
        for (int run = 0; run < 2; ++run) {
            EXPECT_FALSE(Prefs::Open(path_));
            Prefs::SetInt("KeyCoins", Prefs::GetInt("KeyCoins") + 30);
            Prefs::SetInt("Level", 2);
            // The second run's key and value contain tabs, a line break and a backslash. The
            // journal is made of lines with tab-separated fields, so these must be escaped to come
            // back unchanged.
            Prefs::SetString(run == 0 ? "title" : "motto\tkey",
                             run == 0 ? "Brawler" : "Tab\there\nand \\ new");
            Prefs::SetFloat("volume", -0.0f);
            Prefs::Close();
            ASSERT_TRUE(fs::exists(journal)) << "run " << run;
        }
        EXPECT_EQ(log.Count("are lost", LogLevel::Error), 0);
        EXPECT_EQ(log.Count("for the next launch", LogLevel::Warning), 2);
    }
    // Cut short, a journal is refused as a whole and kept aside; here it is whole.
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("KeyCoins"), 560) << "both runs' coins added to the balance";
    EXPECT_EQ(Prefs::GetInt("Level"), 3) << "progress never goes backwards";
    EXPECT_EQ(Prefs::GetString("title"), "Brawler");
    EXPECT_EQ(Prefs::GetString("motto\tkey"), "Tab\there\nand \\ new");
    EXPECT_TRUE(std::signbit(Prefs::GetFloat("volume", 1.0f)));
    EXPECT_EQ(Prefs::GetString("name"), "Ryu");
    EXPECT_EQ(Prefs::TakeNotices(), std::vector<std::string>{"Progress of an earlier run is saved now"});
    EXPECT_FALSE(fs::exists(journal)) << "written to the store, so gone";
    Reopen();
    // Applied once only: a second application of the journal would raise the balance again.
    EXPECT_EQ(Prefs::GetInt("KeyCoins"), 560);
    EXPECT_TRUE(Prefs::TakeNotices().empty());
    Prefs::SetLateOpenMerge(nullptr);
}

TEST_F(PrefsTest, ADamagedJournalIsKeptAsideAndTheStoreOpens) {
    StoreCoins(path_, 500, 3);
    const std::string journal = path_ + ".pending";
    // The first text has an entry that looks complete, the second a broken one, the third a
    // different first line. In each case the journal is refused as a whole, so the balance stays
    // 500.
    for (const char* text : {"brawlvane-pending 1\nint\t0\t30\tKeyCoins\n", "brawlvane-pending 1\nint\tx\n",
                             "something else\n"}) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before Open looks for it.
        std::ofstream(journal, std::ios::binary) << text;
        LogCapture log;
        ASSERT_TRUE(Prefs::Open(path_)) << text;
        EXPECT_EQ(Prefs::GetInt("KeyCoins"), 500) << text;
        EXPECT_EQ(log.Count(journal, LogLevel::Error), 1) << text;
        EXPECT_TRUE(fs::exists(journal + ".damaged"));
        EXPECT_FALSE(fs::exists(journal));
        Prefs::Close();
    }
}

TEST_F(PrefsTest, ASecondInstanceReadsTheStoreAndWritesNothing) {
    StoreCoins(path_, 500, 3);
    // The first instance is another process: it holds the store's instance lock.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The child reports over the pipe only after its open, then stays in pause() to keep the
        // lock.
        const char opened = Prefs::Open(path_) ? 'y' : 'n';
        (void)!write(ready[1], &opened, 1);
        pause();
        _exit(0);
    }
    char opened = 0;
    // Blocks until the child has tried to open the store, so the parent is sure to be the second
    // instance.
    ASSERT_EQ(read(ready[0], &opened, 1), 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(opened, 'y');

    LogCapture log;
    EXPECT_TRUE(Prefs::Open(path_));
    EXPECT_FALSE(Prefs::Saving());
    EXPECT_EQ(log.Count("in use by another instance", LogLevel::Warning), 1);
    EXPECT_EQ(Prefs::TakeNotices(),
              std::vector<std::string>{"Game already open: progress here is not saved"});
    EXPECT_EQ(Prefs::Warning(), "Game already open: progress here is not saved");
    EXPECT_EQ(Prefs::GetInt("KeyCoins"), 500) << "the player still sees the save";
    Prefs::SetInt("KeyCoins", 1);
    // True although 1 was set: a second instance has nothing to save, so the change is dropped
    // without an error and the last check still finds 500.
    EXPECT_TRUE(Prefs::Flush());
    Prefs::Close();
    EXPECT_EQ(log.Count(path_, LogLevel::Error), 0);

    kill(first, SIGKILL);
    // Waits until the process is really gone; the lock might still be held right after kill
    // returns.
    waitpid(first, nullptr, 0);
    ASSERT_TRUE(Prefs::Open(path_)) << "the lock goes with the process that held it";
    EXPECT_TRUE(Prefs::Saving());
    EXPECT_EQ(Prefs::GetInt("KeyCoins"), 500);
}

TEST_F(PrefsTest, DefaultPathFollowsTheUserDataFolderAndOpenCreatesIt) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate the pointers that getenv returned.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
    EXPECT_EQ(Prefs::DefaultPath(), (dir_ / "xdg" / "brawlvane" / "prefs.db").string());
    ASSERT_TRUE(Prefs::Open(Prefs::DefaultPath()));
    Prefs::SetInt("x", 1);
    Prefs::Close();
    EXPECT_TRUE(fs::exists(dir_ / "xdg" / "brawlvane" / "prefs.db"));

    setenv("HOME", (dir_ / "home").c_str(), 1);
    // A value that is not an absolute path is passed over and HOME decides.
    for (const char* xdg : {"", "relative/dir"}) {
        setenv("XDG_DATA_HOME", xdg, 1);
        EXPECT_EQ(Prefs::DefaultPath(),
                  (dir_ / "home" / ".local" / "share" / "brawlvane" / "prefs.db").string());
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::DefaultPath(), (dir_ / "home" / ".local" / "share" / "brawlvane" / "prefs.db").string());

    // XDG_DATA_HOME was unset just above, so it needs restoring only if it existed; HOME was
    // overwritten and has to be unset again if it did not.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
}  // namespace bv
