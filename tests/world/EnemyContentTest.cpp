// The shipped enemy types: each template carries what its code asks of the animation (every trigger, state
// and hit frame, recoveries that match the clips), lands its blows on the hero through its own clips, and its
// state machine follows a knockdown, a block and a death through to the removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EnemyWorld.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Template.h"

namespace {

using Brawlvane::EnemyAI;
using Brawlvane::UNITSTATE;
using bv::Vector3;

const char* const kTypes[] = {"EnemyBrawler",      "EnemyPuncher", "EnemyHeavy",  "EnemyThrower",
                              "EnemyShieldBearer", "EnemyGrabber", "EnemyCharger"};

class EnemyContentTest : public bvtest::EnemyWorld {
protected:
    EnemyAI* Spawn(const std::string& type, const Vector3& pos) {
        bv::Template t = bv::Resources::LoadTemplate(type);
        EXPECT_TRUE(t) << type;
        if (!t) return nullptr;
        bv::SceneObject* o = bv::Instantiate(t, pos, bv::Quaternion::identity());
        return o->GetComponent<EnemyAI>();
    }
};

TEST_F(EnemyContentTest, EveryTypeCarriesTheAnimationItsCodeAsksFor) {
    Ground();
    Player({30, 0, 0});
    const char* const triggers[] = {"Idle",           "Hit1",          "Hit2",    "Defend",    "KnockDown_Up",
                                    "KnockDown_Down", "KnockDown_End", "StandUp", "GroundHit", "Death"};
    for (const char* type : kTypes) {
        SCOPED_TRACE(type);
        EnemyAI* ai = Spawn(type, {0, 0, 0});
        ASSERT_TRUE(ai);
        Frames(1);
        bv::Animator* anim = AnimatorOf(ai);
        ASSERT_TRUE(anim && anim->controller);
        EXPECT_EQ(ai->animator.get(), ai->gameObject()->GetComponentInChildren<Brawlvane::UnitAnimator>());
        EXPECT_TRUE(ai->enableAI);
        EXPECT_FALSE(ai->enemyName.empty()) << "a name from the shipped list";
        for (const char* t : triggers) EXPECT_TRUE(anim->HasParameter(t)) << t;
        EXPECT_TRUE(anim->HasParameter("MovementSpeed"));
        EXPECT_TRUE(anim->HasParameter("isDead"));

        ASSERT_FALSE(ai->AttackList.empty());
        for (const auto& attack : ai->AttackList) {
            SCOPED_TRACE(attack->animTrigger);
            EXPECT_TRUE(anim->HasParameter(attack->animTrigger));
            const int index = anim->controller->FindState(attack->animTrigger);
            ASSERT_GE(index, 0);
            const bv::AnimatorState& state = anim->controller->states[static_cast<size_t>(index)];
            ASSERT_TRUE(state.clip);
            // The timed recovery ends the attack as its clip ends, and the blow comes before that.
            EXPECT_NEAR(state.clip->length / state.speed, attack->duration, 0.05f);
            const auto& events = state.clip->events;
            auto blow = std::find_if(events.begin(), events.end(), [](const bv::AnimationEvent& e) {
                return e.function == "Check4Hit" || e.function == "PoweEfx2";
            });
            ASSERT_NE(blow, events.end());
            EXPECT_LT(blow->time / state.speed, attack->duration);
            EXPECT_GT(attack->damage, 0);
        }

        // A skinned model with a head (its face) and a blob shadow below it.
        const auto meshes = ai->gameObject()->GetComponentsInChildren<bv::ModelRenderer>();
        const auto skinned = std::find_if(meshes.begin(), meshes.end(), [](auto* m) { return m->skin; });
        ASSERT_NE(skinned, meshes.end()) << "a skinned model";
        EXPECT_TRUE((*skinned)->castShadow);
        EXPECT_NE(ai->transform()->Find("Model/Armature/Hips/Spine/Neck/Head"), nullptr);
        bv::Destroy(ai->gameObject());
        Frames(1);
    }
}

TEST_F(EnemyContentTest, EveryTypeLandsItsOwnBlowsOnTheHero) {
    struct Row {
        const char* type;
        float distance;
    };
    for (const Row r : {Row{"EnemyBrawler", 1.2f}, Row{"EnemyPuncher", 1.1f}, Row{"EnemyHeavy", 1.5f},
                        Row{"EnemyThrower", 4.0f}}) {
        SCOPED_TRACE(r.type);
        TearDown();
        SetUp();
        Ground();
        Player({r.distance, 0, 0});
        EnemyAI* ai = Spawn(r.type, {0, 0, 0});
        ASSERT_TRUE(ai);
        ASSERT_TRUE(FramesUntil([&] { return !player->blows.empty(); }, 8 * 60));
        const auto& list = ai->AttackList;
        EXPECT_NE(std::find(list.begin(), list.end(), player->blows[0]), list.end());
        EXPECT_EQ(player->blows[0]->inflictor.get(), ai->gameObject());
    }
}

TEST_F(EnemyContentTest, KnockdownBlockAndDeathPlayThroughTheStateMachine) {
    Ground();
    Player({1.5f, 0, 0});
    EnemyAI* ai = Spawn("EnemyBrawler", {0, 0, 0});
    ASSERT_TRUE(ai);
    ai->ActiveAIStates.clear();  // the loop never acts: only the test's blows move it
    Frames(2);
    bv::Animator* anim = AnimatorOf(ai);

    auto blow = Blow(1);
    blow->knockDown = true;
    blow->DefenceOverride = true;  // this type blocks now and then
    blow->knockUp = 4.0f;
    blow->knockBack = 2.0f;
    ai->Hit(blow);
    ASSERT_TRUE(FramesUntil([&] { return ai->enemyState == UNITSTATE::KNOCKDOWNGROUNDED; }));
    Frames(20);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Lying"));
    ASSERT_TRUE(FramesUntil([&] { return ai->enemyState == UNITSTATE::STANDUP; }, 180));
    Frames(10);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("StandUp"));
    Frames(90);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Idle"));

    // A block lasts until the guard clip says it is over.
    ai->defendChance = 100.0f;
    ai->Hit(Blow(1));
    ASSERT_EQ(ai->enemyState, UNITSTATE::DEFEND);
    Frames(5);
    EXPECT_EQ(ai->enemyState, UNITSTATE::DEFEND);
    ASSERT_TRUE(FramesUntil([&] { return ai->enemyState == UNITSTATE::IDLE; }, 60));

    bv::Ref<bv::SceneObject> body(ai->gameObject());
    auto finisher = Blow(100);
    finisher->DefenceOverride = true;
    ai->Hit(finisher);
    ASSERT_EQ(ai->enemyState, UNITSTATE::DEATH);
    Frames(30);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Death"));
    // Two seconds down, two seconds of flicker, then the body is gone.
    Frames(3 * 60);
    EXPECT_TRUE(body.get());
    Frames(75);
    EXPECT_FALSE(body.get());
}

}  // namespace
