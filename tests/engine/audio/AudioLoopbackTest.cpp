// The OpenAL path, mixed offline on a loopback device in step with the frame clock: what is heard,
// what silences it, and where positioned sounds sit around the listener.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

std::unique_ptr<bv::AudioClip> Sine(float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * 22050.0f));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.8f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / 22050.0f);
    return bv::AudioClip::Create("Sine", std::move(s), 22050);
}

class AudioLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        sys = engine.AddSystem(
            std::make_unique<bv::AudioSystem>(bv::AudioSystem::Options{bv::AudioSystem::Output::Loopback}));
        out = dynamic_cast<bv::OpenALBackend*>(&sys->backend());
        if (!out) GTEST_SKIP() << "no loopback device in this OpenAL library";
        listener = bv::SceneObject::Create("Camera");
        listener->AddComponent<bv::AudioListener>();
        speaker = bv::SceneObject::Create("Speaker");
        source = speaker->AddComponent<bv::AudioSource>();
        source->clip = clip.get();
    }
    /// Peak of each channel in the last of a few frames: a change made now reaches the output at the
    /// end of this frame and the mixer fades gains over the next one.
    std::pair<float, float> Heard() {
        engine.Run(3);
        return {out->lastPeak(0), out->lastPeak(1)};
    }
    float Loudness() {
        auto [l, r] = Heard();
        return std::max(l, r);
    }

public:  // the case tables below reach in through a reference to the fixture
    bv::Engine engine;
    bv::AudioSystem* sys = nullptr;
    bv::OpenALBackend* out = nullptr;
    std::unique_ptr<bv::AudioClip> clip = Sine(1.0f);
    bv::SceneObject* listener = nullptr;
    bv::SceneObject* speaker = nullptr;
    bv::AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioLoopbackTest, PlayingSourceIsHeardUntilSomethingSilencesIt) {
    EXPECT_EQ(Loudness(), 0.0f);
    source->Play();
    EXPECT_GT(Loudness(), 0.2f);

    struct Case {
        const char* what;
        void (*silence)(AudioLoopbackTest&);
        void (*restore)(AudioLoopbackTest&);
    };
    const Case cases[] = {
        {"source mute", [](AudioLoopbackTest& t) { t.source->mute = true; },
         [](AudioLoopbackTest& t) { t.source->mute = false; }},
        {"volume 0", [](AudioLoopbackTest& t) { t.source->volume = 0.0f; },
         [](AudioLoopbackTest& t) { t.source->volume = 1.0f; }},
        {"system muted", [](AudioLoopbackTest& t) { t.sys->SetMuted(true); },
         [](AudioLoopbackTest& t) { t.sys->SetMuted(false); }},
        {"group volume 0",
         [](AudioLoopbackTest& t) {
             t.source->outputAudioMixerGroup = "SFX";
             t.sys->SetGroupVolume("SFX", 0.0f);
         },
         [](AudioLoopbackTest& t) { t.sys->SetGroupVolume("SFX", 1.0f); }},
    };
    for (const Case& c : cases) {
        source->loop = true;
        c.silence(*this);
        EXPECT_EQ(Loudness(), 0.0f) << c.what;
        EXPECT_TRUE(source->isPlaying()) << c.what;
        c.restore(*this);
        EXPECT_GT(Loudness(), 0.2f) << c.what;
    }

    source->Stop();
    EXPECT_EQ(Loudness(), 0.0f);
}

TEST_F(AudioLoopbackTest, ClipEndsAfterItsLengthOfMixedTime) {
    source->Play();
    engine.Run(55);
    EXPECT_TRUE(source->isPlaying());
    engine.Run(10);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioLoopbackTest, PositionedSoundsSitAroundTheListener) {
    source->spatialBlend = 1.0f;
    source->loop = true;
    source->Play();
    struct Case {
        const char* what;
        bv::Vector3 at;
        float listenerYaw;
        bool louderRight;
    };
    // The side camera looks along -Z (yaw 180): world +X is then on its left.
    for (Case c : {Case{"right", {3, 0, 0}, 0.0f, true}, Case{"left", {-3, 0, 0}, 0.0f, false},
                   Case{"+X seen from the side camera", {3, 0, 0}, 180.0f, false}}) {
        speaker->transform()->SetPosition(c.at);
        listener->transform()->SetRotation(bv::Quaternion::Euler(0, c.listenerYaw, 0));
        auto [l, r] = Heard();
        EXPECT_EQ(r > l, c.louderRight) << c.what << ": left " << l << " right " << r;
    }

    // Beyond the minimum distance the level falls with distance; a flat sound does not.
    listener->transform()->SetRotation(bv::Quaternion::identity());
    source->minDistance = 1.0f;
    speaker->transform()->SetPosition({0, 0, 2});
    const float near = Loudness();
    speaker->transform()->SetPosition({0, 0, 20});
    const float far = Loudness();
    EXPECT_LT(far, near * 0.3f);
    source->spatialBlend = 0.0f;
    EXPECT_GT(Loudness(), near);
}
