// The cast's models (assets/models, made by tools/blender/make-cast): every model loads and plays each
// of its controller's clips on its own bones; and each model, its clips' events files and its controller
// still say what the clip and controller files it was made from say. A generator that retimes a blow
// without the models being made again would leave hit frames where the fights no longer expect them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/model/Model.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Resources.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Ends the failure messages of the source comparisons, so whoever meets one learns which tool
// brings the models back in step.
const std::string kRemake = " (make the models again: tools/blender/make-cast)";

// Parses with exceptions turned off: a missing or malformed file gives a discarded value instead
// of a throw, so callers test is_discarded() where they need a clear failure.
json Read(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

fs::path Animation(const std::string& name) {
    return fs::path(BV_DEFAULT_ASSET_DIR) / "animation" / (name + ".json");
}

// The part after the last slash, so "a/b/Punch" gives "Punch". Without a slash, rfind returns
// npos, and npos + 1 wraps to 0, which keeps the whole string.
std::string Short(const std::string& path) { return path.substr(path.rfind('/') + 1); }

struct Record {
    std::string name;
    std::vector<std::string> controllers;  // the sources, in cast.json's order
};

// An unreadable cast.json gives an empty list. Both tests assert that the list is not empty,
// because looping over no records would pass without checking anything.
std::vector<Record> Cast() {
    const json cast = Read(fs::path(BV_SOURCE_DIR) / "tools" / "blender" / "cast.json");
    std::vector<Record> out;
    if (cast.is_discarded()) return out;
    for (const auto& c : cast["characters"])
        out.push_back({c["name"].get<std::string>(), c["controllers"].get<std::vector<std::string>>()});
    return out;
}

/// The game's controller for a model made from a source controller: models/<Name>, then
/// models/<Name>.<Source> for the record's further sources.
std::string ModelController(const Record& r, size_t i) {
    // For a record "Thug" with sources "x/Thug" and "x/Boss", index 0 gives "models/Thug" and
    // index 1 gives "models/Thug.Boss".
    return "models/" + r.name + (i == 0 ? "" : "." + Short(r.controllers[i]));
}

class ModelContentTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure inside UseGameAssets would only leave that function; the wrapper makes
        // it end SetUp as well, and the test body is then skipped.
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
    }
};

// Builds each model in a scene, plays the states of its first controller one after another and
// measures how far a sample of bones turns.
TEST_F(ModelContentTest, EveryModelPlaysEachOfItsClipsOnItsOwnBones) {
    const std::vector<Record> cast = Cast();
    ASSERT_FALSE(cast.empty());
    for (const Record& r : cast) {
        SCOPED_TRACE(r.name);
        std::string error;
        const bv::ModelAsset* asset = bv::ModelLibrary::Load("models/" + r.name + ".glb", error);
        ASSERT_TRUE(asset) << error;
        bv::SceneObject* o = bv::SceneObject::Create(r.name);
        auto* animator = o->AddComponent<bv::Animator>();
        animator->cullingMode = bv::AnimatorCullingMode::AlwaysAnimate;
        const bv::AnimatorController* controller =
            bv::AnimationLibrary::LoadController(ModelController(r, 0), error);
        ASSERT_TRUE(controller) << error;
        animator->SetController(controller);
        auto* model = o->AddComponent<bv::Model>();
        model->model = asset;
        // Build comes before the lookups below, which expect the renderers and the Armature bones
        // to exist under this object.
        model->Build();
        ASSERT_FALSE(o->GetComponentsInChildren<bv::ModelRenderer>().empty());
        // Every bone the clips move; a clip that moves none of them plays on nothing.
        std::vector<bv::Transform*> bones;
        for (const char* path : {"Armature/Hips", "Armature/Hips/Spine", "Armature/Hips/Spine/Shoulder_L",
                                 "Armature/Hips/Spine/Shoulder_L/Elbow_L", "Armature/Hips/Hip_R",
                                 "Armature/Hips/Hip_R/Knee_R"}) {
            bones.push_back(o->transform()->Find(path));
            // Stops at the first bone not found, since the loops below dereference each pointer.
            ASSERT_TRUE(bones.back()) << path;
        }
        // The weapon's bone only has to exist. It is not among the bones measured, so a clip need
        // not move it.
        ASSERT_NE(o->transform()->Find("Armature/Hips/Spine/Shoulder_R/Elbow_R/Hand_R/WeaponBone"), nullptr);
        for (const bv::AnimatorState& state : controller->states) {
            SCOPED_TRACE(state.name);
            ASSERT_TRUE(state.clip);
            animator->Play(state.name);
            std::vector<bv::Quaternion> start;
            // One frame of the new state runs before the starting rotations are taken, so they
            // come from this clip's pose and not from the pose the previous state left.
            Frames(1);
            for (bv::Transform* b : bones) start.push_back(b->localRotation());
            float moved = 0.0f;
            // Rounded up so the end of the clip is covered: at 60 frames a second, 0.5 s gives 30
            // frames and 0.51 s gives 31.
            const int frames = static_cast<int>(std::ceil(state.clip->length * 60.0f));
            for (int f = 0; f < frames; ++f) {
                Frames(1);
                for (size_t i = 0; i < bones.size(); ++i)
                    moved = std::max(moved, bv::Quaternion::Angle(start[i], bones[i]->localRotation()));
            }
            // The largest angle from the starting pose over all sampled frames and bones. A
            // looping clip that ends where it began still counts, because its middle frames are
            // compared too.
            EXPECT_GT(moved, 1.0f) << "degrees the clip turns its most moving bone";
        }
        bv::Destroy(o);
        Frames(1);
    }
}

// Checks each clip against its source, and meanwhile rewrites the clip paths in a copy of the
// source controller, so that at the end the two controllers can be compared whole.
TEST_F(ModelContentTest, ModelsEventsAndControllersSayWhatTheirSourcesSay) {
    const std::vector<Record> cast = Cast();
    ASSERT_FALSE(cast.empty());
    for (const Record& r : cast) {
        SCOPED_TRACE(r.name);
        std::string error;
        const bv::ModelAsset* asset = bv::ModelLibrary::Load("models/" + r.name + ".glb", error);
        ASSERT_TRUE(asset) << error;
        for (size_t i = 0; i < r.controllers.size(); ++i) {
            json source = Read(Animation(r.controllers[i]));
            ASSERT_FALSE(source.is_discarded()) << r.controllers[i];
            // Taken by reference because the loop edits source itself; a copy would leave the old
            // clip paths in place and fail the final comparison.
            for (auto& state : source["controller"]["states"]) {
                if (!state.contains("clip")) continue;
                const std::string path = state["clip"].get<std::string>();
                const std::string clip = Short(path);
                SCOPED_TRACE(path);
                const json original = Read(Animation(path))["clip"];
                // The model knows its animations by the last part of the source path alone, so
                // clip names have to be unique within one model.
                const bv::AnimationClip* made = asset->Clip(clip);
                ASSERT_TRUE(made) << "no animation " << clip << kRemake;
                EXPECT_NEAR(made->length, original["length"].get<float>(), 1e-4f) << kRemake;
                const bool loop = original.value("loop", false);
                // A source clip may leave out "loop" and "events"; they then count as false and as
                // an empty list.
                const json events = original.value("events", json::array());
                const fs::path file = fs::path(BV_DEFAULT_ASSET_DIR) /
                                      bv::ModelLibrary::EventsPath("models/" + r.name + ".glb", clip);
                // An events file is due when the clip loops or has events. Otherwise it must not
                // exist, so a file left behind after a source lost its events also fails.
                if (loop || !events.empty()) {
                    const json kept = Read(file);
                    ASSERT_FALSE(kept.is_discarded()) << file << " missing or broken" << kRemake;
                    EXPECT_EQ(kept["loop"], loop) << file << kRemake;
                    EXPECT_EQ(kept["events"], events) << file << kRemake;
                } else {
                    EXPECT_FALSE(fs::exists(file)) << file << ": the clip has no events" << kRemake;
                }
                // The one difference allowed between source and made controller: "x/Punch" becomes
                // "models/Thug.glb#Punch" for the record "Thug".
                state["clip"] = "models/" + r.name + ".glb#" + clip;
            }
            const json made = Read(Animation(ModelController(r, i)));
            // Compares the entire documents, so a change to any other part of the controller shows
            // up too. The order of keys within an object does not matter, and an unreadable made
            // file fails here.
            EXPECT_EQ(made, source) << ModelController(r, i) << " is not " << r.controllers[i]
                                    << " with the model's clips" << kRemake;
        }
    }
}

}  // namespace
