// The asset layer: a folder root and a packed-archive root read the same files, paths outside the root
// stay plain files, and a damaged or hostile archive is refused whole instead of read past its end.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/AssetFiles.h"
#include "engine/io/Pak.h"

namespace {

namespace fs = std::filesystem;

// Files are written under a scratch folder that belongs to the test process, and the tests reach
// them through the static AssetFiles calls. A test mounts a root, then reads and queries full
// paths below it.
class AssetFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        // Clearing it first removes leftovers of a run that never got to TearDown.
        dir_ = fs::path(::testing::TempDir()) / ("bv_assets_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "folder" / "scenes");
        Write(dir_ / "folder" / "project.json", "{}");
        Write(dir_ / "folder" / "scenes" / "A.json", "{\"a\": 1}");
        Write(dir_ / "folder" / "empty.txt", "");
        Write(dir_ / "outside.txt", "plain");
    }
    void TearDown() override {
        std::string error;
        // AssetFiles is reached only through static calls, so a mount would otherwise carry over
        // into the next test. It is replaced before the folder it may point into is deleted.
        bv::AssetFiles::Mount("", error);
        fs::remove_all(dir_);
    }
    static void Write(const fs::path& p, const std::string& bytes) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file, so a Mount or Read straight after sees all the bytes. An existing file is
        // replaced.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Packs to one fixed name, so a second call in a test would overwrite the first archive.
    // EXPECT is used because gtest's ASSERT macros cannot return from a function that has a
    // result.
    std::string Pak(const std::vector<bv::PakFile>& files) {
        std::string path = (dir_ / "game.pak").string();
        std::string error;
        EXPECT_TRUE(bv::WritePak(path, files, error)) << error;
        return path;
    }
    // Folds result and error into one string, so a single comparison checks both. An empty file
    // gives "", while a failure gives at least "!", so the two cannot be confused.
    std::string ReadOrWhy(const std::string& path) {
        std::string bytes, error;
        return bv::AssetFiles::Read(path, bytes, error) ? bytes : "!" + error;
    }
    fs::path dir_;
};

TEST_F(AssetFilesTest, AFolderAndItsArchiveReadTheSameFiles) {
    const std::string folder = (dir_ / "folder").string();
    // These entries repeat by hand what SetUp writes to the folder; change both together or the
    // two rounds no longer compare like with like.
    const std::string pak = Pak({{"project.json", "{}"}, {"scenes/A.json", "{\"a\": 1}"}, {"empty.txt", ""}});
    for (const std::string& root : {folder, pak}) {
        SCOPED_TRACE(root);
        std::string error;
        ASSERT_TRUE(bv::AssetFiles::Mount(root, error)) << error;
        EXPECT_EQ(bv::AssetFiles::Packed(), root == pak);
        EXPECT_EQ(ReadOrWhy(root + "/scenes/A.json"), "{\"a\": 1}");
        EXPECT_EQ(ReadOrWhy(root + "/empty.txt"), "");
        EXPECT_TRUE(bv::AssetFiles::Exists(root + "/project.json"));
        // The folder root has a real directory here, while the archive only has an entry whose
        // name starts with "scenes/". Both must answer no.
        EXPECT_FALSE(bv::AssetFiles::Exists(root + "/scenes")) << "a folder is no file";
        EXPECT_FALSE(bv::AssetFiles::Exists(root + "/scenes/B.json"));
        EXPECT_EQ(ReadOrWhy(root + "/scenes/B.json"), "!no file " + root + "/scenes/B.json");
        // Paths outside the root are the file system's, whatever the root is.
        EXPECT_EQ(ReadOrWhy((dir_ / "outside.txt").string()), "plain");
    }
}

TEST_F(AssetFilesTest, TheArchiveRootIsMatchedByWholeFolderName) {
    const std::string pak = Pak({{"a.txt", "in the archive"}});
    std::string error;
    ASSERT_TRUE(bv::AssetFiles::Mount(pak, error)) << error;
    Write(pak + "x", "beside the archive");  // "game.pakx" only starts like the root
    EXPECT_EQ(ReadOrWhy(pak + "/a.txt"), "in the archive");
    // A bare prefix comparison would take this path for one inside the archive instead of a
    // neighbouring file.
    EXPECT_EQ(ReadOrWhy(pak + "x"), "beside the archive");
}

// Little-endian pieces of a hand-made archive.
std::string U16(std::uint16_t v) { return {char(v & 0xff), char(v >> 8)}; }
// The low half goes first, so U32(1) gives the bytes 01 00 00 00.
std::string U32(std::uint32_t v) { return U16(v & 0xffff) + U16(v >> 16); }
std::string U64(std::uint64_t v) { return U32(v & 0xffffffffu) + U32(static_cast<std::uint32_t>(v >> 32)); }
// The length is passed explicitly because the magic is a byte array, not necessarily a terminated
// string.
std::string Magic() { return std::string(bv::PakIndex::kMagicV1, sizeof bv::PakIndex::kMagicV1); }
// One index record of the first format: 2 bytes of name length, the name, then 8 bytes each of
// offset and size. Offsets count from the start of the archive. "a.txt" takes 2 + 5 + 16 = 23
// bytes.
std::string Entry(const std::string& name, std::uint64_t offset, std::uint64_t size) {
    return U16(static_cast<std::uint16_t>(name.size())) + name + U64(offset) + U64(size);
}

TEST_F(AssetFilesTest, ADamagedOrHostileArchiveIsRefusedAndReadsNothing) {
    const std::string one = Magic() + U32(1);
    // The head is 12 bytes (8 of magic, 4 of count), so the data starts at 12 + 23 = 35.
    const std::uint64_t data = one.size() + 2 + 5 + 16;  // where the single entry "a.txt"'s data starts
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // In the wrapping case 8 + (2^64 - 1) comes to 7 in 64 bits, which a check on the plain sum
    // would accept. The "a//b" archive is only 34 bytes long, so its offset 35 is out of range
    // too; the name has to be judged first for the expected reason to appear.
    const Case cases[] = {
        {"not an archive", "{\"a\": 1}", "not an asset archive"},
        {"empty file", "", "not an asset archive"},
        {"count cut short", Magic() + std::string("\1\0", 2), "bad entry count"},
        {"absurd count", Magic() + U32(0xffffffffu), "bad entry count"},
        {"index cut short", one + U16(5) + "a.t", "cut short"},
        {"data past the end", one + Entry("a.txt", data, 10) + "abc", "past the end"},
        {"offset past the end", one + Entry("a.txt", 1u << 30, 0), "past the end"},
        {"offset + size wraps around", one + Entry("a.txt", 8, ~std::uint64_t{0}), "past the end"},
        {"climbs out", one + Entry("../up", data, 0), "unsafe name"},
        {"absolute", one + Entry("/etc/passwd", data, 0), "unsafe name"},
        {"empty part", one + Entry("a//b", data, 0), "unsafe name"},
        {"twice", Magic() + U32(2) + Entry("a", 0, 0) + Entry("a", 0, 0), "appears twice"},
    };
    const std::string path = (dir_ / "bad.pak").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(path, c.bytes);
        std::string error;
        EXPECT_FALSE(bv::AssetFiles::Mount(path, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(bv::AssetFiles::Exists(path + "/a.txt"));
        // "!no file" is exactly 8 characters. A refused archive must leave no entries readable,
        // not even those parsed before the fault.
        EXPECT_EQ(ReadOrWhy(path + "/a.txt").substr(0, 8), "!no file");
    }
}

// Each entry and the index carry checksums: a flipped byte anywhere is refused and named, an archive of a
// later format is refused with its version, and one of the first format (no checksums) still reads.
TEST_F(AssetFilesTest, ArchiveChecksumsRefuseADamagedEntryOrIndexAndOlderArchivesStillRead) {
    const std::string pak = Pak({{"scenes/A.json", "{\"a\": 1}"}, {"fonts/F.ttf", std::string(300, 'f')}});
    std::string whole;
    {
        std::ifstream in(pak, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Counts back from the end: the data comes last, in the order given, as 8 bytes of JSON and
    // then 300 of font. This finds it without knowing the size of the index.
    const size_t dataStart = whole.size() - 8 - 300;
    struct Case {
        const char* what;
        size_t at;            // byte flipped
        const char* mount;    // fragment of the mount's error, or "" when it mounts
        const char* damaged;  // the entry then refused
    };
    // The size offset adds up magic 8, count 4, name length 2, the 13 characters of
    // "scenes/A.json" and the 8-byte offset, landing on the low byte of the size. Flipping the
    // lowest bit at byte 6 turns a 2 into a 3, hence the version in the message.
    const Case cases[] = {
        {"entry data", dataStart + 8 + 150, "", "fonts/F.ttf"},
        {"first entry's data", dataStart + 1, "", "scenes/A.json"},
        {"an entry's size in the index", 8 + 4 + 2 + 13 + 8, "index is damaged", ""},
        {"the index checksum", dataStart - 1, "index is damaged", ""},
        {"the format version", 6, "format version 3", ""},
    };
    const std::string path = (dir_ / "damaged.pak").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = whole;
        // XOR with 1 changes the byte whatever its value, so no case can leave the archive intact
        // by accident.
        bytes[c.at] = static_cast<char>(bytes[c.at] ^ 0x01);
        Write(path, bytes);
        std::string error;
        const bool mounted = bv::AssetFiles::Mount(path, error);
        // Damaged entry data does not stop the mount; it shows up only when that entry is read.
        // Damage to the index or version stops it here.
        EXPECT_EQ(mounted, *c.mount == '\0') << error;
        if (!mounted) {
            EXPECT_NE(error.find(c.mount), std::string::npos) << error;
            continue;
        }
        // In the second round this also shows that mounting clears the entry reported in the
        // first.
        EXPECT_EQ(bv::AssetFiles::DamagedEntry(), "");
        const std::string damaged = path + "/" + c.damaged;
        EXPECT_EQ(ReadOrWhy(damaged),
                  "!" + damaged + " is damaged in the archive (its checksum does not match)");
        // Must follow the read above, since that read is what records the damage.
        EXPECT_EQ(bv::AssetFiles::DamagedEntry(),
                  damaged + " is damaged in the archive (its checksum does not match)");
    }
    // The first format: the same files, no checksums.
    const std::string v1 = Magic() + U32(1) + Entry("a.txt", 8 + 4 + 2 + 5 + 16, 3) + "old";
    // The entry's offset is 8 + 4 + 2 + 5 + 16 = 35, the first byte of "old".
    Write(path, v1);
    std::string error;
    ASSERT_TRUE(bv::AssetFiles::Mount(path, error)) << error;
    EXPECT_EQ(ReadOrWhy(path + "/a.txt"), "old");
}

TEST_F(AssetFilesTest, PackingRefusesUnsafeOrRepeatedNamesAndLeavesNoArchive) {
    const std::string path = (dir_ / "out.pak").string();
    for (const std::vector<bv::PakFile>& files :
         {std::vector<bv::PakFile>{{"../x", "1"}}, std::vector<bv::PakFile>{{"a\\b", "1"}},
          std::vector<bv::PakFile>{{"a/./b", "1"}}, std::vector<bv::PakFile>{{"a", "1"}, {"a", "2"}}}) {
        std::string error;
        EXPECT_FALSE(bv::WritePak(path, files, error));
        EXPECT_FALSE(error.empty());
        // The fixture starts with an empty folder, so a file found here, finished or partial,
        // could only come from the refused WritePak.
        EXPECT_FALSE(fs::exists(path)) << files.front().name;
        EXPECT_FALSE(fs::exists(path + ".partial"));
    }
}

}  // namespace
