// Names content calls by (clip events, button calls) must have a receiver: a misspelt one is a load
// warning naming the file and the object, and the shipped content has none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EngineTest.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace bvtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUnanswered = "no component answers";

class ContentNames : public EngineTest {};

// Every JSON file under a folder of the game's assets, as the name its loader takes (no extension).
std::vector<std::string> NamesUnder(const std::string& folder) {
    std::vector<std::string> names;
    const fs::path root = fs::path(BV_DEFAULT_ASSET_DIR) / folder;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".json")
            names.push_back(fs::relative(e.path(), root).replace_extension().generic_string());
    return names;
}

TEST_F(ContentNames, MisspeltEventAndCallWarnWithFileAndObject) {
    bv::LogCapture log;
    std::string error;
    ASSERT_TRUE(bv::AnimationLibrary::AddClip(
        "Test/Misspelt", R"({"clip": {"length": 1, "events": [{"time": 0.5, "function": "Check4Hitt"}]}})",
        error, "Misspelt.json"))
        << error;
    EXPECT_EQ(log.Count("Misspelt.json", bv::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no component answers the event \"Check4Hitt\""));

    log.Clear();
    const bv::Json scene =
        bv::Json::parse(R"({"objects": [{"name": "Panel", "children": [{"name": "Ok", "id": "Ok",
        "components": [{"type": "Button", "onClick": [{"target": "Ok", "method": "NoSuchMethod"}]}]}]}]})");
    ASSERT_TRUE(bv::SceneLoader::LoadObjects(scene["objects"], engine->activeScene(), "menu.json", error))
        << error;
    EXPECT_TRUE(
        log.Contains("menu.json: object \"Panel/Ok\", field \"Button.onClick[0]\": no component "
                     "answers the call \"NoSuchMethod\""))
        << (log.lines().empty() ? "" : log.lines().front().text);
}

TEST_F(ContentNames, ShippedContentCallsOnlyWhatIsDeclared) {
    UseGameAssets();
    bv::LogCapture log;
    for (const std::string& name : NamesUnder("animation")) {
        std::string error;
        if (!bv::AnimationLibrary::LoadController(name, error)) bv::AnimationLibrary::LoadClip(name, error);
    }
    // assets/resources holds templates and settings assets side by side.
    for (const std::string& name : NamesUnder("resources")) {
        std::string error;
        if (!bv::Resources::LoadTemplate(name, error)) {
            EXPECT_TRUE(bv::Resources::LoadAsset(name, error)) << error;
        }
    }
    const std::vector<std::string> scenes = NamesUnder("scenes");
    ASSERT_GE(scenes.size(), 20u);
    for (const std::string& name : scenes) {
        std::string error;
        EXPECT_TRUE(bv::SceneManager::LoadSceneNow(name, error)) << error;
    }
    for (const bv::LogLine& line : log.lines())
        EXPECT_EQ(line.text.find(kUnanswered), std::string::npos) << line.text;
}

}  // namespace
}  // namespace bvtest
