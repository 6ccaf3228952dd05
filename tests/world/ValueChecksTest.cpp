// Load-time checks: values no design needs load, with a warning naming the file, the object and the field.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/base/Log.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneLoader.h"

namespace {

class ValueChecks : public bvtest::EngineTest {
protected:
    /// Loads the objects as dormant prototypes (nothing wakes) and returns the warnings written.
    std::vector<std::string> Warnings(const std::string& objects) {
        // Capturing starts before parsing and loading, so warnings from either step are collected.
        bv::LogCapture log;
        bv::Json j;
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. The name "units.json" is only a label here: the text comes from the
        // argument, and the warnings repeat the label.
        EXPECT_TRUE(bv::ParseJson(objects, "units.json", j, error)) << error;
        EXPECT_TRUE(bv::SceneLoader::LoadObjects(j, engine->prototypeScene(), "units.json", error)) << error;
        std::vector<std::string> out;
        for (const bv::LogLine& l : log.lines())
            if (l.level == bv::LogLevel::Warning) out.push_back(l.text);
        return out;
    }
};

// Six objects yield nine warnings, as Crate, Thug and Hero each hold two bad values. Good
// neighbours such as the 0.5 radius and the 0.3 duration must stay unmentioned.
TEST_F(ValueChecks, AbsurdValuesAreNamedOneWarningEach) {
    const auto warnings = Warnings(R"([
      {"name": "Crate", "scale": [1, 0, 1], "components": [{"type": "BoxCollider", "size": [1, -2, 1]}]},
      {"name": "Ball", "components": [{"type": "SphereCollider", "radius": -1}]},
      {"name": "Pole", "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": -3}]},
      {"name": "Thug", "components": [{"type": "HealthSystem", "MaxHp": 0, "CurrentHp": -5}]},
      {"name": "Waves", "components": [{"type": "EnemyWaveSystem", "MaxAttackers": -2147483648}]},
      {"name": "Hero", "components": [{"type": "PlayerCombat",
        "PunchCombo": [{"duration": 0.3}, {"duration": -1}], "hitRecoveryTime": -0.5}]}
    ])");
    // Listed in the order the loader reports them, since the comparison below goes index by index.
    const char* expected[] = {
        "units.json: object \"Crate\", field \"BoxCollider\": the object's scale (1, 0, 1) is 0 on an axis",
        "units.json: object \"Crate\", field \"BoxCollider.size.y\": -2 is negative",
        "units.json: object \"Ball\", field \"SphereCollider.radius\": -1 is negative",
        "units.json: object \"Pole\", field \"CapsuleCollider.height\": -3 is negative",
        "units.json: object \"Thug\", field \"HealthSystem.MaxHp\": 0 should be more than 0",
        "units.json: object \"Thug\", field \"HealthSystem.CurrentHp\": -5 is negative",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one message, split to fit the line
        "units.json: object \"Waves\", field \"EnemyWaveSystem.MaxAttackers\": -2147483648 is outside the "
        "sensible "
        "range 1 to 100",
        "units.json: object \"Hero\", field \"PlayerCombat.PunchCombo[1].duration\": -1 is negative",
        "units.json: object \"Hero\", field \"PlayerCombat.hitRecoveryTime\": -0.5 is negative",
    };
    // Fatal, so the loop can't index past the end of expected when there are extra warnings.
    ASSERT_EQ(warnings.size(), std::size(expected)) << ::testing::PrintToString(warnings);
    // rfind from position 0 can match only at the start, so each warning must begin with the
    // expected text and may go on after it.
    for (size_t i = 0; i < warnings.size(); ++i)
        EXPECT_EQ(warnings[i].rfind(expected[i], 0), 0u) << warnings[i];
}

TEST_F(ValueChecks, ShippedContentRaisesNone) {
    UseGameAssets();
    // Created after UseGameAssets, so only what the scene loads write is judged.
    bv::LogCapture log;
    for (const char* scene : {"Level1", "Level2", "Training", "SelectCharachter"}) {
        bv::Json j;
        std::string error;
        ASSERT_TRUE(bv::SceneLoader::ReadJsonFile(
            BV_DEFAULT_ASSET_DIR "/scenes/" + std::string(scene) + ".json", j, error))
            << error;
        // The scene's name serves as the file label, which tells the four scenes apart in the one
        // shared capture.
        ASSERT_TRUE(bv::SceneLoader::LoadObjects(j["objects"], engine->prototypeScene(), scene, error))
            << error;
    }
    // Not fatal, so one run lists every warning.
    for (const bv::LogLine& l : log.lines()) EXPECT_NE(l.level, bv::LogLevel::Warning) << l.text;
}

}  // namespace
