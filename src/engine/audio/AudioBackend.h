#pragma once
/// AudioBackend: what the audio system needs from an output (a device, a loopback renderer or nothing).
#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"

namespace bv {

class AudioClip;

/// A voice plays one clip; sources own one for Play and more for overlapping one-shots.
using VoiceId = std::uint32_t;

/// Everything a voice needs each frame, already resolved by the source (mute, group and master gain
/// folded into gain; position relative to the listener, +X right, +Y up, +Z ahead).
struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    Vector3 position;  ///< relative to the listener; zero for flat sounds
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    /// False for the null back-end: nothing is heard, only play time is tracked.
    virtual bool audible() const = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId v) = 0;
    virtual void Apply(VoiceId v, const VoiceParams& p) = 0;
    /// Starts clip from the given offset in seconds (a playing voice restarts).
    virtual void Play(VoiceId v, const AudioClip& clip, float offset) = 0;
    virtual void Stop(VoiceId v) = 0;
    virtual void Pause(VoiceId v) = 0;
    virtual void Resume(VoiceId v) = 0;
    /// Playing and not paused; a non-looping clip stops by itself at its end.
    virtual bool IsPlaying(VoiceId v) const = 0;
    virtual bool IsPaused(VoiceId v) const = 0;
    /// Seconds into the clip.
    virtual float Offset(VoiceId v) const = 0;
    virtual void Seek(VoiceId v, float seconds) = 0;

    /// Once per frame with the real seconds that passed (the loopback renders that much sound).
    virtual void Advance(float /*realSeconds*/) {}
};

}  // namespace bv
