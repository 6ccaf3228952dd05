// A level's start-up on the shipped assets: services created from their templates only when missing,
// the music a second later, the time scale, the hero at the spawn point, and the test level itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/AudioPlayer.h"
#include "game/GlobalPlayerData.h"
#include "game/InputManager.h"
#include "world/CamShake.h"
#include "world/CamSlowMotionDelay.h"
#include "world/CameraFollow.h"
#include "world/KillBox.h"
#include "world/LevelInit.h"
#include "world/PlayerSpawnPoint.h"

namespace {

using Brawlvane::AudioPlayer;
using Brawlvane::CameraFollow;
using Brawlvane::GlobalPlayerData;
using Brawlvane::InputManager;
using Brawlvane::LevelInit;
using Brawlvane::PlayerSpawnPoint;

// Yields the first match in the engine's visiting order, or null when no live object has a T. The
// callback cannot stop the walk, so the `!found` test is what keeps a later match from replacing
// the first.
template <typename T>
T* FirstOf() {
    T* found = nullptr;
    bv::Engine::Get().ForEachLiveObject([&](bv::SceneObject* o) {
        if (!found) found = o->GetComponent<T>();
    });
    return found;
}

// Counts objects, not components: an object with two components of type T still adds one.
template <typename T>
int CountOf() {
    int n = 0;
    bv::Engine::Get().ForEachLiveObject([&](bv::SceneObject* o) {
        if (o->GetComponent<T>()) ++n;
    });
    return n;
}

// Compares whole names, so "Music" does not match a longer name that merely contains it. The tests
// read an object of that name as the sign that the music has started.
int ObjectsNamed(const std::string& name) {
    int n = 0;
    bv::Engine::Get().ForEachLiveObject([&](bv::SceneObject* o) {
        if (o->name() == name) ++n;
    });
    return n;
}

/// The shipped game assets with the engine's audio and input running headless.
class LevelTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameWorld());
    }
    /// A LevelInit with every create flag set, as level scenes carry it.
    static LevelInit* CreatingLevelInit() {
        bv::SceneObject* obj = bv::SceneObject::Create("LevelInit");
        obj->SetActive(false);  // fields first, then the set-up runs on activation
        auto* init = obj->AddComponent<LevelInit>();
        init->createAudioPlayer = init->createInputManager = init->createUI = init->createGameCamera = true;
        // The whole set-up happens inside this call: the tests read the created services straight
        // afterwards, without running a frame.
        obj->SetActive(true);
        return init;
    }
};

TEST_F(LevelTest, LevelInitCreatesEveryMissingServiceFromItsTemplate) {
    // Any value other than 1 will do; it makes the later check for 1.0 prove that LevelInit wrote
    // the time scale.
    bv::Time::timeScale = 0.4f;
    // Has to exist before the level object does, since the messages of interest are logged while
    // that object is activated.
    bv::LogCapture log;
    LevelInit* init = CreatingLevelInit();

    EXPECT_EQ(CountOf<AudioPlayer>(), 1);
    EXPECT_EQ(CountOf<InputManager>(), 1);
    EXPECT_EQ(CountOf<CameraFollow>(), 1);
    // Fatal on purpose, because the next two checks dereference the reference.
    ASSERT_NE(init->audioplayer.get(), nullptr);
    EXPECT_NE(init->audioplayer->GetComponent<AudioPlayer>(), nullptr);
    EXPECT_EQ(init->audioplayer->transform()->position(), bv::Vector3::zero());
    EXPECT_NE(init->settings, nullptr);
    EXPECT_EQ(bv::Time::timeScale, 1.0f);
    // The quotes belong to the searched text, so only errors that name the UI in quotes count
    // here.
    EXPECT_EQ(log.Count("\"UI\"", bv::LogLevel::Error), 0);
    EXPECT_NE(Brawlvane::FindUIManager(), nullptr) << "the in-level UI from its template";

    // The camera rig: follower on the root, the main camera below it with the two effects.
    bv::Camera* cam = bv::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_NE(cam->transform()->parent()->gameObject()->GetComponent<CameraFollow>(), nullptr);
    EXPECT_NE(cam->GetComponent<Brawlvane::CamShake>(), nullptr);
    EXPECT_NE(cam->GetComponent<Brawlvane::CamSlowMotionDelay>(), nullptr);
    EXPECT_GT(cam->GetComponent<Brawlvane::CamShake>()->camShakeY.length(), 1)
        << "shake curves come with the template";
}

TEST_F(LevelTest, MusicStartsOneSecondLater) {
    CreatingLevelInit();
    Frames(55);  // 0.92 s
    EXPECT_EQ(ObjectsNamed("Music"), 0);
    // 55 + 6 = 61 frames are 1.02 s, so the one-second mark lies between the two checks: a start
    // before 0.92 s or after 1.02 s fails.
    Frames(6);
    EXPECT_EQ(ObjectsNamed("Music"), 1);
}

// Each round places one service itself and then runs a LevelInit with all create flags set. A
// count of 1 therefore means that the existing service won over the flag.
TEST_F(LevelTest, ServicesTheSceneAlreadyHasAreNotDoubled) {
    struct Case {
        const char* templateName;
        int (*count)();
    };
    // The addresses of the CountOf instances give rows for different component types one common
    // function type, so a single loop can serve them.
    const std::vector<Case> cases = {{"AudioPlayer", &CountOf<AudioPlayer>},
                                     {"InputManager", &CountOf<InputManager>},
                                     {"GameCamera", &CountOf<CameraFollow>}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        // Must come before the LevelInit, which decides what is missing at the moment it is
        // activated.
        bv::Instantiate(bv::Resources::LoadTemplate(c.templateName));
        LevelInit* init = CreatingLevelInit();
        EXPECT_EQ(c.count(), 1);
        if (std::string(c.templateName) == "AudioPlayer") {
            // The scene's own player: LevelInit did not make it, so it starts no music.
            EXPECT_EQ(init->audioplayer.get(), nullptr);
            // 1.5 s, well past the one second after which a player made by LevelInit would have
            // started its music.
            Frames(90);
            EXPECT_EQ(ObjectsNamed("Music"), 0);
        }
        // The LevelInit of the first round also makes an input manager and a camera. If they
        // stayed, the next round would add its own from the template and count two.
        engine->ReplaceActiveScene("Empty");
    }
}

TEST_F(LevelTest, NothingIsCreatedWithoutTheFlags) {
    // Added to an active object, unlike in CreatingLevelInit, because no field has to be set
    // before the set-up runs.
    bv::SceneObject::Create("LevelInit")->AddComponent<LevelInit>();
    Frames(90);
    EXPECT_EQ(CountOf<AudioPlayer>(), 0);
    EXPECT_EQ(CountOf<InputManager>(), 0);
    EXPECT_EQ(CountOf<CameraFollow>(), 0);
    EXPECT_EQ(ObjectsNamed("Music"), 0);
}

// The fixture assets carry no "GameSettings".
using LevelNoSettingsTest = bvtest::EngineTest;

// Counterpart of the 1.0 check in the template test: the time scale is written only when settings
// were found, so 0.4 must survive here.
TEST_F(LevelNoSettingsTest, MissingSettingsKeepTheTimeScale) {
    bv::Time::timeScale = 0.4f;
    LevelInit* init = bv::SceneObject::Create("LevelInit")->AddComponent<LevelInit>();
    EXPECT_EQ(init->settings, nullptr);
    EXPECT_EQ(bv::Time::timeScale, 0.4f);
}

TEST_F(LevelTest, MenuAtStartWithoutAnInLevelUiIsReportedAndSkipped) {
    bv::SceneObject* obj = bv::SceneObject::Create("LevelInit");
    obj->SetActive(false);
    // No create flag is set, so this LevelInit brings no UI of its own to show the menu on. The
    // menu name has to be in place before the activation below.
    obj->AddComponent<LevelInit>()->showMenuAtStart = "Pause";
    bv::LogCapture log;
    obj->SetActive(true);
    EXPECT_EQ(log.Count("Pause", bv::LogLevel::Warning), 1);
}

// --- hero spawn ---

TEST_F(LevelTest, SpawnPointCreatesTheChosenHeroOrTheDefault) {
    auto Proto = [this](const char* name) {
        // Prototypes live in their own scene, so the tag search below does not find them although
        // they carry "Player". The last case depends on this, as it expects no hero at all while
        // both prototypes exist.
        bv::SceneObject* o = bv::SceneObject::Create(name, &engine->prototypeScene());
        o->SetTag("Player");
        return bv::Template(o, name);
    };
    const bv::Template chosen = Proto("Chosen");
    const bv::Template fallback = Proto("Fallback");
    struct Case {
        bool menuChoice, sceneDefault;
        const char* spawned;  // null: nothing
    };
    // The menu's choice beats the scene's default: with both set, "Chosen" appears. The default
    // counts only without a choice, and with neither nothing is spawned.
    const std::vector<Case> cases = {
        {true, true, "Chosen"}, {true, false, "Chosen"}, {false, true, "Fallback"}, {false, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawned ? c.spawned : "none");
        // This static outlives the scene, so it is written in every round; an empty template
        // stands for no choice.
        GlobalPlayerData::Player1Prefab = c.menuChoice ? chosen : bv::Template();
        bv::SceneObject* point = bv::SceneObject::Create("PlayerSpawnPoint");
        point->transform()->SetPosition({-3, 0.5f, 1});
        // Switched off before the component is added, so that the spawn waits until the default
        // hero is assigned.
        point->SetActive(false);
        point->AddComponent<PlayerSpawnPoint>()->defaultPlayerPrefab =
            c.sceneDefault ? fallback : bv::Template();
        bv::LogCapture log;
        point->SetActive(true);

        const auto heroes = bv::SceneObject::FindGameObjectsWithTag("Player");
        if (c.spawned) {
            ASSERT_EQ(heroes.size(), 1u);
            EXPECT_EQ(heroes[0]->name(), c.spawned);
            EXPECT_EQ(heroes[0]->transform()->position(), bv::Vector3(-3, 0.5f, 1));
            EXPECT_EQ(log.Count("Please assign"), 0);
        } else {
            EXPECT_TRUE(heroes.empty());
            // The double space before "playerSpawnPoint" is part of the searched text; closing it
            // up would make the count 0.
            EXPECT_EQ(log.Count("Please assign a default player prefab in the  playerSpawnPoint"), 1);
        }
        // Removes this round's hero; otherwise the next round would find two objects tagged
        // "Player".
        engine->ReplaceActiveScene("Empty");
    }
}

// --- the test level ---

class LevelSceneTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        bv::SceneManager::sceneLoaded.Add(this, [this](const std::string& name) { loaded.push_back(name); });
        std::string error;
        ASSERT_TRUE(bv::SceneManager::LoadSceneNow("TestLevel", error)) << error;
        // Forgets the load just made, so whatever the list holds later is a restart caused by the
        // test.
        loaded.clear();
    }
    void TearDown() override {
        // The signal is static and the listener captures this fixture, so it must be gone before
        // the fixture is.
        bv::SceneManager::sceneLoaded.Remove(this);
        LevelTest::TearDown();
    }
    // Searches anew on each call, because a restart replaces the hero and a pointer kept from
    // before would dangle.
    static bv::SceneObject* Hero() { return bv::SceneObject::FindWithTag("Player"); }
    std::vector<std::string> loaded;
};

TEST_F(LevelSceneTest, TestLevelSpawnsTheHeroAndTheCameraFollowsIt) {
    Frames(2);
    bv::SceneObject* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name(), "Hero");
    EXPECT_NEAR(hero->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_EQ(bv::SceneObject::FindGameObjectsWithTag("Player").size(), 1u);

    auto* level = bv::SceneObject::Find("LevelInit")->GetComponent<LevelInit>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->NameMap, "Level");
    EXPECT_EQ(CountOf<InputManager>(), 1);
    EXPECT_EQ(CountOf<AudioPlayer>(), 1);

    auto* follow = FirstOf<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.get(), hero->transform());
    bv::Camera* cam = bv::Camera::main();
    ASSERT_NE(cam, nullptr);

    // Carried right (world -x): the camera trails it and stays inside its limits.
    hero->transform()->SetPosition({-20, 0.1f, 0});
    // Three seconds for the camera to catch up with a hero who was moved 20 units in one step.
    Frames(180);
    EXPECT_NEAR(cam->transform()->position().x, hero->transform()->position().x, 0.5f);
    // Right is world -x, so MaxRight is the lower bound of x and MinLeft the upper one.
    EXPECT_GE(cam->transform()->position().x, follow->MaxRight);
    EXPECT_LE(cam->transform()->position().x, follow->MinLeft);
}

TEST_F(LevelSceneTest, FallingIntoTheKillBoxRestartsTheLevel) {
    Frames(2);
    bv::SceneObject* hero = Hero();
    ASSERT_NE(hero, nullptr);
    // A Ref reads as null once its object is destroyed, which the plain pointer cannot show.
    bv::Ref<bv::SceneObject> first = hero;
    hero->transform()->SetPosition({-20, -10, 0});
    Frames(3);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_TRUE(loaded.empty()) << "the UI fades out first";
    Frames(45);
    // Comparing the whole list also rules out a second restart: exactly one load may have happened
    // in the 48 frames since the fall.
    EXPECT_EQ(loaded, std::vector<std::string>{"TestLevel"});
    Frames(1);
    ASSERT_NE(Hero(), nullptr) << "a new hero at the spawn point";
    EXPECT_NEAR(Hero()->transform()->position().x, 0.0f, 1e-3f);
}

}  // namespace
