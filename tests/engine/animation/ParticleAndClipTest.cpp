// Particle lifetimes, cycles and the stop notification; the legacy one-clip player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"

namespace {

// Steps particle systems and a clip player through fixed frames of 1/60 s and checks counts, poses
// and callbacks at chosen times. StopListener sits on the same object as the component under test
// and records the messages it receives: stop notifications as a count, clip events as a list of
// their strings. Expected values follow from adding up the frames since Play, so changing one
// Frames call shifts every later check in that test.
struct StopListener : bv::Behaviour {
    int stopped = 0;
    std::vector<std::string> calls;
    static void Messages(bv::MessageTable<StopListener>& m) {
        m.on("OnParticleSystemStopped", &StopListener::Stopped).on("Open", &StopListener::Open);
    }
    void Stopped() { ++stopped; }
    void Open(const std::string& what) { calls.push_back(what); }
};

using ParticleSystemTest = bvtest::EngineTest;

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetimeAndTheStopIsAnnouncedOnce) {
    auto* obj = bv::SceneObject::Create("Sparks");
    auto* listener = obj->AddComponent<StopListener>();
    auto* ps = obj->AddComponent<bv::ParticleSystem>();
    ps->Stop(true);
    ps->duration = 0.5f;
    ps->looping = false;
    ps->startLifetime = 0.3f;
    ps->rateOverTime = 0.0f;
    // Each burst is a time and a count. With the rate at zero they are the only source, so the
    // counts below are exact.
    ps->bursts = {{0.0f, 5}, {0.4f, 3}};
    ps->stopAction = bv::ParticleStopAction::Callback;
    int events = 0;
    // The stop is reported twice over, as a message to the listener and through this event; both
    // are counted.
    ps->onStopped.Add(this, [&](bv::ParticleSystem*) { ++events; });
    ps->Play();

    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(18);  // 0.317 s: the first burst is gone
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "still emitting";
    Frames(6);  // 0.417 s
    EXPECT_EQ(ps->particleCount(), 3);
    // 31 frames in all, past the 0.5 s duration. The burst from 0.4 s lives until about 0.7 s,
    // which keeps the system playing and the notification held back.
    Frames(6);  // 0.517 s: the cycle is over, three particles remain
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(listener->stopped, 0);
    Frames(15);  // 0.767 s
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(listener->stopped, 1);
    EXPECT_EQ(events, 1);
    Frames(30);
    EXPECT_EQ(listener->stopped, 1) << "once per stop";

    // A looping system stopped by hand announces itself once its particles have died.
    ps->looping = true;
    // One particle per frame with a 0.3 s life settles near 18 alive, well above the 10 checked.
    ps->rateOverTime = 60.0f;
    ps->Play();
    Frames(30);
    EXPECT_GT(ps->particleCount(), 10);
    // Without the argument, Stop ends emission but lets living particles finish.
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());
    // 19 frames are 0.317 s, just over the 0.3 s lifetime, so even the newest particle is gone.
    Frames(19);
    EXPECT_EQ(listener->stopped, 2);
    EXPECT_EQ(events, 2);
}

TEST_F(ParticleSystemTest, LongFramesKeepEveryBurstAndASeedRepeatsTheSpray) {
    auto spray = [&](unsigned seed) {
        // Seeded before the system is created, so everything it draws comes from the same
        // sequence.
        bv::Random::InitState(seed);
        auto* ps = bv::SceneObject::Create("Spray")->AddComponent<bv::ParticleSystem>();
        ps->Stop(true);
        ps->duration = 1.0f;
        // Outlasts the 3.25 s simulated, so no particle dies and the final count equals the number
        // born.
        ps->startLifetime = 10.0f;
        ps->rateOverTime = 0.0f;
        ps->bursts = {{0.0f, 2}, {0.5f, 1}};
        ps->shape = bv::ParticleShape::Sphere;
        ps->gravityModifier = 1.0f;
        ps->Play();
        ps->Simulate(3.25f);  // cycles 0, 1, 2 whole and the start of 3
        std::vector<bv::Vector3> out;
        for (const auto& p : ps->particles()) out.push_back(p.velocity);
        return out;
    };
    const auto a = spray(7);
    // Three whole cycles give 3 each, and the burst at 3.0 s adds 2; the one due at 3.5 s is not
    // reached. That makes 11, and needs looping, which is left at its default.
    EXPECT_EQ(a.size(), 3u * 3u + 2u);
    const auto b = spray(7);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
    EXPECT_NE(spray(8)[0], a[0]);
}

using AnimationTest = bvtest::EngineTest;

TEST_F(AnimationTest, PlaysANamedClipToItsEndOnce) {
    std::string error;
    // The slope of -180 at both keys equals -90 over 0.5 s, so the lid turns along a straight line
    // and its angle at any time is easy to work out.
    ASSERT_TRUE(bv::AnimationLibrary::AddClip("Crate/Opening", R"({"clip": {"length": 0.5, "curves": [
        {"path": "Lid", "rotation": {"x": [[0, 0, -180, -180], [0.5, -90, -180, -180]]}}],
        "events": [{"time": 0.1, "function": "Open", "string": "creak"}, {"time": 0.5, "function": "Open", "string": "done"}]}})",
                                              error))
        << error;
    auto* crate = bv::SceneObject::Create("Crate");
    auto* lid = bv::SceneObject::Create("Lid");
    lid->transform()->SetParent(crate->transform(), false);
    lid->transform()->SetLocalPosition({0, 1, 0});
    auto* listener = crate->AddComponent<StopListener>();
    auto* anim = crate->AddComponent<bv::Animation>();
    anim->clips = {bv::AnimationLibrary::LoadClip("Crate/Opening")};
    EXPECT_FALSE(anim->isPlaying());

    bv::LogCapture log;
    EXPECT_FALSE(anim->Play("Closing"));
    EXPECT_EQ(log.Count("no clip \"Closing\"", bv::LogLevel::Warning), 1);
    // The short name finds the clip stored as Crate/Opening.
    ASSERT_TRUE(anim->Play("Opening"));
    EXPECT_TRUE(anim->IsPlaying("Crate/Opening"));
    // Halfway through, the angle is -45 degrees, which reads back as 315.
    Frames(15);  // 0.25 s
    EXPECT_NEAR(lid->transform()->localEulerAngles().x, 315.0f, 0.5f);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"creak"});
    // 31 frames reach 0.517 s, so the event placed exactly at the clip's end must fire too.
    Frames(16);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"creak", "done"}));
    EXPECT_NEAR(lid->transform()->localEulerAngles().x, 270.0f, 0.5f) << "holds the last frame";
    EXPECT_EQ(lid->transform()->localPosition(), bv::Vector3(0, 1, 0)) << "unanimated properties untouched";

    anim->Play("Opening");
    // 0.05 s is short of the first event at 0.1 s, so stopping here must leave the list at two
    // calls. The 20 frames after Stop would have passed that event had the clip kept running.
    Frames(3);
    anim->Stop();
    const float x = lid->transform()->localEulerAngles().x;
    Frames(20);
    EXPECT_FLOAT_EQ(lid->transform()->localEulerAngles().x, x);
    EXPECT_EQ(listener->calls.size(), 2u);
}

}  // namespace
