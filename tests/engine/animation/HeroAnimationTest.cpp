// The hero's model and animation content: every parameter the hero's code sets leads to its state, every
// clip binds to the model, and the events call methods the unit's bridge answers with sounds that exist.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "EngineTest.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

namespace {

// Loads the shipped hero assets and checks them from two sides. One test spawns the model and
// drives its Animator by hand: it sets parameters, steps time with Advance and reads back the
// current or next state, so each block starts from the state the last one left unless it calls
// Play. The other spawns nothing and compares the controller's clip events with a method list and
// the sound names in a JSON file. Both rely on SetUp having pointed Resources at the default
// assets.
class HeroAnimationTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bv::Resources::SetAssetRoot(BV_DEFAULT_ASSET_DIR);
        std::string error;
        // Runs after SetAssetRoot because it reads from AssetRoot(). A fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(bv::ProjectSettings::Load(bv::Resources::AssetRoot(), error)) << error;
    }

    // Returns null when the template does not load, so callers assert on the result before using
    // it; model is set only on success.
    bv::Animator* Spawn() {
        bv::Template t = bv::Resources::LoadTemplate("HeroModel");
        if (!t) return nullptr;
        model = bv::Instantiate(t);
        return model->GetComponent<bv::Animator>();
    }
    bv::SceneObject* model = nullptr;
};

TEST_F(HeroAnimationTest, EveryHeroParameterReachesItsState) {
    // Must exist before Spawn, or warnings raised while the model is built would escape the count
    // below.
    bv::LogCapture log;
    bv::Animator* a = Spawn();
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->controller);
    EXPECT_EQ(log.Count("", bv::LogLevel::Warning), 0) << "every clip path names a part of the model";
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_TRUE(a->GetBool("isGrounded"));

    // Idle and walking follow the squared speed; the jump waits for the landing.
    a->SetFloat("MovementSpeed", 4.0f);
    // A single short step is enough to start the blend but not to finish it, so Walk is read as
    // the next state, not the current one.
    a->Advance(0.02f);
    EXPECT_TRUE(a->GetNextAnimatorStateInfo().IsName("Walk"));
    a->SetFloat("MovementSpeed", 0.0f);
    a->Advance(0.2f);
    a->Advance(0.2f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));

    struct Case {
        const char* trigger;
        const char* state;
    };
    const Case cases[] = {{"Punch1", "Punch1"},
                          {"Punch2", "Punch2"},
                          {"Punch3", "Punch3"},
                          {"Kick1", "Kick1"},
                          {"Kick2", "Kick2"},
                          {"Kick3", "Kick3"},
                          {"GroundPunch", "GroundPunch"},
                          {"GroundKick", "GroundKick"},
                          {"PowerAttack", "PowerAttack"},
                          {"WeaponAttack", "WeaponAttack"},
                          {"Pickup", "Pickup"},
                          {"Hit1", "Hit1"},
                          {"Hit2", "Hit2"},
                          {"KnockDown_Up", "KnockDown_Up"},
                          {"KnockDown_Down", "KnockDown_Down"},
                          {"KnockDown_End", "KnockDown_End"},
                          {"StandUp", "StandUp"}};
    for (const Case& c : cases) {
        // Puts every case back in Idle, which matters after the KnockDown cases, as they are not
        // waited out.
        a->Play("Idle");
        a->SetTrigger(c.trigger);
        a->Advance(0.02f);
        // Accepts either answer, since a transition may still be blending or may already have
        // completed within the step.
        EXPECT_TRUE(a->GetNextAnimatorStateInfo().IsName(c.state) ||
                    a->GetCurrentAnimatorStateInfo().IsName(c.state))
            << c.trigger;
        // Taking the transition must use the trigger up; one left set could fire again later.
        EXPECT_FALSE(a->GetTrigger(c.trigger)) << c.trigger;
        // Attacks and reactions play out and come back to the guard.
        if (std::string(c.state).rfind("KnockDown", 0) != 0) {
            // 90 steps of 1/60 s give each move 1.5 s to play and return. The prefix test leaves
            // out names such as KnockDown_Up, while StandUp is included.
            for (int i = 0; i < 90; ++i) a->Advance(1.0f / 60.0f);
            EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle")) << c.trigger;
        }
    }

    // The jump: up, the kick in the air, down on landing.
    a->Play("Idle");
    // All three parameters are set before the next Advance, so the controller sees them together
    // as one takeoff.
    a->SetBool("JumpInProgress", true);
    a->SetTrigger("JumpUp");
    a->SetBool("isGrounded", false);
    for (int i = 0; i < 10; ++i) a->Advance(1.0f / 60.0f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Jump"));
    a->SetTrigger("JumpKick");
    a->SetBool("JumpKickActive", true);
    for (int i = 0; i < 10; ++i) a->Advance(1.0f / 60.0f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("JumpKick"));
    // Landing clears both jump bools along with setting isGrounded; the half second that follows
    // covers the way back to Idle.
    a->SetBool("isGrounded", true);
    a->SetBool("JumpInProgress", false);
    a->SetBool("JumpKickActive", false);
    for (int i = 0; i < 30; ++i) a->Advance(1.0f / 60.0f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));

    // The guard holds while the bool does; death outranks everything and stays.
    a->SetBool("Defend", true);
    for (int i = 0; i < 10; ++i) a->Advance(1.0f / 60.0f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsTag("Defend"));
    a->SetBool("Defend", false);
    a->SetBool("Death", true);
    // Set together with Death so that both compete in the same step. The 2 s run is longer than
    // the 1.5 s in which Hit1 returned to Idle above, so a hit that won would show.
    a->SetTrigger("Hit1");
    for (int i = 0; i < 120; ++i) a->Advance(1.0f / 60.0f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Death"));
}

TEST_F(HeroAnimationTest, ClipEventsCallKnownMethodsWithKnownSounds) {
    std::ifstream in(std::string(BV_DEFAULT_ASSET_DIR) + "/resources/AudioPlayer.json");
    ASSERT_TRUE(in);
    const bv::Json audio = bv::Json::parse(in);
    std::set<std::string> sounds;
    // Components without a type fall back to an empty one and are skipped; only AudioPlayer
    // entries supply names.
    for (const auto& c : audio["template"]["components"])
        if (c.value("type", "") == "AudioPlayer")
            for (const auto& e : c["AudioList"]) sounds.insert(e["name"].get<std::string>());
    ASSERT_FALSE(sounds.empty());

    // Kept by hand: a clip event calling a new method fails here until its name is added.
    const std::set<std::string> methods = {"PlaySFX", "Check4Hit", "Ready", "PoweEfx", "CamShake"};
    const bv::AnimatorController* c = bv::AnimationLibrary::LoadController("Hero");
    ASSERT_TRUE(c);
    int hitChecks = 0;
    for (const bv::AnimationClip* clip : c->clips) {
        for (const bv::AnimationEvent& e : clip->events) {
            EXPECT_TRUE(methods.count(e.function)) << clip->name << " calls " << e.function;
            // Only for PlaySFX is the string parameter checked as a sound name.
            if (e.function == "PlaySFX") {
                EXPECT_TRUE(sounds.count(e.stringParameter)) << clip->name << ": " << e.stringParameter;
            }
            if (e.function == "Check4Hit") ++hitChecks;
        }
    }
    EXPECT_GE(hitChecks, 9) << "every grounded attack checks for its hit";
}

}  // namespace
