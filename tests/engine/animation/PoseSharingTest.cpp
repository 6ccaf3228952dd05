// How poses are made cheaply: a clip file's Euler curves play as quaternion keys that stay within a
// hundredth of a degree of the curves; rigs of one layout share sampled poses without ever handing
// one rig another's time or rest pose; an animator out of the camera's view keeps its clock and
// events but poses nothing until it is back in view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace {

using bv::Quaternion;
using bv::Vector3;

struct HitCounter : bv::Behaviour {
    int hits = 0;
    static void Messages(bv::MessageTable<HitCounter>& m) { m.on("Hit", &HitCounter::Hit); }
    void Hit() { ++hits; }
};

// Arm bends on X and turns on Y over half a second, with smooth keys; Z is left to the rest pose.
const char* kBend = R"({"clip": {"length": 0.5, "loop": true, "curves": [
    {"path": "Arm", "rotation": {"x": [[0, 0], [0.3, -85], [0.5, 10]], "y": [[0, 12, 0, 0], [0.5, -12, -90, 40]]}}],
    "events": [{"time": 0.1, "function": "Hit"}]}})";
const char* kMachine = R"({"controller": {"states": [{"name": "Bend", "clip": "T/Bend"}]}})";

class PoseSharingTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        clip = bv::AnimationLibrary::AddClip("T/Bend", kBend, error);
        ASSERT_TRUE(clip) << error;
        controller = bv::AnimationLibrary::AddController("T/BendMachine", kMachine, error);
        ASSERT_TRUE(controller) << error;
    }

    /// A model whose arm rests turned restZ degrees about Z, with a drawn part when asked.
    bv::Animator* Model(float restZ, bool drawn = false) {
        bv::SceneObject* model = bv::SceneObject::Create("Model");
        bv::SceneObject* arm = bv::SceneObject::Create("Arm");
        arm->transform()->SetParent(model->transform(), false);
        arm->transform()->SetLocalRotation(Quaternion::Euler(0, 0, restZ));
        if (drawn) arm->AddComponent<bv::MeshRenderer>();
        model->AddComponent<HitCounter>();
        auto* a = model->AddComponent<bv::Animator>();
        a->SetController(controller);
        return a;
    }
    static bv::Transform* ArmOf(bv::Animator* a) { return a->transform()->Find("Arm"); }
    /// The rotation the curves themselves give at clip time t over a rest of restZ.
    Quaternion Expected(float t, float restZ) const {
        const auto& c = clip->curves[0].rotation;
        return Quaternion::Euler(c.x.Evaluate(t), c.y.Evaluate(t), restZ);
    }

    const bv::AnimationClip* clip = nullptr;
    const bv::AnimatorController* controller = nullptr;
};

TEST_F(PoseSharingTest, EulerCurvesPlayAsQuaternionKeysWithinAHundredthOfADegree) {
    bv::Animator* a = Model(30.0f);
    float t = 0.0f;
    for (const float step : {0.0f, 0.013f, 0.05f, 0.0371f, 0.1f, 0.099f, 0.0101f, 0.1907f}) {
        a->Advance(step);
        t += step;
        EXPECT_LT(Quaternion::Angle(ArmOf(a)->localRotation(), Expected(t, 30.0f)), 0.01f) << "at " << t;
    }
}

TEST_F(PoseSharingTest, RigsOfOneLayoutShareButNeverMixPoses) {
    bv::Animator* a = Model(30.0f);
    bv::Animator* b = Model(30.0f);
    bv::Animator* late = Model(30.0f);
    bv::Animator* otherRest = Model(-45.0f);
    late->Advance(0.17f);
    for (int frame = 0; frame < 20; ++frame) {
        for (bv::Animator* x : {a, b, late, otherRest}) x->Advance(1.0f / 60.0f);
        const Quaternion qa = ArmOf(a)->localRotation();
        const Quaternion qb = ArmOf(b)->localRotation();
        EXPECT_TRUE(qa.x == qb.x && qa.y == qb.y && qa.z == qb.z && qa.w == qb.w) << "frame " << frame;
        const float t = static_cast<float>(frame + 1) / 60.0f;
        EXPECT_LT(Quaternion::Angle(qa, Expected(t, 30.0f)), 0.01f) << "frame " << frame;
        EXPECT_LT(Quaternion::Angle(ArmOf(late)->localRotation(),
                                    Expected(std::fmod(t + 0.17f, clip->length), 30.0f)),
                  0.01f)
            << "frame " << frame;
        EXPECT_LT(Quaternion::Angle(ArmOf(otherRest)->localRotation(), Expected(t, -45.0f)), 0.01f)
            << "frame " << frame;
    }
}

TEST_F(PoseSharingTest, OffScreenKeepsClockAndEventsButPosesNothing) {
    bv::SceneObject* eye = bv::SceneObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<bv::Camera>();  // at the origin, looking along +Z
    bv::Animator* a = Model(0.0f, true);
    bv::Animator* always = Model(0.0f, true);
    always->cullingMode = bv::AnimatorCullingMode::AlwaysAnimate;
    a->transform()->SetPosition({0, 0, 5});
    always->transform()->SetPosition({500, 0, 5});
    Frames(3);
    EXPECT_FALSE(a->culled());
    const Quaternion seen = ArmOf(a)->localRotation();

    a->transform()->SetPosition({500, 0, 5});
    const float before = a->GetCurrentAnimatorStateInfo().normalizedTime;
    Frames(30);  // half a second: one pass of the clip, one Hit
    EXPECT_TRUE(a->culled());
    EXPECT_EQ(ArmOf(a)->localRotation(), seen) << "posed while out of view";
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime - before, 1.0f, 1e-3f);
    EXPECT_EQ(a->GetComponent<HitCounter>()->hits, 1);
    // Opted out: posed wherever it stands.
    EXPECT_FALSE(always->culled());
    const float t = always->GetCurrentAnimatorStateInfo().normalizedTime * clip->length;
    EXPECT_LT(Quaternion::Angle(ArmOf(always)->localRotation(), Expected(std::fmod(t, clip->length), 0.0f)),
              0.01f);

    a->transform()->SetPosition({0, 0, 5});
    Frames(1);
    const float now = a->GetCurrentAnimatorStateInfo().normalizedTime * clip->length;
    EXPECT_LT(Quaternion::Angle(ArmOf(a)->localRotation(), Expected(std::fmod(now, clip->length), 0.0f)),
              0.01f)
        << "back in view, posed at its own time";
}

}  // namespace
