/*
 * Settles on one back-end at construction and keeps it, falling back to the null one so that
 * backend_ is never null afterwards. Each frame OnFrameBegin hands the elapsed real time to the
 * back-end, then OnRender gives the enabled sources the listener's pose so they can push their own
 * state.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace bv {

// Mute wins over the requested output: with mute set and Output::Loopback no device is opened at
// all. A failed open leaves backend_ empty with the reason in error, and the last line then fills
// the gap.
AudioSystem::AudioSystem(Options options) {
    std::string error;
    if (options.mute) {
        Log::Info("audio: muted; using the null back-end (no sound is played)");
    } else if (options.output == Output::Device) {
        backend_ = OpenALBackend::OpenDevice(options.device, error);
        if (!backend_)
            Log::Warning("audio: {}; using the null back-end (no sound is played)", error);
        else
            Log::Info("audio: playing on \"{}\"", static_cast<OpenALBackend*>(backend_.get())->deviceName());
    } else if (options.output == Output::Loopback) {
        backend_ = OpenALBackend::OpenLoopback(options.loopbackFrequency, error);
        if (!backend_) Log::Warning("audio: {}; using the null back-end (no sound is played)", error);
    }
    if (options.output == Output::Null && !options.mute)
        Log::Info("audio: no output asked for; using the null back-end (no sound is played)");
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current() {
    Engine* e = Engine::TryGet();
    return e ? e->GetSystem<AudioSystem>() : nullptr;
}

AudioBackend& AudioSystem::CurrentBackend() {
    if (AudioSystem* s = Current()) return s->backend();
    static NullAudioBackend fallback;
    return fallback;
}

float AudioSystem::GroupVolume(const std::string& group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : it->second;
}

void AudioSystem::Suspend() {
    if (suspended_) return;
    suspended_ = true;
    // Sources that are not playing now are left off the list, which is what keeps Resume from
    // starting them.
    for (AudioSource* s : AudioSource::Enabled()) {
        if (!s->isPlaying()) continue;
        s->Pause();
        suspendedSources_.emplace_back(s);
    }
}

void AudioSystem::Resume() {
    if (!suspended_) return;
    suspended_ = false;
    // A source destroyed during the suspension leaves an empty Ref and is skipped.
    for (const Ref<AudioSource>& r : suspendedSources_)
        if (AudioSource* s = r.get()) s->UnPause();
    suspendedSources_.clear();
}

void AudioSystem::OnFrameBegin() { backend_->Advance(Time::unscaledDeltaTime); }

void AudioSystem::OnRender() {
    // After LateUpdate: cameras and sources have moved for this frame.
    const ListenerPose pose = AudioListener::CurrentPose();
    for (AudioSource* s : AudioSource::Enabled()) s->Sync(pose);
}

}  // namespace bv
