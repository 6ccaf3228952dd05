// Sources on the null back-end: play time, loop, pitch, pause, one-shots, enable/disable; and the audio
// system's choice of output.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace {

// The cast cuts the sample count down to a whole number, so 0.5 s gives 11025 samples and 0.25 s
// gives 5512. Every sample is 0.5. The caller owns the clip, while the tests hand sources a raw
// pointer to it, so it has to outlive its playing.
std::unique_ptr<bv::AudioClip> Tone(const char* name, float seconds) {
    return bv::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 22050.0f), 0.5f),
                                 22050);
}

class AudioSourceTest : public bvtest::EngineTest {
protected:
    // The base set-up comes first because the engine is used on the next line. The audio system is
    // added before the source is created.
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSystem(
            std::make_unique<bv::AudioSystem>(bv::AudioSystem::Options{bv::AudioSystem::Output::Null}));
        obj = bv::SceneObject::Create("Speaker");
        source = obj->AddComponent<bv::AudioSource>();
    }
    std::unique_ptr<bv::AudioClip> half = Tone("Half", 0.5f);
    std::unique_ptr<bv::AudioClip> short_ = Tone("Short", 0.1f);
    bv::SceneObject* obj = nullptr;
    bv::AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, ClipPlaysForItsLengthScaledByPitchOrLoops) {
    struct Case {
        float pitch;
        bool loop;
        int framesPlaying;  // still playing after this many frames of 1/60 s
        int framesStopped;  // stopped after this many
    };
    // The half-second clip lasts 30 frames at pitch 1, 15 at pitch 2 and 60 at pitch 0.5. Each row
    // looks one frame before and one frame after that end, so an error of two frames in either
    // direction fails. The looping row runs for 600 frames, twenty times the clip's length.
    for (Case c : {Case{1.0f, false, 29, 31}, Case{2.0f, false, 14, 16}, Case{0.5f, false, 59, 61},
                   Case{1.0f, true, 29, 600}}) {
        source->clip = half.get();
        source->pitch = c.pitch;
        source->loop = c.loop;
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        Frames(c.framesPlaying);
        EXPECT_TRUE(source->isPlaying()) << "pitch " << c.pitch;
        // Clip time advances by real time times pitch: 14 frames at pitch 2 give 14 / 60 * 2 =
        // 0.467 s.
        EXPECT_NEAR(source->time(), std::min(0.5f, c.framesPlaying / 60.0f * c.pitch), 0.02f);
        Frames(c.framesStopped - c.framesPlaying);
        EXPECT_EQ(source->isPlaying(), c.loop) << "pitch " << c.pitch;
        // All rows share one source, and the looping one never ends by itself, so each row stops
        // it before the next.
        source->Stop();
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeUntilUnpaused) {
    source->clip = half.get();
    source->Play();
    Frames(12);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const float t = source->time();
    EXPECT_NEAR(t, 0.2f, 0.02f);
    // Two seconds is four times the clip's length, so a clock still running under the pause would
    // show here.
    Frames(120);
    EXPECT_FLOAT_EQ(source->time(), t);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // With the 12 frames before the pause this makes 29 of the clip's 30, and the two after it
    // pass the end. Resuming from zero would leave the source playing at the last check.
    Frames(17);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndEndOnTheirOwn) {
    source->clip = half.get();
    source->loop = true;  // one-shots ignore it
    source->Play();
    source->PlayOneShot(short_.get());
    source->PlayOneShot(short_.get(), 0.5f);
    EXPECT_EQ(source->clip, half.get());
    EXPECT_EQ(source->oneShotCount(), 2);
    // The main clip is listed first, then the one-shots in the order they were asked for, the same
    // clip twice if it was played twice.
    EXPECT_EQ(source->playingClips(),
              (std::vector<const bv::AudioClip*>{half.get(), short_.get(), short_.get()}));
    // The short clip lasts 6 frames, so both one-shots are over after 7, while the looping clip
    // goes on.
    Frames(7);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_TRUE(source->isPlaying());

    // A one-shot alone counts as playing; Stop ends everything.
    source->Stop();
    source->PlayOneShot(short_.get());
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
    source->Play();  // no clip: nothing
    EXPECT_FALSE(source->isPlaying());

    // The clip is assigned while the object is inactive, so it is in place when activation
    // triggers play on awake. The test leaves playOnAwake at its default here.
    obj->SetActive(false);
    source->clip = half.get();
    obj->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(bv::AudioSource::CountPlaying(), 1);

    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // a disabled source stays silent
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(bv::AudioSource::CountPlaying(), 0);

    // The clip is still assigned, so only this flag keeps the source from starting when it is
    // enabled again.
    source->playOnAwake = false;
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourceKeepsPlaying) {
    source->clip = half.get();
    source->mute = true;
    source->Play();
    Frames(10);
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSystem, NoDeviceMuteOrNullGiveTheNullBackEndAndOneLogLine) {
    struct Case {
        const char* what;
        bv::AudioSystem::Options options;
    };
    const Case cases[] = {
        {"no such device", {bv::AudioSystem::Output::Device, "no-such-output-device"}},
        {"muted", {bv::AudioSystem::Output::Device, "", true}},
        {"null asked for", {bv::AudioSystem::Output::Null}},
    };
    for (const Case& c : cases) {
        // The capture exists before the system is created, so a line logged during creation is
        // counted. The count is read after 20 frames and must still be 1, which rules out a line
        // per frame.
        bv::LogCapture log;
        bv::Engine engine;
        auto* sys = engine.AddSystem(std::make_unique<bv::AudioSystem>(c.options));
        EXPECT_TRUE(sys->isNull()) << c.what;

        // Play time is still tracked.
        auto clip = Tone("Beep", 0.25f);
        auto* s = bv::SceneObject::Create("Speaker")->AddComponent<bv::AudioSource>();
        s->clip = clip.get();
        s->Play();
        // A quarter of a second is 15 frames, so the clip is still playing after 10 and over after
        // 20.
        engine.Run(10);
        EXPECT_TRUE(s->isPlaying()) << c.what;
        engine.Run(10);
        EXPECT_FALSE(s->isPlaying()) << c.what;
        EXPECT_EQ(log.Count("null back-end"), 1) << c.what;
    }
}

TEST(AudioSystem, SourcesWithoutAnAudioSystemStillKeepTime) {
    bv::Engine engine;
    auto clip = Tone("Beep", 0.25f);
    auto* s = bv::SceneObject::Create("Speaker")->AddComponent<bv::AudioSource>();
    s->clip = clip.get();
    s->Play();
    engine.Run(10);
    EXPECT_TRUE(s->isPlaying());
    engine.Run(10);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, NullOutputPlaysADeferredClipWithoutMakingIt) {
    bool made = false;
    // The length comes from the promised 11025 samples at 22050 Hz, half a second or 30 frames, so
    // the source can end on time without running the maker. The flag is captured by reference and
    // would record any call.
    auto clip = bv::AudioClip::Deferred("Later", 11025, 22050, [&made] {
        made = true;
        return std::vector<float>(11025, 0.25f);
    });
    source->clip = clip.get();
    source->Play();
    source->PlayOneShot(clip.get());
    Frames(10);
    EXPECT_TRUE(source->isPlaying());
    Frames(30);
    EXPECT_FALSE(source->isPlaying()) << "it ends after its promised half second";
    EXPECT_FALSE(made);
}
