#pragma once
// A fresh engine per test on the fixture assets, with an in-memory preferences store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/base/RunState.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"

namespace bvtest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        bv::ProjectSettings::Reset();
        bv::Resources::SetAssetRoot(BV_FIXTURE_DIR "/assets");
        std::string error;
        ASSERT_TRUE(bv::ProjectSettings::Load(bv::Resources::AssetRoot(), error)) << error;
        bv::Prefs::Open(":memory:");
        engine = std::make_unique<bv::Engine>();
    }
    // The engine brings the run's program-wide state back when it is made; the tear-down does it once
    // more, so a test without an engine never sees the last test's values either.
    void TearDown() override {
        engine.reset();
        bv::RunState::StartRun();
        bv::Prefs::Close();
        bv::ProjectSettings::Reset();
    }
    void Frames(int n) { engine->Run(n); }
    /// Switches from the fixture assets to the game's own assets and project settings.
    void UseGameAssets() {
        bv::Resources::SetAssetRoot(BV_DEFAULT_ASSET_DIR);
        bv::ProjectSettings::Reset();
        std::string error;
        ASSERT_TRUE(bv::ProjectSettings::Load(bv::Resources::AssetRoot(), error)) << error;
    }
    /// The shipped game as a level runs it headless: its assets, silent audio, input and the fixed step.
    void UseGameWorld() {
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        engine->AddSystem(
            std::make_unique<bv::AudioSystem>(bv::AudioSystem::Options{bv::AudioSystem::Output::Null}));
        bv::InputSystem::Ensure();
        bv::Time::fixedDeltaTime = bv::ProjectSettings::fixedTimestep;
    }
    /// Frames until at least n more physics steps have run.
    void Steps(int n) {
        const unsigned long target = engine->fixedStepCount() + static_cast<unsigned long>(n);
        while (engine->fixedStepCount() < target) engine->Frame();
    }
    /// Frames until the condition holds; false when it never did within the limit.
    template <typename P>
    bool FramesUntil(P done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) engine->Frame();
        return done();
    }

    std::unique_ptr<bv::Engine> engine;
};

}  // namespace bvtest
