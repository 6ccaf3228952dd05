/*
 * Turns a JSON description of a sound into mono samples in two stages. PlanSynthesis checks the
 * keys and settles the length; RenderPlan makes the audio from that plan, so a length is known
 * without rendering. Voices are summed into one buffer, with each track step that starts a note
 * rendered as a voice of its own, and the mix is then scaled and clamped. One noise generator runs
 * through all voices in order, so adding or moving a voice changes the noise of those after it.
 */
#include "engine/audio/AudioSynth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string_view>

namespace bv {
namespace {

using Json = nlohmann::json;
constexpr float kTwoPi = 6.28318530718f;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Times are in seconds. The negative defaults mean "not given"; a file can't write them, because
// the accepted ranges start at 0, so leaving the key out is the only way to get them.
struct Voice {
    Wave wave = Wave::Sine;
    float start = 0.0f;
    float length = -1.0f;  // gate; negative: attack + decay
    float freq = 440.0f;
    float freqEnd = -1.0f;  // negative: no slide
    bool expSlide = true;
    float duty = 0.5f;
    float gain = 1.0f;
    float attack = 0.005f, decay = 0.05f, sustain = 0.6f, release = 0.05f;
    float lowpass = 0.0f, lowpassEnd = -1.0f;
    float highpass = 0.0f;
    float vibrato = 0.0f, vibratoRate = 6.0f;  // depth in semitones, rate in Hz

    // With the default envelope and no length the gate is 0.005 + 0.05 = 0.055 s, and end() adds
    // the 0.05 s release.
    float gate() const { return length >= 0.0f ? length : attack + decay; }
    float end() const { return start + gate() + release; }
};

/// Reads keys of one JSON object, rejecting keys it was not told about (typos in sound files).
class Reader {
public:
    // Keeps references to j and error, so both must outlive the reader. Readers given the same
    // error string stop together: once one fails, the others read nothing more, and the first
    // message is the one kept. This also keeps later calls from looking up keys in a value that is
    // not an object.
    Reader(const Json& j, std::string where, std::string& error)
        : j_(j), where_(std::move(where)), error_(error) {
        if (!j_.is_object()) Fail("expected an object");
    }
    bool ok() const { return error_.empty(); }
    void Fail(const std::string& msg) {
        if (error_.empty()) error_ = (where_.empty() ? "" : where_ + ": ") + msg;
    }
    void Number(const char* key, float& v, float lo, float hi) {
        // Noted even when the key is absent or an error is pending, so that Finish knows it. A
        // missing key leaves v at its default.
        seen_.push_back(key);
        if (!ok() || !j_.contains(key)) return;
        const Json& x = j_[key];
        if (!x.is_number()) return Fail(std::string("\"") + key + "\" must be a number");
        const float f = x.get<float>();
        // Written as a negated range test so that a NaN would fail too.
        if (!(f >= lo && f <= hi)) {
            std::ostringstream s;
            s << "\"" << key << "\" must be within " << lo << ".." << hi;
            return Fail(s.str());
        }
        v = f;
    }
    void Bool(const char* key, bool& v) {
        seen_.push_back(key);
        if (!ok() || !j_.contains(key)) return;
        if (!j_[key].is_boolean()) return Fail(std::string("\"") + key + "\" must be true or false");
        v = j_[key].get<bool>();
    }
    bool String(const char* key, std::string& v) {
        seen_.push_back(key);
        if (!ok() || !j_.contains(key)) return false;
        if (!j_[key].is_string()) {
            Fail(std::string("\"") + key + "\" must be a string");
            return false;
        }
        v = j_[key].get<std::string>();
        return true;
    }
    // Does not check the child's type; the caller or a nested Reader does.
    const Json* Child(const char* key) {
        seen_.push_back(key);
        if (!ok() || !j_.contains(key)) return nullptr;
        return &j_[key];
    }
    // Call it after all reads, since any key not asked for by then counts as unknown.
    void Finish() {
        if (!ok()) return;
        for (auto& [key, value] : j_.items())
            if (std::find(seen_.begin(), seen_.end(), key) == seen_.end())
                return Fail("unknown key \"" + key + "\"");
    }
    const std::string& where() const { return where_; }

private:
    const Json& j_;
    std::string where_;
    std::string& error_;
    // Holds views, so keys passed in must outlive the reader, as string literals do.
    std::vector<std::string_view> seen_;
};

// Expects v to hold the defaults and overwrites only what the object names. On failure v may be
// partly filled.
bool ReadVoice(const Json& j, const std::string& where, Voice& v, std::string& error) {
    Reader r(j, where, error);
    std::string wave;
    if (r.String("wave", wave)) {
        if (wave == "sine")
            v.wave = Wave::Sine;
        else if (wave == "square")
            v.wave = Wave::Square;
        else if (wave == "saw")
            v.wave = Wave::Saw;
        else if (wave == "triangle")
            v.wave = Wave::Triangle;
        else if (wave == "noise")
            v.wave = Wave::Noise;
        else
            r.Fail("\"wave\" must be sine, square, saw, triangle or noise");
    }
    r.Number("start", v.start, 0.0f, 600.0f);
    r.Number("length", v.length, 0.0f, 600.0f);
    r.Number("freq", v.freq, 0.0f, 20000.0f);
    r.Number("freqEnd", v.freqEnd, 0.0f, 20000.0f);
    std::string slide;
    if (r.String("slide", slide)) {
        if (slide == "exp")
            v.expSlide = true;
        else if (slide == "linear")
            v.expSlide = false;
        else
            r.Fail("\"slide\" must be exp or linear");
    }
    r.Number("duty", v.duty, 0.01f, 0.99f);
    r.Number("gain", v.gain, 0.0f, 8.0f);
    if (const Json* env = r.Child("envelope")) {
        // Shares error with r, so a bad envelope also stops the reads that follow and makes r.ok()
        // false.
        Reader e(*env, where + ".envelope", error);
        e.Number("attack", v.attack, 0.0f, 60.0f);
        e.Number("decay", v.decay, 0.0f, 60.0f);
        e.Number("sustain", v.sustain, 0.0f, 1.0f);
        e.Number("release", v.release, 0.0f, 60.0f);
        e.Finish();
    }
    r.Number("lowpass", v.lowpass, 0.0f, 20000.0f);
    r.Number("lowpassEnd", v.lowpassEnd, 0.0f, 20000.0f);
    r.Number("highpass", v.highpass, 0.0f, 20000.0f);
    r.Number("vibrato", v.vibrato, 0.0f, 12.0f);
    r.Number("vibratoRate", v.vibratoRate, 0.0f, 50.0f);
    r.Finish();
    return r.ok();
}

/// Small, fast and the same everywhere: noise must not depend on the library's generator.
struct XorShift {
    std::uint32_t s;
    // A zero state would stay zero through every shift, so a zero seed is replaced.
    explicit XorShift(std::uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    float Next() {  // -1..1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the 32-bit state to the range: 1073741824 gives -0.5 and 3221225472 gives 0.5.
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// Level at t seconds into the voice: a linear rise to 1, a linear fall to sustain, then the
// release after the gate. With the defaults, t = 0.03 is halfway through the decay and gives 0.8.
float Envelope(const Voice& v, float t) {
    const float gate = v.gate();
    auto held = [&](float x) {
        if (x < v.attack) return v.attack > 0.0f ? x / v.attack : 1.0f;
        x -= v.attack;
        // A decay of 0 never gets here, because x is not below 0, so nothing is divided by zero.
        if (x < v.decay) return 1.0f + (v.sustain - 1.0f) * (x / v.decay);
        return v.sustain;
    };
    if (t < gate) return held(t);
    const float r = t - gate;
    if (r >= v.release) return 0.0f;
    // Fades from the level reached at the gate, not from sustain, so a short gate makes no jump:
    // attack 0.1 with gate 0.05 releases from 0.5. A release of 0 has already returned above.
    return held(gate) * (1.0f - r / v.release);
}

// Value at fraction u of the way. From 100 to 400 at u = 0.5 the exponential slide gives 200 and
// the linear one 250. With a zero at either end there is no usable ratio, so the slide is linear.
float Slide(float from, float to, float u, bool exp) {
    if (to < 0.0f) return from;
    if (exp && from > 0.0f && to > 0.0f) return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

/// Adds one voice into out starting at its start time; pitchScale moves the voice to a note.
void Render(const Voice& v, float pitchScale, float gainScale, int rate, XorShift& rng,
            std::vector<float>& out, bool wrap) {
    const int first = static_cast<int>(std::lround(v.start * static_cast<float>(rate)));
    const int count = static_cast<int>(std::ceil((v.gate() + v.release) * static_cast<float>(rate)));
    // The slides are spread over gate plus release, so pitch and filter keep moving while the
    // sound fades.
    const float span = std::max(v.gate() + v.release, 1e-6f);
    const float dt = 1.0f / static_cast<float>(rate);
    const int n = static_cast<int>(out.size());
    // An empty buffer would make the wrap below a modulo by zero.
    if (n == 0) return;
    float phase = 0.0f;
    float held = rng.Next();
    float lp = 0.0f, hp = 0.0f;
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        if (at >= n) {
            // One-off voices are cut at the end of the buffer. In a loop the rest lands at the
            // start: with 22050 samples, position 22060 becomes 10.
            if (!wrap) break;
            at %= n;
        }
        const float t = static_cast<float>(i) * dt;
        const float u = t / span;
        float f = Slide(v.freq, v.freqEnd, u, v.expSlide) * pitchScale;
        // Depth is in semitones, so 12 swings the frequency between half and double.
        if (v.vibrato > 0.0f) f *= std::pow(2.0f, v.vibrato / 12.0f * std::sin(kTwoPi * v.vibratoRate * t));
        // Phase is accumulated rather than computed as f * t, so the waveform stays continuous
        // while the frequency slides. The wrap has to be noted before floor removes it, because
        // noise uses it to pick its next value: at 2205 Hz and a rate of 22050, about every tenth
        // sample.
        phase += f * dt;
        const bool wrapped = phase >= 1.0f;
        phase -= std::floor(phase);
        float s = 0.0f;
        switch (v.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Square:
                s = phase < v.duty ? 1.0f : -1.0f;
                break;
            case Wave::Saw:
                s = 2.0f * phase - 1.0f;
                break;
            case Wave::Triangle:
                // Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then back down.
                s = 1.0f - 4.0f * std::fabs(phase - 0.5f);
                break;
            case Wave::Noise:
                // A noise frequency holds each value for one period: low values rumble, 0 hisses.
                if (f <= 0.0f || wrapped) held = rng.Next();
                s = f <= 0.0f ? rng.Next() : held;
                break;
        }
        if (v.lowpass > 0.0f) {
            const float fc = Slide(v.lowpass, v.lowpassEnd, u, true);
            // Share of the gap to the input that the filter closes in one sample: a 1000 Hz cutoff
            // at a rate of 22050 gives about 0.25. It is worked out for each sample because the
            // cutoff can slide.
            const float a = 1.0f - std::exp(-kTwoPi * fc * dt);
            lp += a * (s - lp);
            s = lp;
        }
        if (v.highpass > 0.0f) {
            const float a = 1.0f - std::exp(-kTwoPi * v.highpass * dt);
            // hp follows the slow part of the signal, and subtracting it leaves the highs. It
            // works on the output of the low-pass.
            hp += a * (s - hp);
            s -= hp;
        }
        // Added, since voices overlap. The sum may go beyond -1..1 here; RenderPlan brings it
        // back.
        out[static_cast<size_t>(at)] += s * Envelope(v, t) * v.gain * gainScale;
    }
}

std::uint32_t HashName(const std::string& s) {
    std::uint32_t h = 2166136261u;
    // Reads bytes as unsigned, so a name hashes the same whether or not the platform's char is
    // signed.
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A step is a note name, "x" for the voice at its own pitch, "-" to hold the note before it, or
// "." for a rest. ReadTracks refuses an empty list, and RenderPlan relies on that when it takes
// steps modulo their count.
struct Track {
    Voice voice;
    std::vector<std::string> steps;
    float gain = 1.0f;
};

bool ReadTracks(const Json& list, std::vector<Track>& tracks, std::string& error) {
    if (!list.is_array() || list.empty()) {
        error = "\"tracks\" must be a non-empty list";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "tracks[" + std::to_string(i) + "]";
        Reader r(list[i], where, error);
        Track t;
        if (const Json* v = r.Child("voice")) {
            if (!ReadVoice(*v, where + ".voice", t.voice, error)) return false;
        } else {
            r.Fail("needs a \"voice\"");
        }
        std::string steps;
        if (!r.String("steps", steps)) r.Fail("needs \"steps\"");
        float repeat = 1.0f;
        r.Number("repeat", repeat, 1.0f, 256.0f);
        r.Number("gain", t.gain, 0.0f, 8.0f);
        r.Finish();
        if (!r.ok()) return false;
        std::istringstream in(steps);
        std::vector<std::string> one;
        for (std::string tok; in >> tok;) {
            // Bad notes are refused here, because RenderPlan uses the result of NoteFrequency
            // without checking it.
            if (tok != "." && tok != "-" && tok != "x" && NoteFrequency(tok) <= 0.0f) {
                error = fmt::format("{}: \"{}\" is not a note, x, - or .", where, tok);
                return false;
            }
            one.push_back(tok);
        }
        if (one.empty()) {
            error = where + ": \"steps\" is empty";
            return false;
        }
        // The fraction is dropped, so a repeat of 2.9 plays the steps twice.
        for (int k = 0; k < static_cast<int>(repeat); ++k)
            t.steps.insert(t.steps.end(), one.begin(), one.end());
        tracks.push_back(std::move(t));
    }
    return true;
}

}  // namespace

// Takes a letter A to G, an optional # or b, and one octave digit 0 to 8; anything else gives 0,
// which callers treat as "not a note".
float NoteFrequency(const std::string& note) {
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0.0f;
    int semi = kSemis[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#')
        ++semi, ++i;
    else if (note[i] == 'b')
        --semi, ++i;
    // Exactly one character must be left. The size test comes first, so "C#" is refused before the
    // missing digit is read.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return 0.0f;
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz; C4 gives 60, about 261.6 Hz. Cb4 falls to 59, the
    // same as B3.
    const int midi = 12 * (note[i] - '0' + 1) + semi;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// The checked settings that PlanSynthesis fills in and RenderPlan only reads. step is the length
// of one step in seconds, and loopSteps is the step count of the longest track.
struct SynthRecipe {
    std::vector<Voice> voices;
    std::vector<Track> tracks;
    float gain = 1.0f, normalize = 0.9f, step = 0.0f;
    std::uint32_t seed = 0;
    size_t loopSteps = 0;
};

// Writes to out only after every check has passed, so a failed call leaves it as it was.
bool PlanSynthesis(const Json& params, const std::string& seedName, SynthPlan& out, std::string& error) {
    error.clear();
    Reader r(params, "", error);
    auto recipe = std::make_shared<SynthRecipe>();
    float rate = 22050.0f, duration = -1.0f, seed = -1.0f;
    float tempo = 120.0f, stepsPerBeat = 4.0f;
    r.Number("frequency", rate, 8000.0f, 48000.0f);
    r.Number("duration", duration, 0.001f, 600.0f);
    r.Number("gain", recipe->gain, 0.0f, 8.0f);
    r.Number("normalize", recipe->normalize, 0.0f, 1.0f);
    r.Number("seed", seed, 0.0f, 4294967295.0f);
    r.Number("tempo", tempo, 20.0f, 400.0f);
    r.Number("stepsPerBeat", stepsPerBeat, 1.0f, 16.0f);
    std::vector<Voice>& voices = recipe->voices;
    if (const Json* list = r.Child("voices")) {
        if (!list->is_array()) r.Fail("\"voices\" must be a list");
        for (size_t i = 0; r.ok() && i < list->size(); ++i) {
            Voice v;
            // A failed voice sets the error shared with r, which ends the loop.
            if (ReadVoice((*list)[i], "voices[" + std::to_string(i) + "]", v, error)) voices.push_back(v);
        }
    }
    std::vector<Track>& tracks = recipe->tracks;
    // The result can be ignored, because a failure also sets error and r.ok() below sees it.
    if (const Json* list = r.Child("tracks"); list && r.ok()) ReadTracks(*list, tracks, error);
    r.Finish();
    if (!r.ok()) return false;
    if (voices.empty() && tracks.empty()) {
        error = "needs \"voices\" or \"tracks\"";
        return false;
    }

    out.frequency = static_cast<int>(rate);
    // Without a seed the name supplies one, so a sound's noise repeats from run to run while
    // differently named sounds usually differ.
    recipe->seed = seed >= 0.0f ? static_cast<std::uint32_t>(seed) : HashName(seedName);
    // The defaults of 120 beats per minute and 4 steps per beat give 0.125 s, so 16 steps last 2
    // s.
    recipe->step = 60.0f / tempo / stepsPerBeat;
    for (const Track& t : tracks) recipe->loopSteps = std::max(recipe->loopSteps, t.steps.size());
    // A sequence is a loop: its length is whole steps and release tails wrap to the start.
    const bool loop = !tracks.empty();
    float length = loop ? static_cast<float>(recipe->loopSteps) * recipe->step : 0.0f;
    // A plain voice that ends after the last step makes the whole loop longer.
    for (const Voice& v : voices) length = std::max(length, v.end());
    // A given duration wins over the computed length, whether it is shorter or longer.
    if (duration > 0.0f) length = duration;
    // At least one sample, even when all times are zero.
    out.samples = static_cast<size_t>(std::max(1L, std::lround(length * rate)));
    out.recipe = std::move(recipe);
    return true;
}

void RenderPlan(const SynthPlan& plan, SynthResult& out) {
    out.frequency = plan.frequency;
    out.samples.assign(plan.samples, 0.0f);
    // A plan without a recipe renders as silence of the planned length.
    if (!plan.recipe) return;
    const SynthRecipe& recipe = *plan.recipe;
    // Seeded anew on each call, so rendering the same plan again gives the same samples, as a clip
    // needs after its samples were released.
    XorShift rng(recipe.seed);
    const bool loop = !recipe.tracks.empty();
    const float step = recipe.step;
    const size_t loopSteps = recipe.loopSteps;
    for (const Voice& v : recipe.voices) Render(v, 1.0f, 1.0f, out.frequency, rng, out.samples, false);
    for (const Track& t : recipe.tracks) {
        // The pitch factor below divides by this, so a voice with frequency 0 uses 440 instead.
        const float base = t.voice.freq > 0.0f ? t.voice.freq : 440.0f;
        // Shorter tracks repeat to fill the loop.
        for (size_t s = 0; s < loopSteps; ++s) {
            const std::string& tok = t.steps[s % t.steps.size()];
            // Holds are skipped here because the note before them has already counted them.
            if (tok == "." || tok == "-") continue;
            // Counts the note's own step and the "-" steps after it, looking past the end of the
            // track to its start. "C4 - - ." holds for 3 steps; at 0.125 s each and without a
            // length of its own, the note gets a gate of 0.3375 s.
            size_t held = 1;
            while (held < t.steps.size() && t.steps[(s + held) % t.steps.size()] == "-") ++held;
            Voice note = t.voice;
            note.start = static_cast<float>(s) * step + t.voice.start;
            // A voice without its own length holds for its steps; drums keep their fixed gate.
            if (note.length < 0.0f) note.length = static_cast<float>(held) * step * 0.9f;
            // Scales the whole slide, not just its start: A5 on a 440 Hz voice gives 2 and doubles
            // freqEnd too.
            const float pitch = tok == "x" ? 1.0f : NoteFrequency(tok) / base;
            Render(note, pitch, t.gain, out.frequency, rng, out.samples, loop);
        }
    }

    float peak = 0.0f;
    for (float& s : out.samples) {
        s *= recipe.gain;
        peak = std::max(peak, std::fabs(s));
    }
    // Brings the loudest sample to normalize: a peak of 0.45 with 0.9 doubles everything. Silence,
    // or a normalize of 0, keeps the level, and the clamp below then cuts whatever exceeds the
    // range.
    const float scale = recipe.normalize > 0.0f && peak > 0.0f ? recipe.normalize / peak : 1.0f;
    for (float& s : out.samples) s = std::clamp(s * scale, -1.0f, 1.0f);
}

// Plans and renders in one go, for callers that need the samples at once. On failure out is left
// untouched.
bool Synthesise(const Json& params, const std::string& seedName, SynthResult& out, std::string& error) {
    SynthPlan plan;
    if (!PlanSynthesis(params, seedName, plan, error)) return false;
    RenderPlan(plan, out);
    return true;
}

}  // namespace bv
