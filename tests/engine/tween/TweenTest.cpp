// Tweens: every curve's ends, a move reaching its goal on time and completing once, delays, kills,
// the frame stage they run in, and death with the target or the linked owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/base/Time.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace {

using bv::Ease;
using bv::Tween;
using bv::Vector3;

// For the tests that need a running engine and its frames. The easing test calls the curves
// directly and does without.
class TweenTest : public bvtest::EngineTest {};

// Looping up to kEaseCount brings a newly added curve under these checks without a change here.
TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
    for (int i = 0; i < bv::kEaseCount; ++i) {
        // The cast relies on the enumerators being numbered from 0 without gaps.
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(bv::EnumName(e));
        // Exact comparison on purpose: a curve that ends at almost 1 would leave its target just
        // beside the goal.
        EXPECT_EQ(bv::Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(bv::Easing::Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(bv::Easing::Evaluate(e, -2.0f), 0.0f);
        EXPECT_EQ(bv::Easing::Evaluate(e, 3.0f), 1.0f);
        // Continuous near both ends (no jump left by a mis-joined half).
        EXPECT_NEAR(bv::Easing::Evaluate(e, 1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(bv::Easing::Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f);
        // The two samples lie 0.0002 apart, so a tolerance of 0.02 admits even a steep curve but
        // not a visible jump where two halves meet.
        const float a = bv::Easing::Evaluate(e, 0.5f - 1e-4f);
        const float b = bv::Easing::Evaluate(e, 0.5f + 1e-4f);
        EXPECT_NEAR(a, b, 0.02f) << "continuous through the middle";
    }
    // Known points that tell the curves apart, which the end checks cannot. At half way InQuad
    // gives 0.5 * 0.5 = 0.25 and OutQuad 1 - 0.25 = 0.75; InOutQuad at a quarter gives 2 * 0.25 *
    // 0.25 = 0.125.
    struct Case {
        Ease e;
        float t, want;
    } cases[] = {{Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
                 {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
                 {Ease::InCubic, 0.5f, 0.125f},     {Ease::InOutSine, 0.5f, 0.5f},
                 {Ease::OutBounce, 0.5f, 0.765625f}};
    for (const Case& c : cases)
        EXPECT_NEAR(bv::Easing::Evaluate(c.e, c.t), c.want, 1e-5f) << bv::EnumName(c.e);
    // Only the progress is clamped to 0..1. The result may leave that range between the ends, and
    // the back curves depend on it.
    EXPECT_LT(bv::Easing::Evaluate(Ease::InBack, 0.2f), 0.0f) << "back dips before it goes";
    EXPECT_GT(bv::Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f) << "and overshoots after";
}

TEST_F(TweenTest, MoveReachesItsGoalOnTimeAndCompletesOnce) {
    bv::SceneObject* coin = bv::SceneObject::Create("Coin");
    coin->transform()->SetPosition({0, 0, 0});
    int done = 0;
    // 0.2 s at 1/60 s frames: 12 frames after the frame that started it.
    bv::TweenHandle h =
        Tween::Move(coin->transform(), {6, 0, 0}, 0.2f, Ease::Linear).OnComplete([&] { ++done; });
    EXPECT_TRUE(h.active());
    // Six units over 12 frames is 0.5 a frame: 0.5 after the first, 5.5 after eleven, and 6 on the
    // twelfth, which also reports completion.
    Frames(1);
    EXPECT_NEAR(coin->transform()->position().x, 0.5f, 1e-4f) << "first step one frame in";
    Frames(10);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(coin->transform()->position().x, 5.5f, 1e-3f);
    Frames(1);
    EXPECT_EQ(done, 1);
    // Compared exactly, so rounding gathered over the frame times must not show in the final
    // position.
    EXPECT_EQ(coin->transform()->position().x, 6.0f) << "lands exactly";
    EXPECT_FALSE(h.active());
    // Further frames would reveal a callback that fires again after the end.
    Frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    h.Kill(true);  // a finished handle is inert
    EXPECT_EQ(done, 1);
}

// Covers the other kinds of tween side by side, then ends two moves early, first by handle and
// then by target.
TEST_F(TweenTest, ScaleRotateValueDelayAndKill) {
    bv::SceneObject* o = bv::SceneObject::Create("Box");
    float value = -1.0f;
    Tween::Scale(o->transform(), {2, 2, 2}, 0.1f);
    // 450 degrees is one full turn plus 90, so the final angle reads as 90.
    Tween::RotateBy(o->transform(), {0, 1, 0}, 450.0f, 0.1f);
    // A value tween has no object of its own to die with; the link gives it one.
    Tween::Value(10, 20, 0.1f, [&](float v) { value = v; }).SetLink(o);
    int delayedDone = 0;
    bv::SceneObject* late = bv::SceneObject::Create("Late");
    // Half a second of delay and 0.1 s of motion end after about 36 frames, so this one is
    // untouched at frame 7 and finished by frame 37.
    Tween::MoveLocal(late->transform(), {0, 3, 0}, 0.1f).SetDelay(0.5f).OnComplete([&] { ++delayedDone; });
    // 0.1 s is six frames; the seventh is a margin for rounding.
    Frames(7);
    EXPECT_EQ(o->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(o->transform()->eulerAngles().y, 90.0f, 1e-2f) << "a turn and a quarter";
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(late->transform()->localPosition(), Vector3(0, 0, 0)) << "still waiting";
    Frames(30);
    EXPECT_EQ(late->transform()->localPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(delayedDone, 1);

    int killedDone = 0;
    bv::TweenHandle a = Tween::Move(o->transform(), {9, 9, 9}, 1.0f).OnComplete([&] { ++killedDone; });
    Frames(2);
    a.Kill();
    // The move would have needed 60 frames in total, so it would have finished within these had
    // the kill not held.
    Frames(60);
    EXPECT_EQ(killedDone, 0) << "a kill without completion never reports";
    EXPECT_NE(o->transform()->position(), Vector3(9, 9, 9));
    Tween::Move(o->transform(), {9, 9, 9}, 1.0f).OnComplete([&] { ++killedDone; });
    // Returns how many tweens it ended. The earlier ones on this transform are already over, so
    // just the new move counts. Passing true jumps to the goal and calls the callback before
    // returning, without waiting for a frame.
    EXPECT_EQ(Tween::Kill(o->transform(), true), 1);
    EXPECT_EQ(killedDone, 1);
    EXPECT_EQ(o->transform()->position(), Vector3(9, 9, 9)) << "completed at once";
}

// Three ways to lose a tween: its target is destroyed, its target's parent is destroyed, or the
// owner it is linked to goes while the target lives on. None of them may call the callback.
TEST_F(TweenTest, DiesWithItsTargetOrOwnerWithoutCompleting) {
    bv::SceneObject* coin = bv::SceneObject::Create("Coin");
    bv::SceneObject* child = bv::SceneObject::Create("Glow");
    // Parented so that destroying Coin takes Glow along, although nobody destroys Glow directly.
    child->transform()->SetParent(coin->transform());
    bv::SceneObject* owner = bv::SceneObject::Create("Owner");
    bv::SceneObject* other = bv::SceneObject::Create("Other");
    int done = 0;
    Tween::Move(coin->transform(), {5, 0, 0}, 0.5f).OnComplete([&] { ++done; });
    Tween::Scale(child->transform(), {3, 3, 3}, 0.5f).OnComplete([&] { ++done; });
    // Linked to a component: its callback would reach into it.
    auto* ownerPart = owner->AddComponent<bv::Behaviour>();
    Tween::Move(other->transform(), {5, 0, 0}, 0.5f).SetLink(ownerPart).OnComplete([&] { ++done; });
    Frames(2);
    bv::Destroy(coin);
    bv::Destroy(owner);
    Frames(1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // Well past the 30 frames the tweens would have taken, so a survivor would have completed and
    // raised the count.
    Frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_LT(other->transform()->position().x, 5.0f) << "stopped where it was";
}

// The tween pass runs after the routines of the same frame: a routine's write is overwritten.
class Writer : public bv::Behaviour {
public:
    // Must be set before the first frame: the methods below use it without a check.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("update"); }
    // Waits before it writes, so starting it adds no entry at once; after that it adds one for
    // each frame it is resumed in.
    bv::Routine Each() {
        for (;;) {
            co_await bv::NextFrame{};
            log->push_back("routine");
        }
    }
    void Start() override { StartRoutine(Each(), "each"); }
    void LateUpdate() override { log->push_back("late"); }
};

TEST_F(TweenTest, AdvancesAfterRoutinesBeforeLateUpdate) {
    std::vector<std::string> log;
    bv::SceneObject* o = bv::SceneObject::Create("O");
    o->AddComponent<Writer>()->log = &log;
    // Lets Start run and brings the routine to its steady rhythm, so the measured frame is an
    // ordinary one.
    Frames(2);
    // Ten seconds keeps the tween running through the measured frame.
    Tween::Value(0, 1, 10.0f, [&](float) { log.push_back("tween"); }).SetLink(o);
    // Cleared after the tween is created, so the list holds the entries of exactly one frame.
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "routine", "tween", "late"}));
}

// Both moves are alike except for SetUnscaled. With time stopped, 30 frames of real time carry
// that one half way while the other stays at 0.
TEST_F(TweenTest, UnscaledTweensIgnoreSlowMotion) {
    bv::SceneObject* a = bv::SceneObject::Create("A");
    bv::SceneObject* b = bv::SceneObject::Create("B");
    Tween::Move(a->transform(), {1, 0, 0}, 1.0f, Ease::Linear);
    Tween::Move(b->transform(), {1, 0, 0}, 1.0f, Ease::Linear).SetUnscaled();
    bv::Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(a->transform()->position().x, 0.0f);
    EXPECT_NEAR(b->transform()->position().x, 0.5f, 1e-3f);
    // timeScale is static and would outlive this test's objects. The checks above are EXPECTs,
    // which do not return early, so a failed one cannot skip this line.
    bv::Time::timeScale = 1.0f;
}

}  // namespace
