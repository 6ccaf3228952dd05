// Pooled effects: a woken spark starts its burst and its lifetime afresh where it is spawned, with its
// flash back on, and is shelved once however often it is told to expire; the pool and its sleepers go with
// their scene and their engine.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineTest.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Resources.h"
#include "game/EffectPool.h"

namespace {

using Brawlvane::EffectPool;
using bv::Vector3;

class EffectPoolTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseGameAssets();
        spark = bv::Resources::LoadTemplate("HitEffect");
        ASSERT_TRUE(spark);
    }

    /// One life of a spark spawned at `at`: what shows each frame until it has gone to sleep.
    struct Life {
        bv::SceneObject* copy = nullptr;
        int particlesAtSpawn = -1;
        std::vector<int> particles;  // per frame
        std::vector<bool> flash;     // per frame
        float meanX = 0.0f;          // of the burst, first frame
    };
    Life Live(const Vector3& at) {
        Life life;
        life.copy = EffectPool::Spawn(spark, at);
        auto* ps = life.copy->GetComponent<bv::ParticleSystem>();
        life.particlesAtSpawn = ps->particleCount();
        for (int i = 0; i < 120 && life.copy->activeSelf(); ++i) {
            Frames(1);
            if (i == 0)
                for (const auto& p : ps->particles())
                    life.meanX += p.position.x / static_cast<float>(ps->particleCount());
            life.particles.push_back(ps->particleCount());
            life.flash.push_back(life.copy->transform()->Find("Flash")->gameObject()->activeInHierarchy());
        }
        return life;
    }

    bv::Template spark;
};

TEST_F(EffectPoolTest, AWokenSparkStartsAfreshWhereItIsSpawned) {
    const Life first = Live({0, 1, 0});
    ASSERT_FALSE(first.copy->activeSelf()) << "the spark never went to sleep";
    EXPECT_EQ(bv::SceneObject::FindObjectOfType<EffectPool>()->sleeping(spark), 1);

    const Life second = Live({5, 1, 0});
    EXPECT_EQ(second.copy, first.copy) << "a sleeping spark was there to wake";
    EXPECT_EQ(second.particlesAtSpawn, 0) << "particles left over from the last life";
    // The same lifetime to the frame, the same burst, the flash for the same frames.
    EXPECT_EQ(second.particles.size(), first.particles.size());
    EXPECT_EQ(second.particles.front(), 14);
    EXPECT_EQ(second.particles.front(), first.particles.front());
    EXPECT_EQ(second.flash, first.flash);
    EXPECT_TRUE(second.flash.front());
    EXPECT_NEAR(first.meanX, 0.0f, 0.5f);
    EXPECT_NEAR(second.meanX, 5.0f, 0.5f) << "the burst came out where the spark slept";

    // Told to expire again while asleep, it is still shelved once; two spawns at once then wake it and
    // clone a second.
    first.copy->SendMessage("DestroyGO");
    EXPECT_EQ(bv::SceneObject::FindObjectOfType<EffectPool>()->sleeping(spark), 1);
    bv::SceneObject* a = EffectPool::Spawn(spark, {0, 1, 0});
    bv::SceneObject* b = EffectPool::Spawn(spark, {1, 1, 0});
    EXPECT_EQ(a, first.copy);
    EXPECT_NE(b, a);
}

TEST_F(EffectPoolTest, SleepersGoWithTheirSceneAndEngine) {
    struct Case {
        const char* name;
        bool newEngine;
    };
    for (const Case c : {Case{"next scene", false}, Case{"new engine", true}}) {
        SCOPED_TRACE(c.name);
        bv::Ref<bv::SceneObject> slept = Live({0, 1, 0}).copy;
        ASSERT_TRUE(slept && !slept->activeSelf());
        if (c.newEngine) {
            engine.reset();
            engine = std::make_unique<bv::Engine>();
            spark = bv::Resources::LoadTemplate("HitEffect");
        } else {
            engine->ReplaceActiveScene("Next");
        }
        EXPECT_FALSE(slept) << "a sleeper outlived its scene";
        EXPECT_EQ(bv::SceneObject::FindObjectOfType<EffectPool>(), nullptr);
        bv::SceneObject* fresh = EffectPool::Spawn(spark, {0, 1, 0});
        ASSERT_NE(fresh, nullptr);
        EXPECT_TRUE(fresh->activeSelf());
        EXPECT_EQ(bv::SceneObject::FindObjectOfType<EffectPool>()->sleeping(spark), 0);
        Frames(1);
        EXPECT_EQ(fresh->GetComponent<bv::ParticleSystem>()->particleCount(), 14);
        engine->ReplaceActiveScene("Clean");
    }
}

}  // namespace
