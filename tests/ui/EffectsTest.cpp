// The small visual effects: what each leaves behind when it ends.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/ButtonFlicker.h"
#include "ui/DestroyVfx.h"
#include "ui/FPSCounter.h"
#include "ui/FlickerEffect.h"

namespace {

using namespace Brawlvane;

// Runs each effect on a small scene for a set number of frames and checks what remains: hidden
// objects, a visible caption, or no object at all. Weak references tell whether an object still
// exists, because a raw pointer to a destroyed one must not be read.
class EffectsTest : public bvtest::EngineTest {};

TEST_F(EffectsTest, FlickerEffectLeavesItsObjectsHidden) {
    for (bool destroy : {false, true}) {
        auto* a = bv::SceneObject::Create("A");
        auto* b = bv::SceneObject::Create("B");
        auto* host = bv::SceneObject::Create("Flash");
        auto* flicker = host->AddComponent<FlickerEffect>();
        flicker->pauzeBeforeStart = 0.1f;
        flicker->Duration = 0.3f;
        flicker->DestroyOnFinish = destroy;
        flicker->GFX = {a, b};
        bv::Ref<bv::SceneObject> hostRef(host);
        Frames(2);
        ASSERT_TRUE(flicker->running());
        // The reference is tested first because the flicker component dies with its host in the
        // destroying run. The effect needs about 0.1 + 0.3 = 0.4 s, well inside the 120 frames.
        ASSERT_TRUE(FramesUntil([&] { return !hostRef || !flicker->running(); }, 120));
        Frames(1);
        EXPECT_FALSE(a->activeSelf());
        EXPECT_FALSE(b->activeSelf());
        EXPECT_EQ(static_cast<bool>(hostRef), !destroy);
    }
}

TEST_F(EffectsTest, ButtonFlickerShowsItsTextAgainAfterwards) {
    auto* text = bv::SceneObject::Create("Caption")->AddComponent<bv::Text>();
    auto* flicker = bv::SceneObject::Create("Button")->AddComponent<ButtonFlicker>();
    flicker->buttonText = text;
    flicker->flickerDuration = 0.3f;
    Frames(1);
    flicker->StartButtonFlicker();
    bool hidden = false;
    // These 15 frames last 0.25 s, less than the 0.3 s flicker. The text is sampled on each one,
    // as it may be visible again by the last.
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        hidden = hidden || !text->enabled();
    }
    EXPECT_TRUE(hidden);
    ASSERT_TRUE(FramesUntil([&] { return !flicker->flickering(); }, 60));
    EXPECT_TRUE(text->enabled());
}

TEST_F(EffectsTest, DestroyVfxRemovesTheEffectWhenItHasPlayedOut) {
    auto* obj = bv::SceneObject::Create("Burst");
    auto* ps = obj->AddComponent<bv::ParticleSystem>();
    // Emission stops at 0.2 s and the last particles live 0.3 s longer, so the effect has played
    // out at 0.5 s. The first check, at 0.33 s, would fail if removal followed the duration alone.
    ps->duration = 0.2f;
    ps->startLifetime = 0.3f;
    ps->looping = false;
    obj->AddComponent<DestroyVfx>()->vfx = {ps};
    bv::Ref<bv::SceneObject> ref(obj);
    Frames(20);  // 0.33 s
    EXPECT_TRUE(ref);
    Frames(15);  // past 0.5 s
    EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, FpsCounterRemovesItselfUnlessTheSettingsAskForIt) {
    // The fixture assets have no GameSettings asset: no counter.
    auto* obj = bv::SceneObject::Create("FPS");
    obj->AddComponent<bv::Text>();
    obj->AddComponent<FPSCounter>();
    bv::Ref<bv::SceneObject> ref(obj);
    Frames(2);
    // The whole object goes, along with its text, not just the counter component.
    EXPECT_FALSE(ref);
}

}  // namespace
