/*
 * Plays a source's sounds through back-end voices: one lasting voice for clip and one extra voice
 * for each one-shot. The back-end is picked at the first Play or PlayOneShot and kept; until then
 * Stop, Pause, UnPause and Sync do nothing. Sync pushes the current settings to the voices, and
 * Reap destroys the voices of finished one-shots, even from const queries.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(AudioSource);

namespace {
std::vector<AudioSource*>& EnabledList() {
    static std::vector<AudioSource*> list;
    return list;
}
}  // namespace

// Repeats the clean-up of OnDisable and OnDestroy, which is harmless when they already ran. The
// back-end must outlive any voice still held here.
AudioSource::~AudioSource() {
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    ReleaseVoices();
}

const std::vector<AudioSource*>& AudioSource::Enabled() { return EnabledList(); }

int AudioSource::CountPlaying() {
    return static_cast<int>(std::count_if(EnabledList().begin(), EnabledList().end(),
                                          [](const AudioSource* s) { return s->isPlaying(); }));
}

void AudioSource::Fields(FieldVisitor& f) {
    f("clip", clip)("volume", volume)("pitch", pitch)("loop", loop)("mute", mute)(
        "spatialBlend", spatialBlend)("minDistance", minDistance)("maxDistance", maxDistance)(
        "outputAudioMixerGroup", outputAudioMixerGroup)("playOnAwake", playOnAwake);
}

void AudioSource::OnEnable() {
    EnabledList().push_back(this);
    if (playOnAwake && clip) Play();
}

// Stop leaves voice_ allocated for the next Play; only the one-shot voices are destroyed.
void AudioSource::OnDisable() {
    Stop();
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void AudioSource::OnDestroy() { ReleaseVoices(); }

// Stays the same after first use, because voice ids belong to the back-end that created them.
AudioBackend& AudioSource::Backend() {
    if (!backend_) backend_ = &AudioSystem::CurrentBackend();
    return *backend_;
}

void AudioSource::ReleaseVoices() {
    if (!backend_) return;
    if (voice_) backend_->DestroyVoice(voice_);
    for (const OneShot& o : oneShots_) backend_->DestroyVoice(o.voice);
    voice_ = 0;
    oneShots_.clear();
    playing_ = nullptr;
}

VoiceParams AudioSource::Params(const ListenerPose& listener, float scale) const {
    VoiceParams p;
    float gain = mute ? 0.0f : std::max(volume, 0.0f) * scale;
    if (AudioSystem* sys = AudioSystem::Current())
        gain *= sys->masterGain() * sys->GroupVolume(outputAudioMixerGroup);
    p.gain = gain;
    p.pitch = pitch;
    p.loop = loop;
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    // At a blend of 0.5, a source 10 units to the right is placed 5 units to the right. At 0 the
    // position keeps its default, the flat case.
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    // Between flat and positioned the sound is pulled toward the listener: nearer, and less to one side.
    if (blend > 0.0f) p.position = listener.ToLocal(transform()->position()) * blend;
    return p;
}

void AudioSource::Reap() const {
    if (!backend_) return;
    auto end = std::remove_if(oneShots_.begin(), oneShots_.end(), [this](const OneShot& o) {
        // A paused one-shot is not playing but must survive, or UnPause would have nothing to
        // resume.
        if (backend_->IsPlaying(o.voice) || backend_->IsPaused(o.voice)) return false;
        backend_->DestroyVoice(o.voice);
        return true;
    });
    oneShots_.erase(end, oneShots_.end());
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    AudioBackend& b = Backend();
    if (!voice_) voice_ = b.CreateVoice();
    if (!voice_) return;
    // Applied before starting, so the first sound already has the right gain and position instead
    // of waiting for Sync.
    b.Apply(voice_, Params(AudioListener::CurrentPose(), 1.0f));
    b.Play(voice_, *clip, pendingTime_);
    playing_ = clip;
    // The start time is used once: after SetTime(2) on a stopped source, this Play starts at 2 s
    // and the next at 0.
    pendingTime_ = 0.0f;
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    // Gives back finished voices before asking for another.
    Reap();
    AudioBackend& b = Backend();
    const VoiceId v = b.CreateVoice();
    if (!v) return;
    // One-shots never loop, whatever the source's own flag says.
    VoiceParams p = Params(AudioListener::CurrentPose(), volumeScale);
    p.loop = false;
    b.Apply(v, p);
    b.Play(v, *c, 0.0f);
    // The scale is kept because Sync works out the gain again from the current volume.
    oneShots_.push_back({v, volumeScale, c});
}

void AudioSource::Stop() {
    if (!backend_) return;
    if (voice_) backend_->Stop(voice_);
    for (const OneShot& o : oneShots_) backend_->DestroyVoice(o.voice);
    oneShots_.clear();
    playing_ = nullptr;
    pendingTime_ = 0.0f;
}

void AudioSource::Pause() {
    if (!backend_) return;
    if (voice_) backend_->Pause(voice_);
    for (const OneShot& o : oneShots_) backend_->Pause(o.voice);
}

void AudioSource::UnPause() {
    if (!backend_) return;
    if (voice_) backend_->Resume(voice_);
    for (const OneShot& o : oneShots_) backend_->Resume(o.voice);
}

bool AudioSource::isPlaying() const {
    if (!backend_) return false;
    if (voice_ && backend_->IsPlaying(voice_)) return true;
    // Reap keeps paused one-shots, so the check below still has to ask for playing ones.
    Reap();
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const OneShot& o) { return backend_->IsPlaying(o.voice); });
}

float AudioSource::time() const {
    if (backend_ && voice_ && (backend_->IsPlaying(voice_) || backend_->IsPaused(voice_)))
        return backend_->Offset(voice_);
    return pendingTime_;
}

void AudioSource::SetTime(float seconds) {
    const float t = std::max(seconds, 0.0f);
    if (backend_ && voice_ && (backend_->IsPlaying(voice_) || backend_->IsPaused(voice_)))
        backend_->Seek(voice_, t);
    else
        pendingTime_ = t;
}

// Needs no back-end check: one-shots exist only once backend_ is set, so the lambda never runs on
// a null one.
int AudioSource::oneShotCount() const {
    Reap();
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [this](const OneShot& o) { return backend_->IsPlaying(o.voice); }));
}

std::vector<const AudioClip*> AudioSource::playingClips() const {
    std::vector<const AudioClip*> out;
    if (!backend_) return out;
    // Reports playing_ rather than clip, which may have been reassigned since Play.
    if (voice_ && playing_ && backend_->IsPlaying(voice_)) out.push_back(playing_);
    Reap();
    for (const OneShot& o : oneShots_)
        if (backend_->IsPlaying(o.voice)) out.push_back(o.clip);
    return out;
}

void AudioSource::Sync(const ListenerPose& listener) {
    if (!backend_) return;
    // A clip assigned while playing is heard from the next Play on.
    if (voice_) backend_->Apply(voice_, Params(listener, 1.0f));
    Reap();
    for (const OneShot& o : oneShots_) {
        VoiceParams p = Params(listener, o.scale);
        // Params copies the source's loop flag, so it has to be cleared on each update.
        p.loop = false;
        backend_->Apply(o.voice, p);
    }
}

}  // namespace bv
