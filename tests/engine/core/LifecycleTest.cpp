// Frame order, Start timing, activation, destruction and handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

// Runs the engine frame by frame and compares the exact order in which lifecycle hooks fire, along
// with destruction timing, clocks, fixed steps and object lookup. Recorder appends one string per
// hook to the shared list g_calls, and tests clear that list before the stretch they want to
// judge, so a comparison covers only what happened since. A frame lasts 1/60 s, and the expected
// step counts and delays rest on that. Where a test has to look inside a frame, it runs the stages
// one at a time instead.
std::vector<std::string> g_calls;

struct Recorder : bv::Behaviour {
    // Read at the moment a hook fires. A tag assigned after AddComponent therefore shows up only
    // in later hooks; Awake and OnEnable of an active object have already been recorded as "r".
    std::string tag = "r";
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

/// Spawns a Recorder from its first Update.
struct Spawner : bv::Behaviour {
    // Limits the spawner to one child; without it every further frame would add another Recorder
    // and its calls.
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        // Adding the component to an active object runs Awake and OnEnable before this returns, so
        // both land in the spawning frame while Start has to wait.
        auto* r = bv::SceneObject::Create("child")->AddComponent<Recorder>();
        (void)r;
    }
};

class Lifecycle : public bvtest::EngineTest {
protected:
    void SetUp() override {
        bvtest::EngineTest::SetUp();
        // The list is global and outlives a test, so leftovers of the previous one would break the
        // first comparison.
        g_calls.clear();
    }
};

TEST_F(Lifecycle, HooksRunInFrameOrder) {
    auto* obj = bv::SceneObject::Create("a");
    obj->AddComponent<Recorder>();
    // No frame has run yet: these two hooks come from AddComponent itself.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    Frames(1);
    // One 1/60 s frame holds no whole 0.02 s physics step; the second frame holds one.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    g_calls.clear();
    // Two frames make 2/60 = 0.0333 s, enough for one 0.02 s step with 0.0133 s carried over. The
    // step runs before Update, and Start does not repeat.
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    bv::SceneObject::Create("s")->AddComponent<Spawner>();
    Frames(1);  // Spawner starts and spawns in Update
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    Frames(1);
    ASSERT_FALSE(g_calls.empty());
    // This second frame also holds a physics step, so being first means Start precedes even
    // FixedUpdate.
    EXPECT_EQ(g_calls.front(), "r.Start");
}

TEST_F(Lifecycle, InactiveObjectWakesWhenActivated) {
    auto* obj = bv::SceneObject::Create("a");
    // Deactivated before the component is added, so that AddComponent has to hold back Awake as
    // well as OnEnable.
    obj->SetActive(false);
    auto* r = obj->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(g_calls.empty());
    obj->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    obj->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
    g_calls.clear();
    // The object is already inactive and OnDisable has been delivered, so disabling the behaviour
    // now must add no second one. The empty list below covers this call as well as the activation.
    r->SetEnabled(false);
    obj->SetActive(true);
    EXPECT_TRUE(g_calls.empty()) << "a disabled behaviour gets no OnEnable";
}

TEST_F(Lifecycle, ParentDeactivationReachesChildren) {
    auto* parent = bv::SceneObject::Create("p");
    auto* child = bv::SceneObject::Create("c");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>()->tag = "c";
    g_calls.clear();
    parent->SetActive(false);
    // activeInHierarchy takes the ancestors into account, while activeSelf is the child's own
    // flag, which the parent's change leaves alone.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrame) {
    auto* obj = bv::SceneObject::Create("a");
    auto* rec = obj->AddComponent<Recorder>();
    // The references turn false once their target is gone, which the raw pointers cannot show.
    bv::Ref<bv::SceneObject> ref(obj);
    bv::Ref<Recorder> cref(rec);
    // Gets Start out of the way, so it cannot appear in the list checked at the end.
    Frames(1);
    g_calls.clear();
    bv::Destroy(obj);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    // Stages are run singly to look between Update and Cleanup. The doomed object still gets its
    // Update; OnDisable and OnDestroy follow only in Cleanup.
    engine->RunStage(bv::FrameStage::Input);
    engine->RunStage(bv::FrameStage::Update);
    EXPECT_TRUE(ref);
    engine->RunStage(bv::FrameStage::Cleanup);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Update", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(bv::SceneObject::Find("a"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyAndChildren) {
    auto* parent = bv::SceneObject::Create("p");
    auto* child = bv::SceneObject::Create("c");
    child->transform()->SetParent(parent->transform());
    bv::Ref<bv::SceneObject> childRef(child);
    bv::Destroy(parent, 0.5f);
    Frames(29);  // 29/60 s < 0.5 s
    EXPECT_TRUE(childRef);
    // Brings the total to 31/60 = 0.517 s, one frame beyond the nominal 30, so rounding in the
    // summed time cannot decide the result.
    Frames(2);
    EXPECT_FALSE(childRef) << "children go with their parent";
}

TEST_F(Lifecycle, DestroyComponentOnly) {
    auto* obj = bv::SceneObject::Create("a");
    auto* rec = obj->AddComponent<Recorder>();
    bv::Destroy(rec);
    // Destroying a component is deferred like destroying an object, so a frame must pass before
    // the lookup comes back empty.
    Frames(1);
    EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(bv::SceneObject::Find("a"), nullptr);
}

TEST_F(Lifecycle, TimeAdvancesAndScales) {
    Frames(60);
    EXPECT_NEAR(bv::Time::time, 1.0f, 1e-4f);
    EXPECT_EQ(bv::Time::frameCount, 60);
    bv::Time::timeScale = 0.5f;
    // One more real second at half speed adds 0.5 s to time but a full second to the unscaled
    // clocks: 1.5 against 2.0.
    Frames(60);
    EXPECT_NEAR(bv::Time::time, 1.5f, 1e-4f);
    EXPECT_NEAR(bv::Time::unscaledTime, 2.0f, 1e-4f);
    EXPECT_NEAR(bv::Time::realtimeSinceStartup, 2.0f, 1e-4f);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    auto* obj = bv::SceneObject::Create("a");
    obj->AddComponent<Recorder>();
    // Leaves 1/60 s unspent. After sixty more frames the total is 61/60 = 1.017 s, which lies
    // between 50 steps (1.00 s) and 51 (1.02 s).
    Frames(1);
    g_calls.clear();
    Frames(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.FixedUpdate"), 50);
    g_calls.clear();
    bv::Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.FixedUpdate"), 0);
}

// A time scale or a step no frame can keep up with must not hang the frame: each frame runs at most the
// cap and the rest is dropped, so the frames still finish.
TEST_F(Lifecycle, FixedStepsPerFrameAreCapped) {
    struct Case {
        float timeScale;
        float fixedDeltaTime;
    };
    bv::LogCapture log;
    // Per 1/60 s frame the first case asks for about 8.3e8 steps and the second for about 167,000;
    // with a zero step length, no number of steps would ever use up the time.
    for (const Case c : {Case{1e9f, 0.02f}, Case{1.0f, 1e-7f}, Case{1.0f, 0.0f}}) {
        bv::Time::timeScale = c.timeScale;
        bv::Time::fixedDeltaTime = c.fixedDeltaTime;
        const unsigned long before = engine->fixedStepCount();
        Frames(30);
        EXPECT_EQ(engine->fixedStepCount() - before, 30u * bv::kMaxFixedStepsPerFrame)
            << c.timeScale << " " << c.fixedDeltaTime;
    }
    // All ninety frames hit the cap, yet the warning is logged once, not per frame or per case.
    EXPECT_EQ(log.Count("fixed steps due in one frame", bv::LogLevel::Warning), 1);
    // Back to normal, steps follow time again with nothing owed from the dropped frames.
    bv::Time::timeScale = 1.0f;
    bv::Time::fixedDeltaTime = 0.02f;
    const unsigned long before = engine->fixedStepCount();
    Frames(60);
    // A backlog kept from the capped frames would push this above the 50 steps that one second
    // holds.
    EXPECT_EQ(engine->fixedStepCount() - before, 50u);
}

TEST_F(Lifecycle, FindByNamePathAndTag) {
    auto* root = bv::SceneObject::Create("Root");
    auto* mid = bv::SceneObject::Create("Mid");
    auto* leaf = bv::SceneObject::Create("Leaf");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    leaf->SetTag("Player");
    // A bare name matches at any depth, a path with slashes starts at a root object, and
    // Transform::Find takes a path relative to its own children.
    EXPECT_EQ(bv::SceneObject::Find("Leaf"), leaf);
    EXPECT_EQ(bv::SceneObject::Find("Root/Mid/Leaf"), leaf);
    EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform());
    EXPECT_EQ(bv::SceneObject::FindWithTag("Player"), leaf);
    // Only the middle object is switched off; the leaf disappears from the search because an
    // ancestor is inactive.
    mid->SetActive(false);
    EXPECT_EQ(bv::SceneObject::Find("Leaf"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
}

}  // namespace
