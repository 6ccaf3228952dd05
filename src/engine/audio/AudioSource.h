#pragma once
/// AudioSource: plays clips from a scene object, flat or positioned, looped or once, with one-shots on top.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace bv {

struct ListenerPose;

/// Settings are plain fields; changes reach the output at the end of the frame, or at the next
/// Play/PlayOneShot. Disabling the source stops it.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    /// A muted source keeps playing (and keeps time), silently.
    bool mute = false;
    /// 0: flat, heard the same anywhere; 1: fully positioned.
    float spatialBlend = 0.0f;
    /// Full volume inside this distance; the level falls off as minDistance / distance beyond it.
    float minDistance = 1.0f;
    /// No further fall-off beyond this distance.
    float maxDistance = 500.0f;
    /// Mixer group name; its volume comes from the audio system.
    std::string outputAudioMixerGroup;
    /// Play clip whenever the source becomes enabled.
    bool playOnAwake = true;

    /// Plays clip from the start (or from the time set while stopped); nothing without a clip.
    void Play();
    /// Stops clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays c once over whatever is playing, at volume × volumeScale; clip is left as it is.
    void PlayOneShot(AudioClip* c, float volumeScale = 1.0f);
    /// True while clip or any one-shot is audible (a muted source counts; a paused one does not).
    bool isPlaying() const;
    /// Seconds into clip.
    float time() const;
    void SetTime(float seconds);
    /// One-shots still playing.
    int oneShotCount() const;
    /// The clips playing right now: clip first, then one-shots (diagnostics and tests).
    std::vector<const AudioClip*> playingClips() const;

    /// Every enabled source, in the order they were enabled.
    static const std::vector<AudioSource*>& Enabled();
    /// Enabled sources that are playing.
    static int CountPlaying();

    /// Pushes the settings to the output, heard from the given pose; drops finished one-shots.
    void Sync(const ListenerPose& listener);

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
        const AudioClip* clip;
    };
    AudioBackend& Backend();
    VoiceParams Params(const ListenerPose& listener, float scale) const;
    void Reap() const;
    void ReleaseVoices();

    AudioBackend* backend_ = nullptr;
    VoiceId voice_ = 0;
    const AudioClip* playing_ = nullptr;  // the clip voice_ was started with
    float pendingTime_ = 0.0f;
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace bv
