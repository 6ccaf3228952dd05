// Model files: the fixture rig (make_rig.py) builds its node tree with a skinned, coloured, textured
// mesh in the engine's frame; its clips play through an animator with the events kept beside it; and
// broken files fail with the file and the fault named, never half-loaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/model/Model.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace {

using bv::Quaternion;
using bv::Vector3;

constexpr const char* kRig = "models/Rig.gltf";

struct EventLog : bv::Behaviour {
    std::vector<std::string> calls;
    static void Messages(bv::MessageTable<EventLog>& m) {
        m.on("Check4Hit", &EventLog::Check4Hit).on("PlaySFX", &EventLog::PlaySFX);
    }
    void Check4Hit() { calls.emplace_back("Check4Hit"); }
    void PlaySFX(const std::string& s) { calls.push_back("PlaySFX:" + s); }
};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_LT((a - b).magnitude(), 1e-4f) << what << ": " << a << " against " << b;
}

class ModelTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bv::Resources::SetAssetRoot(BV_FIXTURE_DIR "/../engine/model/assets");
    }

    /// A unit's model object built from the rig, optionally with an animator on the controller.
    bv::SceneObject* Build(const char* controllerJson = nullptr) {
        std::string error;
        const bv::ModelAsset* asset = bv::ModelLibrary::Load(kRig, error);
        EXPECT_TRUE(asset) << error;
        bv::SceneObject* o = bv::SceneObject::Create("Model");
        auto* m = o->AddComponent<bv::Model>();
        m->model = asset;
        if (controllerJson) {
            log = o->AddComponent<EventLog>();
            auto* a = o->AddComponent<bv::Animator>();
            const auto* c = bv::AnimationLibrary::AddController("T/Rig", controllerJson, error);
            EXPECT_TRUE(c) << error;
            a->SetController(c);  // builds the nodes it moves
        }
        m->Build();
        return o;
    }

    EventLog* log = nullptr;
};

TEST_F(ModelTest, BuildsTheNodeTreeWithASkinnedColouredTexturedMesh) {
    bv::SceneObject* o = Build();
    bv::Transform* hips = o->transform()->Find("Armature/Hips");
    bv::Transform* arm = o->transform()->Find("Armature/Hips/Arm");
    bv::Transform* body = o->transform()->Find("Body");
    ASSERT_TRUE(hips && arm && body);
    ExpectNear(arm->position(), {0, 0.5f, 0}, "Arm at rest");

    auto* r = body->gameObject()->GetComponent<bv::ModelRenderer>();
    ASSERT_TRUE(r && r->mesh && r->skin);
    ASSERT_EQ(r->joints.size(), 2u);
    EXPECT_EQ(r->joints[0].get(), hips->gameObject());
    EXPECT_EQ(r->joints[1].get(), arm->gameObject());
    const bv::ModelMesh& mesh = *r->mesh;
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.indices.size(), 48u);
    // Mirrored into the left-handed frame: the file's z = -0.1 corner lies at +0.1.
    ExpectNear(mesh.vertices[0].position, {-0.1f, 0, 0.1f}, "first corner");
    // Front faces wind clockwise from outside: the numeric cross product points away from the column.
    const Vector3 a = mesh.vertices[mesh.indices[0]].position, b = mesh.vertices[mesh.indices[1]].position,
                  c = mesh.vertices[mesh.indices[2]].position;
    const Vector3 centre = (a + b + c) / 3.0f;
    EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), Vector3(centre.x, 0, centre.z)), 0.0f);
    // The file's colours are linear light; the screen's are encoded: the middle ring's 0.5 shows as 0.735.
    EXPECT_NEAR(mesh.vertices[4].color.y, 0.7354f, 1e-4f);
    EXPECT_FLOAT_EQ(mesh.vertices[4].weights.x, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[8].joints.y, 1.0f);
    EXPECT_NEAR(mesh.baseColor.g, 0.7977f, 1e-4f);  // 0.6 in the file
    ASSERT_TRUE(mesh.image);
    EXPECT_EQ(mesh.image->width, 2);
    EXPECT_EQ(mesh.image->rgba[0], 255);  // the top-left texel is red
    EXPECT_EQ(mesh.image->rgba[1], 0);

    // At rest every joint's matrix times its inverse bind is the identity: the mesh stands as modelled.
    std::vector<bv::Vector4> rows;
    ASSERT_TRUE(r->JointRows(rows));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_NEAR(rows[4].y, 1.0f, 1e-5f);
    EXPECT_NEAR(rows[4].w, 0.0f, 1e-5f);  // no lift left in Arm's row for y
    const bv::Bounds bounds = r->worldBounds();
    EXPECT_TRUE(bounds.Contains({0.1f, 0.0f, 0.1f}) && bounds.Contains({0, 1, 0}))
        << bounds.min() << bounds.max();

    // Built once: waking again or building again adds nothing.
    o->GetComponent<bv::Model>()->Build();
    EXPECT_EQ(o->transform()->childCount(), 2);

    // The binary form, and the text form with its buffer in a file beside it, hold the same.
    for (const char* file : {"models/Rig.glb", "models/RigSplit.gltf"}) {
        std::string error;
        const bv::ModelAsset* other = bv::ModelLibrary::Load(file, error);
        ASSERT_TRUE(other) << error;
        ASSERT_EQ(other->meshes.size(), 1u) << file;
        EXPECT_EQ(other->meshes[0]->vertices.size(), 12u) << file;
        EXPECT_EQ(other->meshes[0]->indices, mesh.indices) << file;
        EXPECT_EQ(other->meshes[0]->image->rgba, mesh.image->rgba) << file;
        EXPECT_EQ(other->PathOf(2), "Armature/Hips/Arm") << file;
        EXPECT_TRUE(other->Clip("Swing") && other->Clip("Pulse")) << file;
    }
}

TEST_F(ModelTest, AFileNamedInASceneBuildsBeforeItsAnimatorBindsWhicheverComesFirst) {
    std::string error;
    ASSERT_TRUE(bv::AnimationLibrary::AddController(
        "T/RigSwing", R"({"controller": {"states": [{"name": "Swing", "clip": "models/Rig.glb#Swing"}]}})",
        error))
        << error;
    const bv::Json scene = bv::Json::parse(R"([{"name": "Unit", "components": [
        {"type": "Animator", "controller": "T/RigSwing"}, {"type": "Model", "model": "models/Rig.glb"}]}])");
    ASSERT_TRUE(bv::SceneLoader::LoadObjects(scene, engine->activeScene(), "Arena.json", error)) << error;
    bv::SceneObject* unit = bv::SceneObject::Find("Unit");
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->transform()->childCount(), 2);
    bv::Transform* hips = unit->transform()->Find("Armature/Hips");
    ASSERT_TRUE(hips);
    Frames(15);  // a quarter of a second
    EXPECT_NEAR(hips->localPosition().z, -0.5f, 0.02f);
}

TEST_F(ModelTest, ClipsPlayThroughTheAnimatorWithTheirEventsAndTheSkinFollows) {
    bv::SceneObject* o = Build(R"({"controller": {
        "parameters": [{"name": "Pulse", "type": "trigger"}],
        "states": [{"name": "Swing", "clip": "models/Rig.gltf#Swing"},
                   {"name": "Pulse", "clip": "models/Rig.gltf#Pulse"}],
        "anyStateTransitions": [{"to": "Pulse", "conditions": ["Pulse"]}]}})");
    auto* animator = o->GetComponent<bv::Animator>();
    bv::Transform* hips = o->transform()->Find("Armature/Hips");
    bv::Transform* arm = o->transform()->Find("Armature/Hips/Arm");
    ASSERT_TRUE(animator && hips && arm);
    const bv::AnimationClip* swing = bv::AnimationLibrary::LoadClip("models/Rig.gltf#Swing");
    ASSERT_TRUE(swing);
    EXPECT_FLOAT_EQ(swing->length, 0.5f);
    EXPECT_FALSE(swing->loop);

    animator->Advance(0.25f);
    // Halfway: the arm has turned 45 degrees the mirrored way (about -X), the hips moved toward -Z.
    EXPECT_LT(Quaternion::Angle(arm->localRotation(), Quaternion::Euler(-45, 0, 0)), 0.01f);
    ExpectNear(hips->localPosition(), {0, 0, -0.5f}, "hips halfway");
    animator->Advance(0.25f);
    EXPECT_LT(Quaternion::Angle(arm->localRotation(), Quaternion::Euler(-90, 0, 0)), 0.01f);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Check4Hit", "PlaySFX:Whoosh"}));

    // The skinned mesh's tip follows the bone: Arm's palette entry moves what hangs on it.
    auto* r = o->transform()->Find("Body")->gameObject()->GetComponent<bv::ModelRenderer>();
    std::vector<bv::Vector4> rows;
    ASSERT_TRUE(r->JointRows(rows));
    const bv::Vector4 tip{0.1f, 1.0f, 0.1f, 1.0f};  // a top-ring corner, moved by Arm alone
    auto row = [&](int i) {
        return rows[3 + i].x * tip.x + rows[3 + i].y * tip.y + rows[3 + i].z * tip.z + rows[3 + i].w;
    };
    const Vector3 expected = arm->TransformPoint({0.1f, 0.5f, 0.1f});
    ExpectNear({row(0), row(1), row(2)}, expected, "skinned tip");

    // Stepped scale keys hold until the next key.
    animator->SetTrigger("Pulse");
    animator->Advance(0.0f);
    animator->Advance(0.3f);
    ExpectNear(hips->localScale(), {2, 2, 2}, "held second key");
}

/// Writes a mutated copy of the rig (and, when given, its Swing events) under a fresh asset folder.
class BrokenModelTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = std::filesystem::path(::testing::TempDir()) /
               ("models-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "models");
        bv::Resources::SetAssetRoot(root.string());
        std::ifstream in(BV_FIXTURE_DIR "/../engine/model/assets/models/Rig.gltf");
        rig = bv::Json::parse(in);
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        EngineTest::TearDown();
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "models" / name) << text;
        return "models/" + name;
    }

    std::filesystem::path root;
    bv::Json rig;
};

TEST_F(BrokenModelTest, EveryFaultNamesTheFileAndWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(bv::Json&)> mutate;
        const char* fragment;
    };
    const std::vector<Case> cases = {
        {"a buffer outside the asset folder",
         [](bv::Json& j) { j["buffers"][0]["uri"] = "../../secret.bin"; }, "outside the asset folder"},
        {"a missing buffer file", [](bv::Json& j) { j["buffers"][0]["uri"] = "gone.bin"; }, "gone.bin"},
        {"a vertex naming a joint the skin lacks", [](bv::Json& j) { j["skins"][0]["joints"] = {1}; },
         "names joint 1 of a skin of 1"},
        {"more joints than the shaders hold",
         [](bv::Json& j) { j["skins"][0]["joints"] = std::vector<int>(65, 1); }, "more than the 64"},
        {"an accessor longer than its buffer", [](bv::Json& j) { j["accessors"][0]["count"] = 100000; },
         "reaches past the end of its buffer"},
        {"a count whose size wraps round",
         [](bv::Json& j) { j["accessors"][0]["count"] = std::uint64_t{1} << 62; }, "past the end"},
        {"an unnamed animation", [](bv::Json& j) { j["animations"][0]["name"] = ""; }, "needs a name"},
        {"a sampler with more keys than values",
         [](bv::Json& j) { j["animations"][0]["samplers"][0]["input"] = 11; },  // Pulse's three keys
         "values for 3 keys"},
        {"a node that is its own child", [](bv::Json& j) { j["nodes"][2]["children"] = {1}; },
         "more than one parent"},
        {"lines instead of triangles", [](bv::Json& j) { j["meshes"][0]["primitives"][0]["mode"] = 1; },
         "only triangle lists"},
    };
    int i = 0;
    for (const Case& c : cases) {
        bv::Json j = rig;
        c.mutate(j);
        const std::string file = Write("Case" + std::to_string(i++) + ".gltf", j.dump());
        std::string error;
        EXPECT_FALSE(bv::ModelLibrary::Load(file, error)) << c.what;
        EXPECT_NE(error.find(file), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
    }

    std::string error;
    EXPECT_FALSE(bv::ModelLibrary::Load(Write("Text.gltf", "{not json"), error));
    EXPECT_NE(error.find("Text.gltf"), std::string::npos) << error;
    EXPECT_FALSE(bv::ModelLibrary::Load(Write("Short.glb", "glTF\x02"), error));
    EXPECT_NE(error.find("Short.glb"), std::string::npos) << error;
    EXPECT_FALSE(bv::ModelLibrary::Load("../models/Rig.gltf", error));
    EXPECT_NE(error.find("not a model file name"), std::string::npos) << error;

    // The rig itself loads; an animation it lacks and an event outside its clip are named.
    const std::string good = Write("Good.gltf", rig.dump());
    EXPECT_TRUE(bv::ModelLibrary::Load(good, error)) << error;
    EXPECT_FALSE(bv::AnimationLibrary::LoadClip(good + "#Nope", error));
    EXPECT_NE(error.find("no animation \"Nope\" (it has: Swing, Pulse)"), std::string::npos) << error;
    const std::string late = Write("Late.gltf", rig.dump());
    Write("Late.Swing.events.json", R"({"events": [{"time": 3, "function": "Check4Hit"}]})");
    EXPECT_FALSE(bv::AnimationLibrary::LoadClip(late + "#Swing", error));
    EXPECT_NE(error.find("Late.Swing.events.json, field \"events[0].time\""), std::string::npos) << error;

    // A scene naming a broken model loads nothing and says where.
    const bv::Json scene = bv::Json::parse(R"([{"name": "Unit", "components": [
        {"type": "Model", "model": "models/Case0.gltf"}]}])");
    error.clear();
    EXPECT_FALSE(bv::SceneLoader::LoadObjects(scene, engine->activeScene(), "Arena.json", error));
    EXPECT_NE(error.find("Arena.json"), std::string::npos) << error;
    EXPECT_NE(error.find("outside the asset folder"), std::string::npos) << error;
    EXPECT_FALSE(bv::SceneObject::Find("Unit"));
}

}  // namespace
