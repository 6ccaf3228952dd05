#pragma once
/// OpenAL back-end: voices are OpenAL sources on a device, or on a loopback device rendered per frame.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace bv {

class OpenALBackend : public AudioBackend {
public:
    /// Opens the named output device ("" for the default); null with the reason when none opens.
    static std::unique_ptr<OpenALBackend> OpenDevice(const std::string& device, std::string& error);
    /// A device with no output that mixes only when Advance renders, in step with the frame clock.
    static std::unique_ptr<OpenALBackend> OpenLoopback(int frequency, std::string& error);
    ~OpenALBackend() override;

    std::string_view name() const override { return loopback_ ? "loopback" : "device"; }
    bool audible() const override { return true; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId v) override;
    void Apply(VoiceId v, const VoiceParams& p) override;
    void Play(VoiceId v, const AudioClip& clip, float offset) override;
    void Stop(VoiceId v) override;
    void Pause(VoiceId v) override;
    void Resume(VoiceId v) override;
    bool IsPlaying(VoiceId v) const override;
    bool IsPaused(VoiceId v) const override;
    float Offset(VoiceId v) const override;
    void Seek(VoiceId v, float seconds) override;
    void Advance(float realSeconds) override;

    /// Loopback only: the largest absolute sample of the last render, per channel (0 left, 1 right).
    float lastPeak(int channel) const { return lastPeak_[channel & 1]; }
    float lastPeak() const { return std::max(lastPeak_[0], lastPeak_[1]); }
    /// The output device's own name.
    const std::string& deviceName() const { return deviceName_; }
    /// Loopback only: sample frames rendered so far.
    std::int64_t renderedFrames() const { return rendered_; }

private:
    OpenALBackend() = default;
    bool MakeCurrent() const;
    unsigned BufferFor(const AudioClip& clip);

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    bool loopback_ = false;
    std::string deviceName_;
    int frequency_ = 44100;
    double pendingFrames_ = 0.0;
    std::int64_t rendered_ = 0;
    float lastPeak_[2] = {0.0f, 0.0f};
    std::vector<float> scratch_;
    std::unordered_map<std::uint64_t, unsigned> buffers_;  // clip id -> AL buffer
    std::unordered_map<VoiceId, unsigned> sources_;        // voice -> AL source
    VoiceId next_ = 1;
    bool reportedError_ = false;
};

}  // namespace bv
