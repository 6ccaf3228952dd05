// Every blow of the shipped enemies and bosses shows its wind-up for at least 12 frames (0.2 s) before its
// hit frame, so a player can answer it; an unguardable blow glows while it winds up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "EnemyWorld.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Template.h"
#include "game/WindUpTint.h"
#include "world/BossReach.h"

namespace {

using Brawlvane::DamageObject;
using Brawlvane::EnemyAI;

// Measures the wind-up of the shipped attacks from their data, then watches the warning glow on
// one live enemy. The first test loads fighter templates by file name, joins their normal and
// reach attacks, and follows each attack from its trigger to an animator state, that state's clip
// and the first event that can hurt. The second starts attacks on an EnemyHeavy by hand and reads
// its WindUpTint and the emission of a model part before, during and after the warning.
constexpr int kMinWindUpFrames = 12;
constexpr float kFrame = 1.0f / 60.0f;

/// The clip events at which a blow can first hurt: the hit check, a thrown effect, a shock wave.
bool Hurts(const bv::AnimationEvent& e) {
    // The strings have to match the event names in the clips letter for letter, "PoweEfx2"
    // included. A blow delivered by an event with another name has to be added here, or its attack
    // fails with "no hit frame".
    return e.function == "Check4Hit" || e.function == "PoweEfx2" || e.function == "ShockWave";
}

class AttackWindUpTest : public bvtest::EnemyWorld {
protected:
    /// Every template of the shipped resources that fights as an enemy.
    std::vector<std::string> Fighters() {
        std::vector<std::string> names;
        const std::filesystem::path dir = std::filesystem::path(BV_DEFAULT_ASSET_DIR) / "resources";
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            const std::string name = entry.path().stem().string();
            // rfind with position 0 can match at the very start only, so this is a prefix test. It
            // also lets in templates without an EnemyAI, which the test drops after loading them.
            if (name.rfind("Enemy", 0) == 0 || name.rfind("Boss", 0) == 0) names.push_back(name);
        }
        // A directory is listed in no fixed order; sorting keeps the printed table the same from
        // run to run.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(AttackWindUpTest, EveryShippedAttackWindsUpForAtLeastTwelveFrames) {
    Ground();
    Player({40, 0, 0});
    // Counts the attacks measured. Without the check on it at the end, an empty folder or a
    // changed naming scheme would let the test pass with nothing examined.
    int records = 0;
    for (const std::string& name : Fighters()) {
        bv::Template t = bv::Resources::LoadTemplate(name);
        ASSERT_TRUE(t) << name;
        bv::SceneObject* o = bv::Instantiate(t, {0, 0, 0}, bv::Quaternion::identity());
        auto* ai = o->GetComponent<EnemyAI>();
        if (!ai) {  // a projectile, a shock wave, an intro's stand-in
            bv::Destroy(o);
            continue;
        }
        // A copy, so that adding the reach attacks does not change the enemy's own list.
        std::vector<std::shared_ptr<DamageObject>> attacks = ai->AttackList;
        if (auto* reach = o->GetComponent<Brawlvane::BossReach>())
            attacks.insert(attacks.end(), reach->ReachList.begin(), reach->ReachList.end());
        bv::Animator* anim = AnimatorOf(ai);
        ASSERT_TRUE(anim && anim->controller) << name;
        for (const auto& attack : attacks) {
            SCOPED_TRACE(name + " " + attack->animTrigger);
            // The attack's trigger doubles as the name of its animator state; a negative index
            // means that the controller has no such state.
            const int index = anim->controller->FindState(attack->animTrigger);
            ASSERT_GE(index, 0);
            const bv::AnimatorState& state = anim->controller->states[static_cast<size_t>(index)];
            ASSERT_TRUE(state.clip);
            const auto& events = state.clip->events;
            auto blow = std::find_if(events.begin(), events.end(), Hurts);
            ASSERT_NE(blow, events.end()) << "no hit frame";
            // Event times are in clip seconds and the state's speed shortens them: an event at 0.3
            // s in a state of speed 1.5 comes after 0.2 s, which is 12 frames.
            const float windUp = blow->time / state.speed;
            // The cast cuts off the fraction, and rounding can turn an exact 12 into 11.9999. The
            // small addition keeps such a wind-up from counting as 11 frames.
            const int frames = static_cast<int>(windUp / kFrame + 1e-3f);
            std::printf("%-20s %-10s wind-up %.3f s (%2d frames)%s\n", name.c_str(),
                        attack->animTrigger.c_str(), static_cast<double>(windUp), frames,
                        attack->DefenceOverride ? "  unguardable" : "");
            EXPECT_GE(frames, kMinWindUpFrames);
            ++records;
        }
        bv::Destroy(o);
    }
    Frames(1);
    EXPECT_GT(records, 20) << "the shipped cast was found";
}

TEST_F(AttackWindUpTest, AnUnguardableBlowGlowsWhileItWindsUpAndStopsAtItsHitFrame) {
    Ground();
    Player({1.2f, 0, 0});
    EnemyAI* heavy = nullptr;
    {
        bv::Template t = bv::Resources::LoadTemplate("EnemyHeavy");
        ASSERT_TRUE(t);
        heavy = bv::Instantiate(t, {0, 0, 0}, bv::Quaternion::identity())->GetComponent<EnemyAI>();
    }
    Frames(2);
    auto slam = std::find_if(heavy->AttackList.begin(), heavy->AttackList.end(),
                             [](const auto& a) { return a->DefenceOverride; });
    ASSERT_NE(slam, heavy->AttackList.end()) << "the heavy has an unguardable blow";
    auto* part = heavy->gameObject()->GetComponentInChildren<bv::ModelRenderer>();
    ASSERT_TRUE(part);
    const bv::Color before = part->emission;

    // The attack is started directly, so the test does not depend on when the AI would choose to
    // strike or which blow it would pick.
    heavy->StartAttack(*slam);
    Frames(1);
    auto* tint = heavy->animator->GetComponent<Brawlvane::WindUpTint>();
    ASSERT_TRUE(tint);
    EXPECT_TRUE(tint->warning());
    EXPECT_GT(part->emission.r, before.r + 0.2f) << "it glows";
    // Called by hand in place of waiting for the clip's event, so the glow has to end with the hit
    // check itself and not with the animation.
    heavy->CheckForHit();  // the hit frame
    EXPECT_FALSE(tint->warning());
    EXPECT_FLOAT_EQ(part->emission.r, before.r) << "back to its own colours";

    // A guardable blow gives no such warning.
    auto plain = std::find_if(heavy->AttackList.begin(), heavy->AttackList.end(),
                              [](const auto& a) { return !a->DefenceOverride; });
    ASSERT_NE(plain, heavy->AttackList.end());
    heavy->Ready();
    // The tint was off after the slam's hit check, so a warning seen now could come only from this
    // guardable blow.
    heavy->StartAttack(*plain);
    Frames(1);
    EXPECT_FALSE(tint->warning());
}

}  // namespace
