// A bot's run over more than one level, recorded and replayed: the recording holds the bot's presses on
// the results screen and in the menu, so the replay goes on through them to the end of the campaign. The
// campaign is two one-enemy levels (the second behind an intro) in a copy of the game's assets, so both runs
// are short.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// One arena with one thug. The second level ends the story and opens with a short intro, as the boss
// levels do: its playable part waits under the intro's root until the intro is over.
std::string ShortLevel(int number, bool last) {
    const std::string play = R"(
  {"name": "PlayerSpawnPoint", "position": [0, 0.05, 0],
   "components": [{"type": "PlayerSpawnPoint", "defaultPlayerPrefab": "Hero"}]},
  {"instance": "GameCamera", "overrides": {"CameraFollow": {"MinLeft": 12.0, "MaxRight": -20}}},
  {"name": "Arena1", "children": [{"name": "FirstLine", "id": "a1first",
    "children": [{"instance": "EnemyPuncher", "position": [-4, 0, 0]}]}]},
  {"name": "EnemyWaveSystem", "components": [{"type": "EnemyWaveSystem", "MaxAttackers": 1,
    "EnemyWaves": [{"WaveName": "Only", "spawnMaxCount": 1, "EnemyListHolder": "a1first"}]}]})";
    const std::string shot = R"({"name": "Camera", "tag": "MainCamera", "position": [-4, 2, 7],
      "rotation": [8, 180, 0], "components": [{"type": "Camera"}, {"type": "AudioListener"}]})";
    const std::string intro = R"(
  {"name": "BossIntro", "components": [{"type": "BossIntro", "img": "introFade", "intro1": "introShot1",
    "intro2": "introShot2", "gamePlay": "gamePlay", "timeIntro1": 0.5, "timeIntro2": 0.5}], "children": [
    {"name": "Intro1", "id": "introShot1", "active": true, "children": [)" +
                              shot + R"(]},
    {"name": "Intro2", "id": "introShot2", "active": false, "children": [)" +
                              shot + R"(]},
    {"name": "FadeCanvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 20}],
     "children": [{"name": "Fade", "id": "introFade", "components": [{"type": "RectTransform"},
       {"type": "Image", "sprite": "White", "raycastTarget": false}]}]}]},
  {"name": "GamePlay", "id": "gamePlay", "active": false, "children": [)" +
                              play + "]}";
    return R"({ "objects": [
  {"name": "LevelInit", "components": [{"type": "LevelInit", "NameMap": "Level", "level": )" +
           std::to_string(number) + R"(, "lastLevel": )" + (last ? "true" : "false") +
           R"(, "LevelMusic": "Music", "playMusic": false, "createUI": true, "createInputManager": true,
    "createAudioPlayer": true, "createGameCamera": false, "showMenuAtStart": "HUD"}]},
  {"name": "Ground", "tag": "Environment", "layer": "Environment", "position": [-6, -0.5, 0],
   "scale": [40, 1, 8], "components": [{"type": "BoxCollider"}]},)" +
           (last ? intro : play) + "\n] }\n";
}

std::string Lines(const std::string& output, const char* prefix) {
    std::string out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out += line + "\n";
    return out;
}

class CampaignReplay : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/bv-campaign-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::copy(BV_DEFAULT_ASSET_DIR, root, fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(root / "scenes"))
            if (entry.path().filename().string().rfind("Level", 0) == 0) fs::remove(entry.path());
        std::ofstream(root / "scenes" / "Level1.json") << ShortLevel(1, false);
        std::ofstream(root / "scenes" / "Level2.json") << ShortLevel(2, true);
    }
    void TearDown() override { fs::remove_all(root); }

    bvtest::RunResult Run(const std::string& args) const {
        return bvtest::RunGame("--assets " + root.string() + " " + args);
    }

    fs::path root;
};

TEST_F(CampaignReplay, ARecordedCampaignReplaysThroughTheMenuToTheSameSummariesAndCampaignLine) {
    const std::string file = (root / "campaign.txt").string();
    const auto recorded = Run("--autoplay --scene Level1 --seed 7 --record " + file);
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const std::string summaries = Lines(recorded.output, "SUMMARY ");
    // The area is the wave the hero was in, behind an intro too.
    ASSERT_NE(summaries.find("SUMMARY scene=Level1 outcome=complete"), std::string::npos) << recorded.output;
    ASSERT_NE(summaries.find("SUMMARY scene=Level2 outcome=complete"), std::string::npos) << recorded.output;
    for (const char* level : {"Level1", "Level2"})
        EXPECT_TRUE(std::regex_search(summaries, std::regex(std::string("scene=") + level + " .* area=1\\n")))
            << summaries;
    const std::string campaign = Lines(recorded.output, "CAMPAIGN ");
    ASSERT_EQ(campaign.rfind("CAMPAIGN levels=2/2 deaths=0 ", 0), 0u) << recorded.output;

    const auto replayed = Run("--replay " + file);
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(Lines(replayed.output, "SUMMARY "), summaries) << replayed.output;
    EXPECT_EQ(Lines(replayed.output, "CAMPAIGN "), campaign) << replayed.output;
    EXPECT_EQ(replayed.output.find("did not reach"), std::string::npos) << "every recorded click lands";
}

}  // namespace
