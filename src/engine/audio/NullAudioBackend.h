#pragma once
/// The null back-end: no output, but voices keep time so isPlaying and clip ends behave as if heard.
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace bv {

/// Voices run on the engine's real-time clock (Time::realtimeSinceStartup), scaled by pitch; nothing
/// has to drive them, so sources work the same whether or not an audio system is running.
class NullAudioBackend : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    bool audible() const override { return false; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId v) override { voices_.erase(v); }
    void Apply(VoiceId v, const VoiceParams& p) override;
    void Play(VoiceId v, const AudioClip& clip, float offset) override;
    void Stop(VoiceId v) override;
    void Pause(VoiceId v) override;
    void Resume(VoiceId v) override;
    bool IsPlaying(VoiceId v) const override;
    bool IsPaused(VoiceId v) const override;
    float Offset(VoiceId v) const override;
    void Seek(VoiceId v, float seconds) override;

private:
    struct Voice {
        float length = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool started = false;
        bool paused = false;
        float offset = 0.0f;  // clip seconds at anchor
        float anchor = 0.0f;  // real time the offset was taken
    };
    /// Clip seconds played since the anchor (unwrapped).
    static float Position(const Voice& v);
    static void Rebase(Voice& v);
    const Voice* Find(VoiceId v) const;
    Voice* Find(VoiceId v);

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace bv
