// Named messages, timed calls and routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace {

struct Listener : bv::Behaviour {
    std::vector<std::string> got;
    static void Messages(bv::MessageTable<Listener>& m) {
        m.on("Ping", &Listener::Ping).on("Hurt", &Listener::Hurt).on("Name", &Listener::Name);
        m.on("Tick", &Listener::Ping);
    }
    void Ping() { got.push_back("ping@" + std::to_string(bv::Time::frameCount)); }
    void Hurt(float amount) { got.push_back("hurt " + std::to_string(static_cast<int>(amount))); }
    void Name(const std::string& n) { got.push_back("name " + n); }
};

struct Deaf : bv::Behaviour {};

struct Runner : bv::Behaviour {
    std::vector<std::string> log;
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(bv::Time::frameCount)); }
};

class Scheduling : public bvtest::EngineTest {};

TEST_F(Scheduling, SendMessageReachesOnlyDeclaringComponents) {
    auto* obj = bv::SceneObject::Create("a");
    auto* l1 = obj->AddComponent<Listener>();
    obj->AddComponent<Deaf>();
    auto* l2 = obj->AddComponent<Listener>();
    bv::LogCapture log;
    obj->SendMessage("Hurt", 3.0f);
    obj->SendMessage("Name", std::string("Zed"));
    obj->SendMessage("Unknown");
    obj->SendMessage("Hurt", std::string("wrong"));
    EXPECT_EQ(l1->got, (std::vector<std::string>{"hurt 3", "name Zed"}));
    EXPECT_EQ(l2->got, l1->got);
    EXPECT_EQ(log.Count("argument of the wrong kind", bv::LogLevel::Warning), 2);
}

/// On "Ping": passes it on to another object first, then frees its own object if told to.
struct Relay : bv::Behaviour {
    bv::SceneObject* passTo = nullptr;
    bool freeOwnObject = false;
    static void Messages(bv::MessageTable<Relay>& m) { m.on("Ping", &Relay::Ping); }
    void Ping() {
        if (passTo) passTo->SendMessage("Ping");
        if (freeOwnObject) bv::Engine::Get().DestroyImmediate(gameObject());
    }
};

// The targets' snapshot is shared by nested messages: a handler's own message to a crowd (more targets
// than the snapshot held, so it moves) must leave the rest of the outer delivery intact, and the targets
// of an object a handler frees are skipped.
TEST_F(Scheduling, MessagesSentFromHandlersAndRemovalsMidDelivery) {
    auto* crowd = bv::SceneObject::Create("crowd");
    std::vector<Listener*> crowdListeners;
    for (int i = 0; i < 40; ++i) crowdListeners.push_back(crowd->AddComponent<Listener>());

    auto* a = bv::SceneObject::Create("a");
    auto* before = a->AddComponent<Listener>();
    auto* relay = a->AddComponent<Relay>();
    auto* after = a->AddComponent<Listener>();
    relay->passTo = crowd;
    a->SendMessage("Ping");
    EXPECT_EQ(before->got.size(), 1u);
    EXPECT_EQ(after->got.size(), 1u);
    for (Listener* l : crowdListeners) ASSERT_EQ(l->got.size(), 1u);

    // The handler frees its own object: the later listener is gone with it and is not called.
    auto* b = bv::SceneObject::Create("b");
    auto* killer = b->AddComponent<Relay>();
    b->AddComponent<Listener>();
    killer->freeOwnObject = true;
    bv::Ref<bv::SceneObject> bRef(b);
    b->SendMessage("Ping");
    EXPECT_FALSE(bRef);

    // Each delivery gave its part of the snapshot back: the next one reaches each target once.
    crowd->SendMessage("Ping");
    for (Listener* l : crowdListeners) EXPECT_EQ(l->got.size(), 2u);
}

TEST_F(Scheduling, InvokeAndCancelInvoke) {
    auto* l = bv::SceneObject::Create("a")->AddComponent<Listener>();
    l->Invoke("Ping", 0.1f);  // due at 6/60 s
    l->Invoke("Tick", 0.5f);
    Frames(5);
    EXPECT_TRUE(l->got.empty());
    Frames(1);
    EXPECT_EQ(l->got, (std::vector<std::string>{"ping@6"}));
    EXPECT_TRUE(l->IsInvoking("Tick"));
    l->CancelInvoke();
    Frames(60);
    EXPECT_EQ(l->got.size(), 1u);
    EXPECT_FALSE(l->IsInvoking());

    l->InvokeRepeating("Ping", 0.0f, 0.25f);
    Frames(60);
    EXPECT_EQ(l->got.size(), 1u + 5u);  // at 0, 0.25, 0.5, 0.75 and 1.0 s
    bv::LogCapture log;
    l->Invoke("NoSuchMethod", 0.0f);
    EXPECT_EQ(log.Count("has no method named NoSuchMethod"), 1);
}

TEST_F(Scheduling, DeactivationStopsRoutinesAndTimedCalls) {
    auto* obj = bv::SceneObject::Create("a");
    auto* l = obj->AddComponent<Listener>();
    auto* r = obj->AddComponent<Runner>();
    l->Invoke("Ping", 0.1f);
    r->StartRoutine(
        [](Runner* self) -> bv::Routine {
            for (;;) {
                self->Note("tick");
                co_await bv::NextFrame{};
            }
        }(r),
        "loop");
    Frames(2);
    obj->SetActive(false);
    const size_t ticks = r->log.size();
    obj->SetActive(true);
    Frames(20);
    EXPECT_EQ(r->log.size(), ticks) << "the routine ended with the deactivation";
    EXPECT_TRUE(l->got.empty()) << "the timed call was dropped";
    EXPECT_FALSE(r->IsRoutineRunning("loop"));
}

TEST_F(Scheduling, DisablingABehaviourKeepsItsRoutines) {
    auto* r = bv::SceneObject::Create("a")->AddComponent<Runner>();
    r->StartRoutine([](Runner* self) -> bv::Routine {
        co_await bv::Seconds{0.1f};
        self->Note("done");
    }(r));
    r->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(r->log.size(), 1u);
}

// Each awaitable: when the routine resumes, as a frame number.
struct AwaitCase {
    const char* name;
    // The case's name, not its bytes, so ctest names stay the same from build to build.
    friend void PrintTo(const AwaitCase& c, std::ostream* os) { *os << c.name; }
    bv::Routine (*make)(Runner*);
    float timeScale;
    std::vector<std::string> expected;  // after 12 frames
};

bv::Routine AwaitNextFrame(Runner* r) {
    r->Note("a");
    co_await bv::NextFrame{};
    r->Note("b");
}
bv::Routine AwaitSeconds(Runner* r) {
    co_await bv::Seconds{0.1f};
    r->Note("s");
}
bv::Routine AwaitRealSeconds(Runner* r) {
    co_await bv::RealSeconds{0.1f};
    r->Note("real");
}
bv::Routine AwaitFixedStep(Runner* r) {
    co_await bv::FixedStep{};
    r->Note(bv::Time::inFixedTimeStep ? "fixed" : "not-fixed");
}
bv::Routine AwaitEndOfFrame(Runner* r) {
    co_await bv::EndOfFrame{};
    r->Note("end");
}
bv::Routine AwaitUntil(Runner* r) {
    co_await bv::Until{[] { return bv::Time::frameCount >= 4; }};
    r->Note("until");
}
bv::Routine Child(Runner* r) {
    r->Note("child");
    co_await bv::NextFrame{};
    r->Note("child-end");
}
bv::Routine AwaitChild(Runner* r) {
    co_await Child(r);
    r->Note("parent");
}
bv::Routine AwaitSecondsTwice(Runner* r) {
    co_await bv::Seconds{0.05f};
    co_await bv::Seconds{0.05f};
    r->Note("twice");
}

class Awaitables : public bvtest::EngineTest, public ::testing::WithParamInterface<AwaitCase> {};

TEST_P(Awaitables, ResumeAtTheRightFrame) {
    const AwaitCase& c = GetParam();
    auto* r = bv::SceneObject::Create("a")->AddComponent<Runner>();
    bv::Time::timeScale = c.timeScale;
    // Started before the first frame (frame 0).
    r->StartRoutine(c.make(r));
    Frames(12);
    EXPECT_EQ(r->log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scheduling, Awaitables,
    ::testing::Values(AwaitCase{"NextFrame", AwaitNextFrame, 1.0f, {"a@0", "b@1"}},
                      AwaitCase{"Seconds", AwaitSeconds, 1.0f, {"s@6"}},
                      AwaitCase{"SecondsHalfSpeed", AwaitSeconds, 0.5f, {"s@12"}},
                      AwaitCase{"SecondsFrozen", AwaitSeconds, 0.0f, {}},
                      AwaitCase{"RealSecondsFrozen", AwaitRealSeconds, 0.0f, {"real@6"}},
                      AwaitCase{"FixedStep", AwaitFixedStep, 1.0f, {"fixed@2"}},
                      AwaitCase{"FixedStepFrozen", AwaitFixedStep, 0.0f, {}},
                      AwaitCase{"EndOfFrame", AwaitEndOfFrame, 1.0f, {"end@1"}},
                      AwaitCase{"Until", AwaitUntil, 1.0f, {"until@4"}},
                      AwaitCase{"ChildRoutine", AwaitChild, 1.0f, {"child@0", "child-end@1", "parent@1"}},
                      AwaitCase{"SecondsTwice", AwaitSecondsTwice, 1.0f, {"twice@6"}}),
    [](const ::testing::TestParamInfo<AwaitCase>& i) { return std::string(i.param.name); });

TEST_F(Scheduling, StopRoutineByNameAndOwnerDestroyed) {
    auto* obj = bv::SceneObject::Create("a");
    auto* r = obj->AddComponent<Runner>();
    auto loop = [](Runner* self, std::string tag) -> bv::Routine {
        for (;;) {
            self->Note(tag);
            co_await bv::NextFrame{};
        }
    };
    r->StartRoutine(loop(r, "x"), "x");
    r->StartRoutine(loop(r, "y"), "y");
    Frames(1);
    r->StopRoutine("x");
    EXPECT_FALSE(r->IsRoutineRunning("x"));
    EXPECT_TRUE(r->IsRoutineRunning("y"));
    Frames(1);
    EXPECT_EQ(r->log.back(), "y@2");
    bv::Destroy(obj);
    Frames(1);
    EXPECT_EQ(engine->runningRoutineCount(), 0);
}

/// Holds N numbers across a frame and notes whether they came back as written.
template <size_t N>
bv::Routine HoldNumbers(Runner* r, int seed, int frames) {
    std::array<int, N> held{};
    held.fill(seed);
    for (int i = 0; i < frames; ++i) co_await bv::NextFrame{};
    const bool intact = std::all_of(held.begin(), held.end(), [seed](int v) { return v == seed; });
    r->Note(intact ? "intact" : "overwritten");
}

// Finished routines hand their frames and entries to the next ones: frames of two sizes are started
// while others of the same size are still suspended, so no two live routines may share a frame, and a
// recycled entry answers to its new name only.
TEST_F(Scheduling, RecycledRoutinesStartCleanAndNeverShareAFrame) {
    auto* r = bv::SceneObject::Create("a")->AddComponent<Runner>();
    int seed = 0;
    for (int round = 0; round < 4; ++round) {
        r->StartRoutine(HoldNumbers<8>(r, ++seed, 1), "short");
        r->StartRoutine(HoldNumbers<200>(r, ++seed, 3), "long");
        r->StartRoutine(HoldNumbers<8>(r, ++seed, 2));
        r->StartRoutine(HoldNumbers<200>(r, ++seed, 1));
        Frames(2);
    }
    Frames(3);
    ASSERT_EQ(r->log.size(), 16u);
    for (const std::string& line : r->log) EXPECT_EQ(line.rfind("intact@", 0), 0u) << line;

    r->StartRoutine(HoldNumbers<8>(r, 1, 5), "fresh");
    EXPECT_TRUE(r->IsRoutineRunning("fresh"));
    EXPECT_FALSE(r->IsRoutineRunning("short"));
    EXPECT_FALSE(r->IsRoutineRunning("long"));
    EXPECT_EQ(engine->runningRoutineCount(), 1);
}

TEST_F(Scheduling, RoutineStoppingItselfIsSafe) {
    auto* r = bv::SceneObject::Create("a")->AddComponent<Runner>();
    r->StartRoutine(
        [](Runner* self) -> bv::Routine {
            co_await bv::NextFrame{};
            self->StopRoutine("me");
            self->Note("after-stop");  // still runs until the next suspension
            co_await bv::NextFrame{};
            self->Note("never");
        }(r),
        "me");
    Frames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"after-stop@1"}));
}

}  // namespace

namespace {
bv::Routine Conditions(Runner* r, const int* gate, bool inBranch) {
    if (inBranch) {
        co_await bv::Until{[gate] { return *gate >= 2; }};
    } else {
        co_await bv::Until{[gate, r] { return *gate >= 2 && r != nullptr; }};
    }
    r->Note("first");
    const std::string label(40, 'x');  // a capture that owns memory: named first, then awaited
    auto ready = [gate, label] { return *gate >= 4 && !label.empty(); };
    co_await bv::Until{ready};
    r->Note("second");
}
}  // namespace

// Conditions one after another, in branches and with owning captures, each replacing the last.
TEST_F(Scheduling, ConsecutiveConditionsInOneRoutine) {
    for (bool inBranch : {true, false}) {
        auto* r = bv::SceneObject::Create("R")->AddComponent<Runner>();
        int gate = 0;
        r->StartRoutine(Conditions(r, &gate, inBranch));
        for (int i = 0; i < 6; ++i) {
            ++gate;
            Frames(1);
        }
        ASSERT_EQ(r->log.size(), 2u);
        EXPECT_EQ(r->log[0].rfind("first@", 0), 0u);
        EXPECT_EQ(r->log[1].rfind("second@", 0), 0u);
    }
}
