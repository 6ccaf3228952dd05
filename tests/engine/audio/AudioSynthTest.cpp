// The synthesiser: pitch, slides, envelopes, repeatable noise, looping sequences, strict parameter files,
// and every sound the game ships.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/base/Log.h"
#include "engine/scene/Resources.h"

namespace {

using Json = nlohmann::json;

// A failed synthesis is recorded but does not end the test, since a helper that returns a value
// cannot use ASSERT. The caller then goes on with whatever the result holds. The name passed is
// the same for every call.
bv::SynthResult Synth(const Json& params) {
    bv::SynthResult r;
    std::string error;
    EXPECT_TRUE(bv::Synthesise(params, "test", r, error)) << error;
    return r;
}

// A wave crosses zero twice a cycle, so the count is about 2 * frequency * seconds: 300 Hz over
// one second gives 600. Zero counts as positive, and the end is clamped to the samples there are.
int SignChanges(const bv::SynthResult& r, float from, float to) {
    const auto a = static_cast<size_t>(from * static_cast<float>(r.frequency));
    const auto b = std::min(r.samples.size(), static_cast<size_t>(to * static_cast<float>(r.frequency)));
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) n += (r.samples[i - 1] < 0.0f) != (r.samples[i] < 0.0f);
    return n;
}

/// Peak from t over a window of samples (a square wave sits at its envelope level, so 1 sample is enough).
float Level(const bv::SynthResult& r, float t, size_t window = 100) {
    // A time beyond the last sample gives 0, as the loop never runs. The default window of 100
    // samples spans two cycles of 440 Hz at 22050 Hz, so the peak of a sine is caught wherever the
    // window starts.
    const auto at = static_cast<size_t>(t * static_cast<float>(r.frequency));
    float peak = 0.0f;
    for (size_t i = at; i < at + window && i < r.samples.size(); ++i)
        peak = std::max(peak, std::fabs(r.samples[i]));
    return peak;
}

// Replaces any envelope the voice has with full level from start to end. With no release the sound
// lasts exactly its length, and no fade disturbs the counting of sign changes.
Json Flat(Json voice) {
    voice["envelope"] = {{"attack", 0.0}, {"decay", 0.0}, {"sustain", 1.0}, {"release", 0.0}};
    return voice;
}

}  // namespace

TEST(AudioSynth, EveryWaveformSoundsAtItsFrequency) {
    for (const char* wave : {"sine", "square", "saw", "triangle"}) {
        const auto r =
            Synth({{"normalize", 0}, {"voices", {Flat({{"wave", wave}, {"freq", 300}, {"length", 1.0}})}}});
        // One second at 22050 Hz, with nothing added because the flat envelope has no release.
        EXPECT_EQ(r.samples.size(), 22050u) << wave;
        EXPECT_NEAR(SignChanges(r, 0.0f, 1.0f), 600, 4) << wave;
    }
}

TEST(AudioSynth, SlidesAndNotesMoveThePitch) {
    const auto slide = Synth({{"voices", {Flat({{"freq", 800}, {"freqEnd", 200}, {"length", 1.0}})}}});
    // A straight-line fall would average 650 Hz and then 350 Hz, a ratio below 2, and fail. The
    // pitch has to drop faster at first, as it does when equal times give equal musical intervals.
    EXPECT_GT(SignChanges(slide, 0.0f, 0.5f), 2 * SignChanges(slide, 0.5f, 1.0f));

    // A note names the pitch; the voice's own frequency is only the reference.
    const auto note = Synth({{"tempo", 60},
                             {"stepsPerBeat", 1},
                             {"tracks", {{{"voice", Flat({{"freq", 440}})}, {"steps", "A3 - - -"}}}}});
    // A3 is 220 Hz, hence 440 changes in a second; the voice's own 440 Hz would give 880. Steps
    // last one second here, so the span from 0.5 to 1.5 s also shows that the note is held into
    // the first dash.
    EXPECT_NEAR(SignChanges(note, 0.5f, 1.5f), 440, 4);
}

TEST(AudioSynth, EnvelopeShapesTheLevel) {
    const auto r =
        Synth({{"normalize", 0},
               {"voices",
                {{{"wave", "square"},
                  {"freq", 100},
                  {"length", 0.5},
                  {"envelope", {{"attack", 0.1}, {"decay", 0.1}, {"sustain", 0.5}, {"release", 0.2}}}}}}});
    // The release follows the voice's length, 0.5 + 0.2 = 0.7 s, while attack and decay fall
    // inside it.
    EXPECT_NEAR(static_cast<float>(r.samples.size()) / 22050.0f, 0.7f, 0.001f);
    struct Case {
        float t, level;
    };
    // Halfway up the attack the level is 0.5, and at its end 1. Halfway through the decay it is
    // 0.75, between 1 and the sustain of 0.5, and halfway through the release it is 0.25. Reading
    // single samples works because the wave is square and normalising is off.
    for (Case c :
         {Case{0.05f, 0.5f}, Case{0.1f, 1.0f}, Case{0.15f, 0.75f}, Case{0.3f, 0.5f}, Case{0.6f, 0.25f}})
        EXPECT_NEAR(Level(r, c.t, 1), c.level, 0.01f) << "at " << c.t;
}

TEST(AudioSynth, NoiseRepeatsForTheSameSeedOnly) {
    const Json p = {{"voices", {{{"wave", "noise"}, {"freq", 0}, {"length", 0.1}}}}};
    bv::SynthResult a, b, c;
    std::string e;
    ASSERT_TRUE(bv::Synthesise(p, "Hit", a, e));
    ASSERT_TRUE(bv::Synthesise(p, "Hit", b, e));
    // Only the name differs from the calls above, and it is the name that seeds the noise.
    ASSERT_TRUE(bv::Synthesise(p, "Kick", c, e));
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
}

TEST(AudioSynth, SequenceLoopWrapsReleaseTailsToItsStart) {
    // One note on the last of four one-second steps, ringing 1 s past the loop's end.
    const auto r =
        Synth({{"tempo", 60},
               {"stepsPerBeat", 1},
               {"tracks",
                {{{"voice",
                   {{"wave", "sine"},
                    {"freq", 440},
                    {"length", 0.5},
                    {"envelope", {{"attack", 0}, {"decay", 0}, {"sustain", 1}, {"release", 1.0}}}}},
                  {"steps", ". . . x"}}}}});
    // The loop is as long as its steps, 4 * 1 s, and the release does not lengthen it.
    EXPECT_EQ(r.samples.size(), 4u * 22050u);
    EXPECT_GT(Level(r, 0.2f), 0.1f);  // the tail, heard at the loop's start
    EXPECT_EQ(Level(r, 2.0f), 0.0f);  // nothing between
    EXPECT_GT(Level(r, 3.2f), 0.5f);  // the note itself
}

TEST(AudioSynth, RejectsBadParametersNamingTheKey) {
    struct Case {
        Json params;
        const char* mentions;
    };
    // The rows cover misspelt keys inside a voice and at the top level, an unknown wave, a value
    // out of range, a bad note within the steps, and parameters with nothing to play. In the last
    // row the error has to name a key that is absent from the input.
    const Case cases[] = {
        {{{"voices", {{{"wave", "sine"}, {"frq", 100}}}}}, "frq"},
        {{{"voices", {{{"wave", "piano"}}}}}, "wave"},
        {{{"voices", {{{"envelope", {{"sustain", 2}}}}}}}, "sustain"},
        {{{"tempoo", 100}, {"voices", {{{"wave", "sine"}}}}}, "tempoo"},
        {{{"tracks", {{{"voice", {{"wave", "sine"}}}, {"steps", "C4 H4"}}}}}, "H4"},
        {{{"frequency", 22050}}, "voices"},
    };
    for (const Case& c : cases) {
        bv::SynthResult r;
        std::string error;
        EXPECT_FALSE(bv::Synthesise(c.params, "bad", r, error)) << c.params.dump();
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(AudioSynth, NoteNames) {
    struct Case {
        const char* note;
        float hz;
    };
    // Sharps and flats of one pitch agree, as C#4 and Db4 do. Whatever is not accepted as a note
    // gives 0: an unknown letter, a missing octave, octave 9 and a lower-case letter.
    for (Case c : {Case{"A4", 440.0f}, Case{"A3", 220.0f}, Case{"C4", 261.63f}, Case{"C#4", 277.18f},
                   Case{"Db4", 277.18f}, Case{"Bb2", 116.54f}, Case{"H4", 0.0f}, Case{"A", 0.0f},
                   Case{"A9", 0.0f}, Case{"a4", 0.0f}})
        EXPECT_NEAR(bv::NoteFrequency(c.note), c.hz, 0.01f) << c.note;
}

TEST(AudioClips, EveryShippedSoundSynthesisesAndIsCached) {
    // The asset root is shared by the whole process, so the old one is kept here and put back at
    // the end.
    const std::string root = bv::Resources::AssetRoot();
    bv::Resources::SetAssetRoot(BV_DEFAULT_ASSET_DIR);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(bv::AudioClips::Folder())) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        std::string error;
        bv::AudioClip* clip = bv::AudioClips::Get(name, error);
        ASSERT_NE(clip, nullptr) << name << ": " << error;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.0f) << name;
        EXPECT_LT(clip->length(), 60.0f) << name;
        float peak = 0.0f;
        // Clips made from files render their samples on the first call to data(), so this is where
        // each shipped sound is really synthesised.
        for (float s : clip->data()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f) << name << " is nearly silent";
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_EQ(bv::AudioClips::Get(name), clip);
        ++count;
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(count, 0);
    bv::Resources::SetAssetRoot(root);
}

TEST(AudioClips, MissingOrUnsafeNamesAreNullAndLoggedOnce) {
    // The cache lives for the process: a fresh name per run keeps repeated runs meaningful.
    static int run = 0;
    const std::string name = "NoSuchClip" + std::to_string(++run);
    bv::LogCapture log;
    EXPECT_EQ(bv::AudioClips::Get(name), nullptr);
    EXPECT_EQ(bv::AudioClips::Get(name), nullptr);
    // Two requests leave one line. The closing quote is part of the search so that NoSuchClip1
    // does not also match NoSuchClip10.
    EXPECT_EQ(log.Count(name + "\""), 1);
    std::string error;
    EXPECT_EQ(bv::AudioClips::Get("../resources/AudioPlayer", error), nullptr);
    EXPECT_EQ(error, "not a clip name");
}

TEST(AudioClips, FileClipIsCheckedWhenAskedForAndMadeOnFirstUse) {
    // A private asset root, so no other test has made this clip yet.
    const std::string root = bv::Resources::AssetRoot();
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("bv-clip-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "audio");
    const Json params = {
        {"voices", {{{"wave", "noise"}, {"length", 0.2}}, {{"wave", "square"}, {"start", 0.1}}}}};
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a clip is asked for.
    std::ofstream(dir / "audio" / "Deferred.json") << params.dump();
    std::ofstream(dir / "audio" / "Broken.json") << R"({"voices": [{"wave": "piano"}]})";
    bv::Resources::SetAssetRoot(dir.string());

    std::string error;
    EXPECT_EQ(bv::AudioClips::Get("Broken", error), nullptr)
        << "a bad file fails when asked for, not when played";
    EXPECT_NE(error.find("wave"), std::string::npos) << error;

    bv::AudioClip* clip = bv::AudioClips::Get("Deferred", error);
    ASSERT_NE(clip, nullptr) << error;
    bv::SynthResult same;  // the file rendered directly, its noise seeded by the clip's name
    ASSERT_TRUE(bv::Synthesise(params, "Deferred", same, error)) << error;
    // The order of these checks matters: the sample count and length have to be known while the
    // clip is not ready, and the first call to data() makes it ready for good.
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(static_cast<size_t>(clip->samples()), same.samples.size());
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(same.samples.size()) / 22050.0f);
    EXPECT_FALSE(clip->ready()) << "the length alone makes nothing";
    EXPECT_EQ(clip->data(), same.samples) << "the samples a direct render of the file makes";
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(&clip->data(), &clip->data()) << "made once";

    bv::Resources::SetAssetRoot(root);
    std::filesystem::remove_all(dir);
}
