// The game's bundle (build/<preset>/game.pak): every asset and the UI's fonts in one archive, and the
// game run from it as the phone runs it from its package.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "EngineTest.h"
#include "GameProcess.h"
#include "GameScreenshot.h"
#include "engine/io/AssetFiles.h"
#include "engine/io/Pak.h"
#include "engine/ui/Font.h"

namespace {

namespace fs = std::filesystem;

class Bundle : public bvtest::EngineTest {
protected:
    void TearDown() override {
        bv::Resources::SetAssetRoot(BV_FIXTURE_DIR "/assets");
        EngineTest::TearDown();
    }
};

TEST_F(Bundle, HoldsEveryAssetFileAsItIsAndTheFontsTheUiUses) {
    bv::Resources::SetAssetRoot(BV_GAME_PAK);
    ASSERT_TRUE(bv::AssetFiles::Packed());
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(BV_DEFAULT_ASSET_DIR)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const std::string name = e.path().lexically_relative(BV_DEFAULT_ASSET_DIR).generic_string();
        std::ifstream in(e.path(), std::ios::binary);
        const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string got, error;
        ASSERT_TRUE(bv::AssetFiles::Read(std::string(BV_GAME_PAK) + "/" + name, got, error)) << error;
        EXPECT_EQ(got, want) << name;
    }
    EXPECT_GT(files, 100);
    // The UI's faces come from the bundle, not from the system's font folder.
    for (const char* face : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono"}) {
        std::string error;
        const auto font = bv::Font::Load(face, error);
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(font->path(), std::string(BV_GAME_PAK) + "/fonts/" + face + ".ttf");
        EXPECT_GT(font->Advance(U'W', 20), 5.0f);
    }
}

/// The warning and error lines of a run, without the asset root they name.
std::string Complaints(const std::string& output) {
    std::istringstream in(output);
    std::string line, out;
    while (std::getline(in, line)) {
        if (!line.starts_with("[warning]") && !line.starts_with("[error]")) continue;
        for (const std::string& root : {std::string(BV_GAME_PAK), std::string(BV_DEFAULT_ASSET_DIR)})
            for (auto at = line.find(root); at != std::string::npos; at = line.find(root))
                line.replace(at, root.size(), "<assets>");
        out += line + "\n";
    }
    return out;
}

TEST(BundleRun, TheGameFromTheArchiveDrawsWhatItDrawsFromTheFolder) {
    // The menu: models, pictures and labels in every font size it uses.
    const std::string args = "--scene SelectCharachter --frames 90 --width 640 --height 360 --seed 3";
    const bvtest::Screenshot folder =
        bvtest::RunGameScreenshot(args + " --assets " BV_DEFAULT_ASSET_DIR, "folder");
    const bvtest::Screenshot packed = bvtest::RunGameScreenshot(args + " --assets " BV_GAME_PAK, "pak");
    ASSERT_EQ(folder.run.status, 0) << folder.run.output;
    ASSERT_EQ(packed.run.status, 0) << packed.run.output;
    ASSERT_TRUE(folder.decoded && packed.decoded);
    EXPECT_TRUE(packed.image.rgba == folder.image.rgba) << "the two pictures differ";
    // Nothing the folder run does not complain about too.
    EXPECT_EQ(Complaints(packed.run.output), Complaints(folder.run.output)) << packed.run.output;
}

TEST(BundleRun, TheBotWinsLevel1FromTheArchive) {
    const bvtest::RunResult r =
        bvtest::RunGame("--assets " BV_GAME_PAK " --autoplay --scene Level1 --levels 1 --seed 1");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("SUMMARY scene=Level1 outcome=complete"), std::string::npos) << r.output;
}

TEST(BundleRun, AnAssetsFileThatIsNoArchiveIsBadInput) {
    const std::string path = ::testing::TempDir() + "bv_not_a_pak_" + std::to_string(getpid());
    std::ofstream(path) << "{\"scenes\": []}";
    const bvtest::RunResult r = bvtest::RunGame("--assets " + path);
    fs::remove(path);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("not an asset archive"), std::string::npos) << r.output;
}

/// The bundle with one byte flipped in the middle of an entry; the copy's path.
std::string DamagedCopy(const std::string& entry) {
    std::string whole;
    {
        std::ifstream in(BV_GAME_PAK, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bv::PakIndex index;
    SDL_RWops* f = SDL_RWFromFile(BV_GAME_PAK, "rb");
    std::string error;
    const bool read = f && index.Read(f, whole.size(), error);
    if (f) SDL_RWclose(f);
    const bv::PakEntry* e = read ? index.Find(entry) : nullptr;
    if (!e) return "";
    whole[e->offset + e->size / 2] ^= 0x20;
    std::string copy = ::testing::TempDir() + "damaged-" + std::to_string(getpid()) + ".pak";
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << whole;
    return copy;
}

// A font is read where text is first drawn: the damaged face is refused by name (not drawn from the
// system's copy unnoticed) and remembered, which ends the run as other broken content does.
TEST_F(Bundle, ADamagedFontIsRefusedByName) {
    const std::string copy = DamagedCopy("fonts/DejaVuSans-Bold.ttf");
    ASSERT_FALSE(copy.empty());
    bv::Resources::SetAssetRoot(copy);
    std::string error;
    (void)bv::Font::Load("DejaVuSans-Bold", error);
    EXPECT_EQ(bv::AssetFiles::DamagedEntry(),
              copy + "/fonts/DejaVuSans-Bold.ttf is damaged in the archive (its checksum does not match)");
    fs::remove(copy);
}

// One flipped byte in the bundle's scene: the run refuses it by name with the bad-input status.
TEST(BundleRun, ADamagedEntryEndsTheRunWithBadInputNamingIt) {
    const std::string copy = DamagedCopy("scenes/TestLevel.json");
    ASSERT_FALSE(copy.empty());
    const auto r = bvtest::RunGame("--assets " + copy + " --scene TestLevel --frames 30");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(copy + "/scenes/TestLevel.json is damaged in the archive"), std::string::npos)
        << r.output;
    fs::remove(copy);
}

}  // namespace
