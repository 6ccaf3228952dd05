/*
 * Finds, loads and caches clips by name. A lookup tries clips added in code, then files already
 * loaded, then paths that failed before, and only then reads the JSON file. Loading checks the
 * file and fixes the clip's length, but the samples are rendered by the first call to data(). A
 * synthesised clip keeps its generating function, so its samples can be dropped and rendered again
 * later.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>

#include "engine/audio/AudioSynth.h"
#include "engine/base/Log.h"
#include "engine/io/AssetFiles.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace bv {
namespace {

// Starts at 1, so 0, the default of id_, never belongs to a constructed clip.
std::uint64_t g_nextClipId = 1;

// Clips are never erased from here, only moved between containers, so a pointer from Get or Add
// stays valid as long as the cache exists. A failed path is not tried again either, even if its
// file appears later.
struct ClipCache {
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> added;  // by name; wins over files
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> files;  // by path: roots can change
    std::map<std::string, std::string, std::less<>> failed;                // path -> reason, reported once
    std::vector<std::unique_ptr<AudioClip>> replaced;                      // sources may still hold them
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

// Keeps a name from leading out of the audio folder once it is joined to the path. Subfolders are
// allowed: "steps/grass" passes, "../grass" does not.
bool SafeClipName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

}  // namespace

// The count is taken from data_, because samples has already been moved from by then. The fallback
// rate keeps length() from dividing by zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : clipName_(std::move(name)),
      data_(std::move(samples)),
      sampleCount_(data_.size()),
      frequency_(frequency > 0 ? frequency : 22050),
      id_(g_nextClipId++) {}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), frequency));
}

std::unique_ptr<AudioClip> AudioClip::Deferred(std::string name, size_t samples, int frequency,
                                               std::function<std::vector<float>()> make) {
    auto clip = Create(std::move(name), {}, frequency);
    // Set by hand because the clip was created with an empty vector; length() and samples() answer
    // from this before anything is rendered.
    clip->sampleCount_ = samples;
    clip->remake_ = make;
    clip->make_ = std::move(make);
    return clip;
}

const std::vector<float>& AudioClip::data() const {
    if (make_) {
        // Moved out and cleared first, so the function is released after use and ready() turns
        // true.
        auto make = std::move(make_);
        make_ = nullptr;
        data_ = make();
        data_.resize(sampleCount_, 0.0f);  // the length was promised before the samples existed
    }
    return data_;
}

std::size_t AudioClip::ReleaseSamples() {
    // Returns 0 for clips built from given samples, for clips still waiting to be made and for
    // empty ones.
    if (!remake_ || make_ || data_.empty()) return 0;
    const std::size_t bytes = data_.capacity() * sizeof(float);
    data_ = {};
    make_ = remake_;
    return bytes;
}

float AudioClip::length() const { return static_cast<float>(sampleCount_) / static_cast<float>(frequency_); }

std::string AudioClips::Folder() { return Resources::AssetRoot() + "/audio"; }

AudioClip* AudioClips::Get(const std::string& name) {
    ClipCache& cache = Cache();
    // Looked up before the call below, which records a new failure itself and would make it seem
    // already reported.
    const bool reported = cache.failed.count(Folder() + "/" + name + ".json") > 0;
    std::string error;
    AudioClip* clip = Get(name, error);
    if (!clip && !reported) Log::Error("audio clip \"{}\" not loaded: {}", name, error);
    return clip;
}

AudioClip* AudioClips::Get(const std::string& name, std::string& error) {
    ClipCache& cache = Cache();
    // Comes before the name check, so a clip added in code may have any name.
    if (auto it = cache.added.find(name); it != cache.added.end()) return it->second.get();
    if (!SafeClipName(name)) {
        error = "not a clip name";
        return nullptr;
    }
    const std::string path = Folder() + "/" + name + ".json";
    if (auto it = cache.files.find(path); it != cache.files.end()) return it->second.get();
    if (auto it = cache.failed.find(path); it != cache.failed.end()) {
        error = it->second;
        return nullptr;
    }
    auto fail = [&](std::string why) -> AudioClip* {
        error = why;
        cache.failed.emplace(path, std::move(why));
        return nullptr;
    };
    if (!AssetFiles::Exists(path)) return fail("no file " + path);
    Json j;
    std::string why;
    if (!SceneLoader::ReadJsonFile(path, j, why)) return fail(why);
    SynthPlan plan;
    if (!PlanSynthesis(j, name, plan, why)) return fail(path + ": " + why);
    // Checked now, rendered on first play: most clips of a level are never heard in a headless run.
    auto clip = AudioClip::Deferred(name, plan.samples, plan.frequency, [plan] {
        SynthResult r;
        RenderPlan(plan, r);
        return std::move(r.samples);
    });
    return cache.files.emplace(path, std::move(clip)).first->second.get();
}

std::size_t AudioClips::ReleaseSynthesised() {
    std::size_t bytes = 0;
    for (auto& [path, clip] : Cache().files) bytes += clip->ReleaseSamples();
    for (auto& [name, clip] : Cache().added) bytes += clip->ReleaseSamples();
    return bytes;
}

AudioClip* AudioClips::Add(std::unique_ptr<AudioClip> clip) {
    ClipCache& cache = Cache();
    // The clip must not be null, since its name is the key. Replacing a clip of the same name
    // moves the old one to replaced instead of deleting it.
    auto& slot = cache.added[clip->name()];
    if (slot) cache.replaced.push_back(std::move(slot));
    slot = std::move(clip);
    return slot.get();
}

}  // namespace bv
