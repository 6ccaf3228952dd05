// The animator's state machine: conditions of every kind, exit times, any-state transitions, crossfades,
// events once per pass, state hooks, root motion, and files that do not load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneLoader.h"

namespace {

using bv::Vector3;

/// Answers the methods the test clips call.
struct EventLog : bv::Behaviour {
    std::vector<std::string> calls;
    // Clips name their methods as text, and this table is where the names are found. The three
    // shapes matter: Hit and Ready take nothing, Say takes the event's string and Shake its float.
    static void Messages(bv::MessageTable<EventLog>& m) {
        m.on("Hit", &EventLog::Hit).on("Say", &EventLog::Say).on("Shake", &EventLog::Shake);
        m.on("Ready", &EventLog::Ready);
    }
    void Hit() { calls.push_back("Hit"); }
    void Say(const std::string& s) { calls.push_back("Say:" + s); }
    // The float is logged as whole tenths, so 0.3 becomes "Shake:3" and the lists can be compared
    // as exact text.
    void Shake(float f) { calls.push_back("Shake:" + std::to_string(static_cast<int>(f * 10))); }
    void Ready() { calls.push_back("Ready"); }
    int Count(const std::string& c) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), c));
    }
};

/// Takes the root motion instead of the animator.
struct MotionTaker : bv::Behaviour {
    Vector3 total;
    static void Messages(bv::MessageTable<MotionTaker>& m) {
        m.on("OnAnimatorMove", &MotionTaker::OnAnimatorMove);
    }
    // Having this method on the model is enough to take the motion over: the animator then leaves
    // the transform alone, and the handler reads the step it would have applied.
    void OnAnimatorMove() { total += GetComponent<bv::Animator>()->deltaPosition(); }
};

/// Counts a state's enter and exit calls.
std::vector<std::string> g_hooks;
// The instances are made from the controller's JSON and are out of the test's reach, so they
// report into a global list. The label, filled in through Fields, tells the states apart.
struct HookProbe : bv::StateMachineBehaviour {
    std::string label;
    void OnStateEnter(bv::SceneObject*) override { g_hooks.push_back("enter " + label); }
    void OnStateExit(bv::SceneObject*) override { g_hooks.push_back("exit " + label); }
    void Fields(bv::FieldVisitor& f) override { f("label", label); }
};
// Makes the name usable as a behaviour "type" in a controller; an unregistered name makes the
// whole controller fail to load.
BV_REGISTER_STATE_BEHAVIOUR(HookProbe);

// Arm swings from 0 to 90 degrees about X over one second.
const char* kSwing = R"({"clip": {"length": 1, "curves": [
    {"path": "Arm", "rotation": {"x": [[0, 0, 90, 90], [1, 90, 90, 90]]}}]}})";
// Arm raised to 90 on Y, held.
const char* kRaise = R"({"clip": {"length": 1, "loop": true, "curves": [
    {"path": "Arm", "position": {"y": [[0, 2], [1, 2]]}}]}})";
// Three events per pass of a looping one-second clip.
const char* kLoopEvents = R"({"clip": {"length": 1, "loop": true, "events": [
    {"time": 0.1, "function": "Hit"}, {"time": 0.5, "function": "Say", "string": "mid"},
    {"time": 0.9, "function": "Shake", "float": 0.3}]}})";
// The events sit on the borders on purpose: one at time 0, one in the middle and one exactly at
// the clip's end.
const char* kOnceEvents = R"({"clip": {"length": 0.5, "events": [
    {"time": 0.0, "function": "Hit"}, {"time": 0.25, "function": "Hit"}, {"time": 0.5, "function": "Ready"}]}})";
// The z curve climbs from 0 to 2 with a slope of 2 at both keys, a straight line, so the model
// moves 2 units in every second of the clip.
const char* kWalkForward =
    R"({"clip": {"length": 1, "loop": true, "rootMotion": {"z": [[0, 0, 2, 2], [1, 2, 2, 2]]}}})";

class AnimatorTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_hooks.clear();
        // The clips have to be in the library before a controller is added, since a state naming a
        // missing clip is an error. The hook list is global and outlives a test, hence the clear
        // above.
        for (auto [name, text] : {std::pair{"T/Swing", kSwing},
                                  {"T/Raise", kRaise},
                                  {"T/LoopEvents", kLoopEvents},
                                  {"T/OnceEvents", kOnceEvents},
                                  {"T/Walk", kWalkForward}}) {
            std::string error;
            ASSERT_TRUE(bv::AnimationLibrary::AddClip(name, text, error)) << error;
        }
    }

    const bv::AnimatorController* Controller(const std::string& json) {
        std::string error;
        const bv::AnimatorController* c = bv::AnimationLibrary::AddController("T/Machine", json, error);
        // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function
        // that returns void.
        EXPECT_TRUE(c) << error;
        return c;
    }

    /// A model with one arm, an event log and an animator running the controller.
    bv::Animator* Model(const std::string& controllerJson, bool withLog = true) {
        model = bv::SceneObject::Create("Model");
        arm = bv::SceneObject::Create("Arm");
        // Curve paths are relative to the animator's object, so the part has to be a child called
        // "Arm" for the test clips to move it.
        arm->transform()->SetParent(model->transform(), false);
        log = withLog ? model->AddComponent<EventLog>() : nullptr;
        auto* a = model->AddComponent<bv::Animator>();
        // Setting the controller enters the first listed state at once, hooks and pose included.
        // Tests can therefore check the starting state before any Advance.
        a->SetController(Controller(controllerJson));
        return a;
    }
    std::string State(bv::Animator* a) { return std::string(a->GetCurrentAnimatorStateInfo().name); }

    bv::SceneObject* model = nullptr;
    bv::SceneObject* arm = nullptr;
    EventLog* log = nullptr;
};

// Every state goes back to Idle once its own condition is undone, so a single machine serves all
// rows and each row starts from the same place.
TEST_F(AnimatorTest, ConditionsOfEveryKindPickTheirState) {
    auto* a = Model(R"({"controller": {
        "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Guard", "type": "bool"},
                       {"name": "Speed", "type": "float"}, {"name": "Step", "type": "int", "default": 1}],
        "states": [
          {"name": "Idle", "transitions": [
             {"to": "Attack", "conditions": ["Go"]},
             {"to": "Guard", "conditions": ["Guard"]},
             {"to": "Run", "conditions": ["Speed > 0.5"]},
             {"to": "Two", "conditions": ["Step == 2"]},
             {"to": "Many", "conditions": ["Step > 2", "Speed < -1"]}]},
          {"name": "Attack", "transitions": [{"to": "Idle", "conditions": ["!Guard"]}]},
          {"name": "Guard", "transitions": [{"to": "Idle", "conditions": ["!Guard"]}]},
          {"name": "Run", "transitions": [{"to": "Idle", "conditions": ["Speed < 0.5"]}]},
          {"name": "Two", "transitions": [{"to": "Idle", "conditions": ["Step != 2"]}]},
          {"name": "Many", "transitions": [{"to": "Idle", "conditions": ["Step < 3"]}]}]}})");
    EXPECT_EQ(State(a), "Idle");
    EXPECT_EQ(a->GetInteger("Step"), 1) << "the controller's default";

    struct Case {
        const char* what;
        std::function<void()> set, reset;
        const char* state;
    };
    const std::vector<Case> cases = {
        {"trigger", [&] { a->SetTrigger("Go"); }, [] {}, "Attack"},
        {"bool true", [&] { a->SetBool("Guard", true); }, [&] { a->SetBool("Guard", false); }, "Guard"},
        {"float greater", [&] { a->SetFloat("Speed", 0.6f); }, [&] { a->SetFloat("Speed", 0.0f); }, "Run"},
        {"int equals", [&] { a->SetInteger("Step", 2); }, [&] { a->SetInteger("Step", 1); }, "Two"},
        {"int greater and float less",
         [&] {
             a->SetInteger("Step", 3);
             a->SetFloat("Speed", -2.0f);
         },
         [&] {
             a->SetInteger("Step", 1);
             a->SetFloat("Speed", 0.0f);
         },
         "Many"},
    };
    for (const Case& c : cases) {
        c.set();
        a->Advance(0.01f);
        EXPECT_EQ(State(a), c.state) << c.what;
        c.reset();
        a->Advance(0.01f);
        EXPECT_EQ(State(a), "Idle") << c.what << " undone";
    }
    EXPECT_FALSE(a->GetTrigger("Go")) << "a transition consumes the trigger it tests";

    // Half a condition is not enough.
    a->SetInteger("Step", 3);
    // Step is 3 but Speed is back at 0, so only the first of the two conditions for Many holds.
    // All conditions of a transition must hold together.
    a->Advance(0.01f);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipAndTriggersWaitForAUse) {
    auto* a = Model(R"({"controller": {
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [
          {"name": "Idle", "clip": "T/Raise", "transitions": [{"to": "Swing", "conditions": ["Go"]}]},
          {"name": "Swing", "clip": "T/Swing", "speed": 2,
           "transitions": [{"to": "Idle", "exitTime": 1.0}]}]}})");
    a->SetTrigger("Go");
    // A step of zero still tests the transitions, so the state changes here without any clip time
    // passing. The times below then count from the start of Swing.
    a->Advance(0.0f);
    ASSERT_EQ(State(a), "Swing");
    a->Advance(0.2f);  // speed 2: 0.4 s of a 1 s clip
    EXPECT_EQ(State(a), "Swing");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-4f);
    // The swing is linear from 0 to 90 degrees, and 0.4 of 90 is 36.
    EXPECT_NEAR(arm->transform()->localEulerAngles().x, 36.0f, 0.1f);
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 0.0f) << "parts a clip leaves alone go back to rest";
    // 0.2 + 0.29 is 0.49 s, at speed 2 a normalized time of 0.98, just short of the exit time. The
    // 0.02 s that follow bring it to 1.02.
    a->Advance(0.29f);
    EXPECT_EQ(State(a), "Swing");
    a->Advance(0.02f);
    EXPECT_EQ(State(a), "Idle");
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 2.0f);

    // A trigger set while no transition wants it stays set until one does.
    auto* b = a;
    b->SetTrigger("Go");
    // Play jumps to the state directly, without a transition, so the trigger is neither tested nor
    // used up. Swing's only way out is its exit time, which does not look at Go either.
    b->Play("Swing");
    b->Advance(0.1f);
    EXPECT_TRUE(b->GetTrigger("Go"));
    // 0.1 + 0.5 s at speed 2 is 1.2 passes, beyond the exit time. This step ends in Idle, and the
    // next one finds the waiting trigger.
    b->Advance(0.5f);  // back in Idle, which takes it at once
    b->Advance(0.01f);
    EXPECT_EQ(State(b), "Swing");
    EXPECT_FALSE(b->GetTrigger("Go"));
}

TEST_F(AnimatorTest, AnyStateTransitionsAndRestartingTheirOwnState) {
    auto* a = Model(R"({"controller": {
        "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Dead", "type": "bool"},
                       {"name": "Go", "type": "trigger"}],
        "states": [
          {"name": "Idle", "transitions": [{"to": "Walk", "conditions": ["Go"]}]},
          {"name": "Walk", "clip": "T/Raise"},
          {"name": "Hurt", "clip": "T/Swing"},
          {"name": "Dead"}],
        "anyStateTransitions": [
          {"to": "Dead", "conditions": ["Dead"]},
          {"to": "Hurt", "conditions": ["Hit"], "canTransitionToSelf": true}]}})");
    a->SetTrigger("Go");
    a->Advance(0.01f);
    ASSERT_EQ(State(a), "Walk");
    a->SetTrigger("Hit");
    a->Advance(0.3f);
    EXPECT_EQ(State(a), "Hurt");
    a->Advance(0.3f);
    // The full 0.3 of this step and nothing of the step before: a state entered during an Advance
    // starts at time 0, and the time of that step is not carried into it.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.3f, 1e-4f);
    a->SetTrigger("Hit");
    a->Advance(0.1f);
    EXPECT_EQ(State(a), "Hurt");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f, 1e-4f) << "restarted";

    // Earlier any-state transitions win; one that leads to the current state is skipped without the flag.
    a->SetBool("Dead", true);
    a->SetTrigger("Hit");
    // Both transitions could fire and Dead is listed first. Its bool stays true, but on the next
    // step Dead is the current state and is skipped, which lets the unused Hit through. In Hurt
    // the bool wins again, so the state alternates until the trigger is spent.
    a->Advance(0.1f);
    EXPECT_EQ(State(a), "Dead");
    a->Advance(0.1f);
    EXPECT_EQ(State(a), "Hurt") << "the trigger is still set and Hurt comes after Dead";
    a->Advance(0.1f);
    EXPECT_EQ(State(a), "Dead");
    // Dead has no clip, yet its time keeps running, so a restart would show as a time that did not
    // grow.
    const float t = a->GetCurrentAnimatorStateInfo().normalizedTime;
    a->Advance(0.1f);
    EXPECT_EQ(State(a), "Dead");
    EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, t) << "a bool does not restart its own state";
}

TEST_F(AnimatorTest, CrossfadeBlendsForItsDurationThenTheSourceExits) {
    auto* a = Model(R"({"controller": {
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [
          {"name": "Low", "clip": "T/Raise", "behaviours": [{"type": "HookProbe", "label": "Low"}],
           "transitions": [{"to": "High", "conditions": ["Go"], "duration": 0.2}]},
          {"name": "High", "behaviours": [{"type": "HookProbe", "label": "High"}]}]}})");
    // The hook list shows how the two states overlap: the new one enters when the fade starts, the
    // old one exits when the fade is over. In between both are alive.
    EXPECT_EQ(g_hooks, std::vector<std::string>{"enter Low"});
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 2.0f);
    a->SetTrigger("Go");
    // Starts the fade at 0 s, so the steps below can be read directly as parts of its 0.2 s.
    a->Advance(0.0f);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(State(a), "Low") << "the source stays current during the fade";
    EXPECT_TRUE(a->GetNextAnimatorStateInfo().IsName("High"));
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"enter Low", "enter High"}));
    // 0.05 of 0.2 s is a weight of 0.25. High has no clip and stands for the rest height 0, so the
    // arm is at 0.75 * 2 = 1.5. After 0.15 s the weight is 0.75 and the arm is at 0.5.
    a->Advance(0.05f);
    EXPECT_NEAR(arm->transform()->localPosition().y, 1.5f, 1e-4f) << "a quarter of the way to High's rest";
    a->Advance(0.1f);
    EXPECT_NEAR(arm->transform()->localPosition().y, 0.5f, 1e-4f);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(g_hooks.size(), 2u) << "Low has not exited yet";
    // The total of 0.21 s passes the end of the fade, and only now does High become the current
    // state.
    a->Advance(0.06f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(State(a), "High");
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 0.0f);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"enter Low", "enter High", "exit Low"}));
}

TEST_F(AnimatorTest, EventsFireOncePerPassEvenAcrossLongFramesAndLoops) {
    auto* a = Model(R"({"controller": {"states": [{"name": "Loop", "clip": "T/LoopEvents"}]}})");
    // One step longer than two whole passes: every event of passes 0 and 1 has to be fired in
    // order, not just those near the final time. Of pass 2 only the one at 0.1 lies before 0.35.
    a->Advance(2.35f);  // passes 0 and 1 whole, pass 2 up to 0.35
    EXPECT_EQ(log->calls,
              (std::vector<std::string>{"Hit", "Say:mid", "Shake:3", "Hit", "Say:mid", "Shake:3", "Hit"}));
    log->calls.clear();
    // 39 steps of 1/60 s add 0.65 s and end a hair past 3.0. That covers the events at 2.5 and
    // 2.9; the next would come at 3.1.
    for (int i = 0; i < 39; ++i) a->Advance(0.0166667f);  // up to about 3.0
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Say:mid", "Shake:3"}));

    // A clip that does not loop: each event once, the last one on its final frame, then never again.
    auto* b = Model(R"({"controller": {"states": [{"name": "Once", "clip": "T/OnceEvents"}]}})");
    // Model() has pointed log at the new model's component, so the list starts empty. The event at
    // time 0 belongs to the first step and must not be lost for lying exactly on the start.
    b->Advance(0.2f);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Hit"}));
    // Far beyond the end of the 0.5 s clip. The two remaining events, the one on the end included,
    // fire once each, however long the step is.
    b->Advance(5.0f);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Hit", "Hit", "Ready"}));
    b->Advance(1.0f);
    EXPECT_EQ(log->calls.size(), 3u);
}

TEST_F(AnimatorTest, FadingOutStateIsSilentAndAnUnknownMethodIsLoggedOnce) {
    auto* a = Model(R"({"controller": {
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [
          {"name": "Loop", "clip": "T/LoopEvents", "transitions": [{"to": "Quiet", "conditions": ["Go"], "duration": 1}]},
          {"name": "Quiet"}]}})");
    a->SetTrigger("Go");
    a->Advance(0.0f);
    // 0.9 s into a fade of 1 s, Loop is still the current state and its events at 0.1 and 0.5 have
    // been passed, but none may reach the model.
    a->Advance(0.9f);
    EXPECT_TRUE(log->calls.empty()) << "an interrupted state's events must not fire after the next began";

    bv::LogCapture capture;
    auto* b = Model(R"({"controller": {"states": [{"name": "Loop", "clip": "T/LoopEvents"}]}})", false);
    // Five passes with three events each, so 15 events look for a method that is not there. Three
    // warnings in all mean one per method name, not one per event.
    for (int i = 0; i < 10; ++i) b->Advance(0.5f);
    EXPECT_EQ(capture.Count("no component on Model has a method Hit"), 1);
    EXPECT_EQ(capture.Count("has a method Say"), 1);
    EXPECT_EQ(capture.Count("animation event", bv::LogLevel::Warning), 3);
}

// StateMachineFunctions sends Ready from the state's exit, so it follows the exit rule of a
// crossfade: it comes when the fade out has ended and not when the clip has. The probe on the same
// state shows that both behaviours are called.
TEST_F(AnimatorTest, StateExitHookSendsReadyWhenAskedTo) {
    auto* a = Model(R"({"controller": {
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [
          {"name": "Idle", "transitions": [{"to": "Punch", "conditions": ["Go"]}]},
          {"name": "Punch", "clip": "T/Swing",
           "behaviours": [{"type": "StateMachineFunctions", "NotifyAnimatorOnFinish": true},
                          {"type": "HookProbe", "label": "Punch"}],
           "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.1}]}]}})");
    a->SetTrigger("Go");
    a->Advance(0.01f);
    EXPECT_EQ(State(a), "Punch");
    // Reaches the exit time of 1, which only starts the fade of 0.1 s. Punch has not exited, so
    // Ready is not yet due.
    a->Advance(1.0f);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(log->Count("Ready"), 0) << "sent once the fade out is over";
    a->Advance(0.11f);
    EXPECT_EQ(log->Count("Ready"), 1);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"enter Punch", "exit Punch"}));

    // Through the frame: the engine's Animation stage advances enabled animators only.
    a->SetTrigger("Go");
    // The punch needs 1 s and its fade 0.1 s, about 66 frames at 60 a second; 70 leave a few for
    // taking the transitions.
    Frames(70);
    EXPECT_EQ(log->Count("Ready"), 2);
    a->SetEnabled(false);
    a->SetTrigger("Go");
    // The trigger is set, and an animator that was still being advanced would be in Punch by now.
    Frames(5);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOrGoesToItsHandler) {
    auto* a = Model(R"({"controller": {"states": [{"name": "Walk", "clip": "T/Walk"}]}})");
    // A quarter turn about Y points the object's forward along world +X, so motion that ignored
    // the rotation would show up in z instead of x.
    model->transform()->SetLocalRotation(bv::Quaternion::Euler(0, 90, 0));
    a->Advance(0.5f);
    EXPECT_EQ(model->transform()->localPosition(), Vector3::zero()) << "off unless asked";
    // The delta is kept in the object's own axes, along z here, and is reported even while it is
    // not applied. Only moving the transform brings in the rotation.
    EXPECT_NEAR(a->deltaPosition().z, 1.0f, 1e-4f);
    a->applyRootMotion = true;
    // 1.75 s at 2 units a second, with the wrap from the end of the curve back to its start
    // bridged instead of pulling the object back. The half second played before the switch is not
    // made up for, or x would be 4.5.
    a->Advance(1.75f);  // across a loop: 0.5 .. 2.25 is 3.5 units
    const Vector3 p = model->transform()->localPosition();
    EXPECT_NEAR(p.x, 3.5f, 1e-3f) << "along the object's own forward";
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);

    // The handler is added while the state is already playing and is still found on the next step.
    // applyRootMotion remains true, so it is the handler alone that keeps the object where it is.
    auto* taker = model->AddComponent<MotionTaker>();
    a->Advance(0.25f);
    EXPECT_NEAR(taker->total.z, 0.5f, 1e-4f);
    EXPECT_NEAR(model->transform()->localPosition().x, 3.5f, 1e-3f) << "the handler owns the motion";
}

TEST_F(AnimatorTest, FilesWithErrorsNameFileAndField) {
    struct Case {
        // Chooses the loader for the row: true reads the text as a clip, false as a controller.
        bool clip;
        const char* json;
        const char* fragment;
    };
    // Each row breaks one rule. The fragments carry the path of the field, with list indexes
    // counted from 0, so they fix where the error is reported as well as that it is.
    const std::vector<Case> cases = {
        {true, R"({"clip": {"loop": true}})", "field \"length\": a clip needs its length"},
        {true,
         R"({"clip": {"length": 1, "events": [{"time": 0, "function": "A"}, {"time": 2, "function": "B"}]}})",
         "field \"events[1].time\": event time"},
        {true,
         R"({"clip": {"length": 1, "events": [{"time": 0, "function": "A", "float": 1, "string": "x"}]}})",
         "field \"events[0].string\": an event carries a float or a string"},
        {true, R"({"clip": {"length": 1, "curves": [{"path": "A", "rotation": {"w": []}}]}})",
         "field \"curves[0].rotation.w\": unknown field"},
        {true, R"({"controller": {}})", "holds a controller, not a clip"},
        {false,
         R"({"controller": {"states": [{"name": "A", "transitions": [{"to": "A", "conditions": ["Nope"]}]}]}})",
         "field \"states[0].transitions[0].conditions[0]\": parameter \"Nope\" is not declared"},
        {false, R"({"controller": {"parameters": [{"name": "B", "type": "bool"}],
            "states": [{"name": "A", "transitions": [{"to": "A", "conditions": ["B > 1"]}]}]}})",
         "conditions[0]\": the bool \"B\" is tested as"},
        {false,
         R"({"controller": {"states": [{"name": "A"}], "anyStateTransitions": [{"to": "Z", "exitTime": 1}]}})",
         "field \"anyStateTransitions[0].to\": no state named \"Z\""},
        {false, R"({"controller": {"states": [{"name": "A"}, {"name": "B", "clip": "T/Missing"}]}})",
         "field \"states[1].clip\": missing clip \"T/Missing\""},
        {false, R"({"controller": {"states": [{"name": "A", "transitions": [{"to": "A"}]}]}})",
         "field \"states[0].transitions[0].conditions\": a transition needs a condition or an exit time"},
        {false, R"({"controller": {"states": [{"name": "A", "behaviours": [{"type": "Nope"}]}]}})",
         "field \"states[0].behaviours[0]\": unknown state behaviour \"Nope\""},
        {false,
         R"({"controller": {"parameters": [{"name": "F", "type": "float", "default": true}], "states": [{"name": "A"}]}})",
         "field \"parameters[0].default\": expected a number"},
        {false,
         R"({"controller": {"parameters": [{"name": "F", "type": "vector"}], "states": [{"name": "A"}]}})",
         "field \"parameters[0].type\""},
    };
    for (const Case& c : cases) {
        std::string error;
        // A failed load returns null and fills in the error. The last argument is the file name
        // that the message has to show.
        const bool ok =
            c.clip ? bv::AnimationLibrary::AddClip("T/Bad", c.json, error, "Bad.json") != nullptr
                   : bv::AnimationLibrary::AddController("T/Bad", c.json, error, "Bad.json") != nullptr;
        EXPECT_FALSE(ok) << c.json;
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }

    // From disk, by name: the message carries the file's path, and a scene naming it does not load.
    bv::Resources::SetAssetRoot(BV_FIXTURE_DIR "/../engine/animation/assets");
    std::string error;
    // The name is looked up in the animation folder below the asset root set above, which is why
    // the expected message holds "animation/Broken.json".
    EXPECT_FALSE(bv::AnimationLibrary::LoadController("Broken", error));
    EXPECT_NE(error.find("animation/Broken.json, field \"states[0].speed\": expected a number"),
              std::string::npos)
        << error;
    // Loaded from the same folder, so the failure above is down to the file's content and not to a
    // wrong root.
    EXPECT_TRUE(bv::AnimationLibrary::LoadController("Good", error)) << error;

    const bv::Json scene = bv::Json::parse(R"([{"name": "Model", "components": [
        {"type": "Animator", "controller": "Broken"}]}])");
    // Emptied so that the checks below can only match the text of the scene load and not what the
    // calls above left behind.
    error.clear();
    EXPECT_FALSE(bv::SceneLoader::LoadObjects(scene, engine->activeScene(), "Arena.json", error));
    // The message has to lead from the outside in: the scene file, its controller field, then the
    // controller's own file and field.
    EXPECT_NE(error.find("Arena.json"), std::string::npos) << error;
    EXPECT_NE(error.find("controller"), std::string::npos) << error;
    EXPECT_NE(error.find("Broken.json, field \"states[0].speed\""), std::string::npos) << error;
    // A load that fails leaves nothing behind, not even the object whose component could not be
    // read.
    EXPECT_FALSE(bv::SceneObject::Find("Model"));
}

}  // namespace
