// What the engine keeps instead of searching each time: the active-in-hierarchy flag, the per-type and
// per-tag lookups, the start queue and the transform versions physics reads. Each must answer exactly as
// a search of the whole scene would, through the changes that can invalidate it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

// Two empty types to search for. No object is ever given an Other, which covers the lookup of a
// type with no instances.
struct Marker : bv::Behaviour {};
struct Other : bv::Behaviour {};

/// An interface that sits at a non-zero offset inside its implementer.
struct IProbe {
    virtual ~IProbe() = default;
    virtual int Probe() const = 0;
};
// Because IProbe is the second base, a pointer to it differs from the pointer to the component. A
// lookup that returned the component's address unadjusted would fail the comparison and call
// through the wrong table.
struct Probed : bv::Behaviour, IProbe {
    int value = 7;
    int Probe() const override { return value; }
};

// Shared by every test in the process, so the fixture empties it before each one.
std::vector<std::string> g_log;

/// Logs its Start; the one named "kick" activates the objects it was given as it starts.
struct Starter : bv::Behaviour {
    // The label is set after AddComponent returns, which works because Start waits for a frame.
    // The pointers in wake are not owned.
    std::string label;
    std::vector<bv::SceneObject*> wake;
    void Start() override {
        g_log.push_back(label);
        for (auto* o : wake) o->SetActive(true);
    }
};

// Logs which callback ran but not on which object, so with two of these in a scene the log shows
// how many were called and in what phase.
struct Enabler : bv::Behaviour {
    void OnEnable() override { g_log.push_back("OnEnable"); }
    void OnDisable() override { g_log.push_back("OnDisable"); }
    void Start() override { g_log.push_back("Start"); }
};

class KeptState : public bvtest::EngineTest {
protected:
    void SetUp() override {
        bvtest::EngineTest::SetUp();
        g_log.clear();
    }
    /// The active flags of a chain, as "1"/"0" per object from the root down.
    static std::string Flags(const std::vector<bv::SceneObject*>& chain) {
        // With the root and middle active and the leaf off, this gives "110".
        std::string s;
        for (auto* o : chain) s += o->activeInHierarchy() ? '1' : '0';
        return s;
    }
};

TEST_F(KeptState, ActiveFlagFollowsSetActiveAndReparenting) {
    auto* a = bv::SceneObject::Create("a");
    auto* b = bv::SceneObject::Create("b");
    auto* c = bv::SceneObject::Create("c");
    auto* off = bv::SceneObject::Create("off");
    b->transform()->SetParent(a->transform());
    c->transform()->SetParent(b->transform());
    off->SetActive(false);
    const std::vector<bv::SceneObject*> chain{a, b, c};

    struct Step {
        const char* what;
        // A plain function pointer cannot capture, so every step is passed all four objects and
        // names just those it uses.
        void (*apply)(bv::SceneObject*, bv::SceneObject*, bv::SceneObject*, bv::SceneObject*);
        const char* flags;
    };
    // Each step starts from the state the one before it left, so their order matters. An object's
    // own flag is kept apart from the result: switching the leaf off under an inactive middle
    // shows nothing at first, but it is why turning the middle on gives "110" and not "111".
    const Step steps[] = {
        {"all on", [](auto*, auto*, auto*, auto*) {}, "111"},
        {"middle off", [](auto*, auto* b, auto*, auto*) { b->SetActive(false); }, "100"},
        {"leaf off under an inactive parent", [](auto*, auto*, auto* c, auto*) { c->SetActive(false); },
         "100"},
        {"middle on, leaf stays off", [](auto*, auto* b, auto*, auto*) { b->SetActive(true); }, "110"},
        {"leaf on", [](auto*, auto*, auto* c, auto*) { c->SetActive(true); }, "111"},
        {"middle under an inactive object",
         [](auto*, auto* b, auto*, auto* off) { b->transform()->SetParent(off->transform()); }, "100"},
        {"that object on", [](auto*, auto*, auto*, auto* off) { off->SetActive(true); }, "111"},
        {"root off (middle no longer below it)", [](auto* a, auto*, auto*, auto*) { a->SetActive(false); },
         "011"},
        {"middle back under the inactive root",
         [](auto* a, auto* b, auto*, auto*) { b->transform()->SetParent(a->transform()); }, "000"},
        {"middle to the top", [](auto*, auto* b, auto*, auto*) { b->transform()->SetParent(nullptr); },
         "011"},
    };
    // All three flags are read after every step, so a change that reaches one object but not those
    // below it fails at the step that caused it.
    for (const Step& s : steps) {
        s.apply(a, b, c, off);
        EXPECT_EQ(Flags(chain), s.flags) << s.what;
    }
}

TEST_F(KeptState, TypeLookupsKeepSceneOrderThroughLateAddsMovesAndRemovals) {
    auto* first = bv::SceneObject::Create("first");
    auto* second = bv::SceneObject::Create("second");
    auto* third = bv::SceneObject::Create("third");
    auto* m2 = second->AddComponent<Marker>();
    // The lookup starts keeping its list here; what follows changes it.
    EXPECT_EQ(bv::SceneObject::FindObjectsOfType<Marker>(), (std::vector<Marker*>{m2}));
    auto* m3 = third->AddComponent<Marker>();
    auto* m1 = first->AddComponent<Marker>();  // added last, to the first object: still found first
    EXPECT_EQ(bv::SceneObject::FindObjectsOfType<Marker>(), (std::vector<Marker*>{m1, m2, m3}));
    EXPECT_EQ(bv::SceneObject::FindObjectOfType<Marker>(), m1);

    // Kept objects come before the active scene's.
    engine->DontDestroyOnLoad(third);
    EXPECT_EQ(bv::SceneObject::FindObjectsOfType<Marker>(), (std::vector<Marker*>{m3, m1, m2}));
    EXPECT_EQ(bv::SceneObject::FindObjectOfType<Marker>(), m3);

    // Deactivating hides m1 from the lookup at once, whereas Destroy only marks m3, so the list is
    // {m3, m2} until the frame ends.
    first->SetActive(false);
    bv::Destroy(m3);
    EXPECT_EQ(bv::SceneObject::FindObjectsOfType<Marker>(), (std::vector<Marker*>{m3, m2}))
        << "a component marked for removal stays until the frame ends";
    Frames(1);
    EXPECT_EQ(bv::SceneObject::FindObjectsOfType<Marker>(), (std::vector<Marker*>{m2}));
    // This removal does not wait for the frame. The first object still has its marker but is
    // inactive, so nothing is found until it is switched on again.
    engine->DestroyImmediate(second);
    EXPECT_EQ(bv::SceneObject::FindObjectOfType<Marker>(), nullptr);
    first->SetActive(true);
    EXPECT_EQ(bv::SceneObject::FindObjectsOfType<Marker>(), (std::vector<Marker*>{m1}));
    EXPECT_TRUE(bv::SceneObject::FindObjectsOfType<Other>().empty());
}

TEST_F(KeptState, InterfaceLookupsReturnTheInterfaceOfEachImplementerOnly) {
    auto* plain = bv::SceneObject::Create("plain");
    plain->AddComponent<Marker>();
    auto* probed = bv::SceneObject::Create("probed");
    auto* p = probed->AddComponent<Probed>();
    auto* q = bv::SceneObject::Create("probed2")->AddComponent<Probed>();
    q->value = 9;
    // Asked twice: the second answer comes from what the first one learnt about each class.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(plain->GetComponent<IProbe>(), nullptr) << round;
        // The cast gives the address of the interface part, which is what the lookup must return.
        // It is an ASSERT because the next line calls through the pointer.
        ASSERT_EQ(probed->GetComponent<IProbe>(), static_cast<IProbe*>(p)) << round;
        EXPECT_EQ(probed->GetComponent<IProbe>()->Probe(), 7);
        // The list has only the two implementers, in scene order, so index 1 is the one whose
        // value was set to 9. The plain object's Marker must not appear.
        const auto all = bv::SceneObject::FindObjectsOfType<IProbe>();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1]->Probe(), 9);
    }
}

TEST_F(KeptState, TagLookupsFollowRetaggingActivationAndRemoval) {
    auto* a = bv::SceneObject::Create("a");
    auto* b = bv::SceneObject::Create("b");
    // The later object is tagged first, so tagging order and scene order disagree and the lookup
    // has to follow the scene.
    b->SetTag("Player");
    a->SetTag("Player");
    EXPECT_EQ(bv::SceneObject::FindWithTag("Player"), a) << "the first in scene order, not in tag order";
    EXPECT_EQ(bv::SceneObject::FindGameObjectsWithTag("Player"), (std::vector<bv::SceneObject*>{a, b}));
    // Retagging must take the object out of its old tag's list as well as add it to the new one;
    // both are checked below.
    a->SetTag("Enemy");
    EXPECT_EQ(bv::SceneObject::FindWithTag("Player"), b);
    EXPECT_EQ(bv::SceneObject::FindWithTag("Enemy"), a);
    b->SetActive(false);
    EXPECT_EQ(bv::SceneObject::FindWithTag("Player"), nullptr);
    b->SetActive(true);
    engine->DestroyImmediate(b);
    EXPECT_EQ(bv::SceneObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(bv::SceneObject::FindWithTag("Untagged"), nullptr) << "a is tagged, nothing else exists";
    EXPECT_EQ(bv::SceneObject::FindWithTag("Enemy"), a);
}

TEST_F(KeptState, StartRunsInCreationOrderAndLaterWakersStartInTheSamePass) {
    auto* early = bv::SceneObject::Create("early");
    early->SetActive(false);
    early->AddComponent<Starter>()->label = "early";
    auto* kick = bv::SceneObject::Create("kick")->AddComponent<Starter>();
    kick->label = "kick";
    auto* late = bv::SceneObject::Create("late");
    late->SetActive(false);
    late->AddComponent<Starter>()->label = "late";
    // The wake list runs against creation order, so a start order copied from the order of waking
    // would not produce the expected log by design of the pass, only by creation order.
    kick->wake = {late, early};
    Frames(1);
    // A pass in creation order has gone past "early" when "kick" wakes it, but not past "late".
    EXPECT_EQ(g_log, (std::vector<std::string>{"kick", "late"}));
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"kick", "late", "early"}));
}

TEST_F(KeptState, BehaviourSwitchedOnDuringALoadIsWokenWhenTheLoadEnds) {
    auto* obj = bv::SceneObject::Create("existing");
    auto* e = obj->AddComponent<Enabler>();
    e->SetEnabled(false);
    auto* sleeper = bv::SceneObject::Create("sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Enabler>();
    // Drops whatever creating and disabling the components has logged, leaving only what the batch
    // causes.
    g_log.clear();

    engine->BeginBatch();
    e->SetEnabled(true);
    sleeper->SetActive(true);
    EXPECT_TRUE(g_log.empty()) << "nothing wakes inside the batch";
    engine->EndBatch();
    // Both wakes were held back until EndBatch, one for the component enabled and one for the
    // object activated. Their Starts come later still, in the next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"OnEnable", "OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"OnEnable", "OnEnable", "Start", "Start"}));

    g_log.clear();
    engine->BeginBatch();
    // Logged at once or at the end of the batch, the result would look the same here; what is
    // checked is one OnDisable and no second OnEnable.
    e->SetEnabled(false);  // switching off is not deferred: the component stops now
    engine->EndBatch();
    EXPECT_EQ(g_log, (std::vector<std::string>{"OnDisable"}));
}

TEST_F(KeptState, MovingAnAncestorChangesTheVersionOfEveryTransformBelow) {
    auto* root = bv::SceneObject::Create("root");
    auto* mid = bv::SceneObject::Create("mid");
    auto* leaf = bv::SceneObject::Create("leaf");
    auto* aside = bv::SceneObject::Create("aside");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    auto seen = leaf->transform()->version();
    const auto asideSeen = aside->transform()->version();

    // Only the root is touched. The leaf's local values stay as they are, but its world position
    // changes, so its version has to as well.
    root->transform()->SetPosition({1, 0, 0});
    EXPECT_NE(leaf->transform()->version(), seen);
    // The version is read again before each change, so every check compares with the state just
    // before it, and reading alone must not alter it.
    seen = leaf->transform()->version();
    EXPECT_EQ(leaf->transform()->version(), seen) << "no change, same version";
    mid->transform()->SetLocalRotation(bv::Quaternion::Euler(0, 30, 0));
    EXPECT_NE(leaf->transform()->version(), seen);
    seen = leaf->transform()->version();
    // Under a parent that moved long ago: the version must still differ from the one seen before.
    leaf->transform()->SetParent(aside->transform());
    EXPECT_NE(leaf->transform()->version(), seen);
    EXPECT_EQ(aside->transform()->version(), asideSeen) << "a parent is not moved by its new child";
    // The root's move put the leaf at (1, 0, 0). Turning the middle leaves it there because it
    // sits at the middle's own origin, and the new parent does not shift its world position.
    EXPECT_EQ(leaf->transform()->position(), bv::Vector3(1, 0, 0));
}

TEST_F(KeptState, ManyRemovalsLeaveTheSceneListWhole) {
    std::vector<bv::SceneObject*> made;
    for (int i = 0; i < 50; ++i) made.push_back(bv::SceneObject::Create("o" + std::to_string(i)));
    // Object 10 is even and so among those removed below, which means its tag entry has to go with
    // it.
    made[10]->SetTag("Keep");
    for (int i = 0; i < 50; i += 2) bv::Destroy(made[static_cast<size_t>(i)]);
    Frames(1);
    const auto& objects = engine->activeScene().objects();
    ASSERT_EQ(objects.size(), 25u);
    // The odd names remain in their old order: index 0 holds o1 and index 24 holds o49.
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i]->name(), "o" + std::to_string(2 * i + 1));
    EXPECT_EQ(bv::SceneObject::FindWithTag("Keep"), nullptr);
    EXPECT_EQ(bv::SceneObject::Find("o49"), made[49]);
    // After the gaps are closed, a new object must still go to the end of the list.
    auto* appended = bv::SceneObject::Create("new");
    EXPECT_EQ(engine->activeScene().objects().back().get(), appended);
}

TEST_F(KeptState, ObjectsFreedWhileTheSceneIsWalkedAreSkippedAndTheRestSeenOnce) {
    std::vector<bv::SceneObject*> made;
    for (int i = 0; i < 6; ++i) made.push_back(bv::SceneObject::Create("w" + std::to_string(i)));
    std::vector<std::string> seen;
    engine->ForEachLiveObject([&](bv::SceneObject* o) {
        seen.push_back(o->name());
        // Acts once, at w1, when w2 is still ahead of the walk. A walk over pointers copied at the
        // start would go on to use a freed object.
        if (o != made[1]) return;
        engine->DestroyImmediate(made[2]);
        EXPECT_EQ(engine->activeScene().objects().size(), 5u) << "read mid-walk: no hole shows";
    });
    // w2 is missing because it was freed before its turn, and w3 to w5 are each seen once although
    // the list shrank during the walk.
    EXPECT_EQ(seen, (std::vector<std::string>{"w0", "w1", "w3", "w4", "w5"}));
}

}  // namespace
