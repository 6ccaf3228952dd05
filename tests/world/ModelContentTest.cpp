// The cast's models (assets/models): each model's events file still says what the clip file it was made
// from says. A clip generator that retimes a blow without the models being made again
// (tools/blender/make-cast) would leave hit frames where the fights no longer expect them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

nlohmann::json Read(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

std::vector<fs::path> EventFiles() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(fs::path(BV_DEFAULT_ASSET_DIR) / "models")) {
        const std::string name = e.path().filename().string();
        if (name.size() > 12 && name.ends_with(".events.json")) out.push_back(e.path());
    }
    return out;
}

TEST(ModelContentTest, EveryModelHasItsEventsFile) {
    int models = 0;
    for (const auto& e : fs::directory_iterator(fs::path(BV_DEFAULT_ASSET_DIR) / "models")) {
        if (e.path().extension() != ".glb") continue;
        ++models;
        fs::path events = e.path();
        events.replace_extension(".events.json");
        EXPECT_TRUE(fs::exists(events)) << e.path().filename() << " has no " << events.filename();
    }
    EXPECT_GT(models, 0);
}

TEST(ModelContentTest, EventsLengthsAndLoopsMatchTheClipFilesTheModelsWereMadeFrom) {
    const std::vector<fs::path> files = EventFiles();
    ASSERT_FALSE(files.empty());
    const std::string remake = " (make the models again: tools/blender/make-cast)";
    for (const fs::path& file : files) {
        const nlohmann::json doc = Read(file);
        ASSERT_FALSE(doc.is_discarded()) << file << " does not parse";
        ASSERT_TRUE(doc.contains("clips") && doc["clips"].is_array()) << file;
        for (const auto& clip : doc["clips"]) {
            const std::string where = file.filename().string() + " clip " + clip.value("name", "?");
            ASSERT_TRUE(clip.contains("source")) << where;
            const fs::path source =
                fs::path(BV_DEFAULT_ASSET_DIR) / "animation" / (clip["source"].get<std::string>() + ".json");
            const nlohmann::json original = Read(source);
            ASSERT_FALSE(original.is_discarded()) << where << ": its source " << source << " does not parse";
            const nlohmann::json& body = original["clip"];
            EXPECT_EQ(clip["length"], body["length"]) << where << remake;
            EXPECT_EQ(clip["loop"], body.value("loop", false)) << where << remake;
            EXPECT_EQ(clip["events"], body.value("events", nlohmann::json::array())) << where << remake;
        }
    }
}

}  // namespace
