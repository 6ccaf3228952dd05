#pragma once
/// AudioClip: mono sample data synthesised from assets/audio/<name>.json, cached by name for the process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"

namespace bv {

/// A sound or music loop held as mono float samples in -1..1.
class AudioClip : public Asset {
public:
    /// A clip from samples already made (tests, generated sounds).
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int frequency);
    /// A clip whose samples are made the first time they are asked for (a silent run never makes them).
    static std::unique_ptr<AudioClip> Deferred(std::string name, size_t samples, int frequency,
                                               std::function<std::vector<float>()> make);

    /// Clips are named by their file, not by the resources cache, so they keep their own name.
    const std::string& name() const { return clipName_; }
    /// Seconds of sound at the clip's own rate.
    float length() const;
    /// Sample frames (one channel).
    int samples() const { return static_cast<int>(sampleCount_); }
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    /// The samples, made now if they were deferred.
    const std::vector<float>& data() const;
    /// Whether the samples exist yet.
    bool ready() const { return !make_; }
    /// Drops the samples of a clip that can make them again (a synthesised one); the next data() makes
    /// them anew. Bytes freed (0 for clips made from given samples, or not made yet).
    std::size_t ReleaseSamples();
    /// Unique per clip made in this process; back-ends key their buffers by it.
    std::uint64_t id() const { return id_; }

private:
    AudioClip(std::string name, std::vector<float> samples, int frequency);
    std::string clipName_;
    mutable std::vector<float> data_;
    mutable std::function<std::vector<float>()> make_;
    std::function<std::vector<float>()> remake_;  // kept for ReleaseSamples
    size_t sampleCount_ = 0;
    int frequency_ = 22050;
    std::uint64_t id_ = 0;
};

/// The process-wide clip cache. A clip is synthesised the first time its name is asked for.
class AudioClips {
public:
    /// A clip added by name, else the clip of <Folder()>/<name>.json; null (logged once) when missing or
    /// invalid.
    static AudioClip* Get(const std::string& name);
    /// Like Get, reporting the reason instead of logging it.
    static AudioClip* Get(const std::string& name, std::string& error);
    /// Makes a clip available by its name, ahead of any file of that name (tests, generated sounds).
    static AudioClip* Add(std::unique_ptr<AudioClip> clip);
    /// Folder the parameter files are read from (default: <asset root>/audio).
    static std::string Folder();
    /// Drops the samples of every synthesised clip (low memory); each is made again when next played.
    /// Bytes freed. The back-ends' buffers of sounds heard already stay.
    static std::size_t ReleaseSynthesised();
};

/// Scene files name clips by string: `"clip": ["FootStep", "FootStep2"]`.
template <>
struct FieldCodec<AudioClip*> {
    static bool Read(AudioClip*& v, const Json& j, LoadContext& ctx) {
        v = nullptr;
        if (j.is_null()) return true;
        if (!j.is_string()) return ReadFailed(ctx, "an audio clip name", j);
        std::string why;
        v = AudioClips::Get(j.get<std::string>(), why);
        if (!v) {
            ctx.Fail("missing audio clip \"" + j.get<std::string>() + "\" (" + why + ")");
            return false;
        }
        return true;
    }
    static void Write(AudioClip* const& v, Json& j) {
        if (v)
            j = v->name();
        else
            j = nullptr;
    }
    static void Copy(AudioClip*& d, AudioClip* const& s, CloneContext&) { d = s; }
};

}  // namespace bv
