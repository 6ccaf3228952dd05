#pragma once
// A fresh engine per test on the fixture assets, with an in-memory preferences store.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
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
    void TearDown() override {
        engine.reset();
        bv::Prefs::Close();
        bv::ProjectSettings::Reset();
    }
    void Frames(int n) { engine->Run(n); }

    std::unique_ptr<bv::Engine> engine;
};

}  // namespace bvtest
