#pragma once
/// AudioSystem: opens the output, keeps mixer group volumes and pushes every source's state once a frame.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace bv {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    enum class Output {
        Device,    ///< the default (or named) output device; the null back-end when none opens
        Loopback,  ///< mixes in step with the frame clock without a device (tests, captures)
        Null,      ///< no output; play time is still tracked
    };
    struct Options {
        Output output = Output::Device;
        std::string device;  ///< output device name; "" for the default
        bool mute = false;   ///< start with the null back-end (the command line's --mute)
        int loopbackFrequency = 44100;
    };

    AudioSystem() : AudioSystem(Options{}) {}
    explicit AudioSystem(Options options);
    ~AudioSystem() override;

    /// The audio system of the running engine, or null.
    static AudioSystem* Current();
    /// The back-end new voices go to: the running system's, or a shared null one when there is none,
    /// so sources behave the same in code that runs without audio.
    static AudioBackend& CurrentBackend();

    AudioBackend& backend() { return *backend_; }
    /// True when nothing is heard (no device, or started muted).
    bool isNull() const { return !backend_->audible(); }

    /// Silences (or restores) every sound without stopping anything.
    void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    /// Pauses every playing source (the app went to the background); Resume plays on exactly those
    /// that are still there, so sources the game paused itself stay paused.
    void Suspend();
    void Resume();
    bool suspended() const { return suspended_; }
    void SetMasterVolume(float v) { masterVolume_ = v; }
    /// The gain every source gets before its own volume.
    float masterGain() const { return muted_ ? 0.0f : masterVolume_; }
    /// Volume of a mixer group ("" is the master group); groups never set are at 1.
    void SetGroupVolume(const std::string& group, float volume) { groups_[group] = volume; }
    float GroupVolume(const std::string& group) const;

    void OnFrameBegin() override;
    void OnRender() override;

private:
    std::unique_ptr<AudioBackend> backend_;
    bool muted_ = false;
    bool suspended_ = false;
    std::vector<Ref<AudioSource>> suspendedSources_;
    float masterVolume_ = 1.0f;
    std::map<std::string, float, std::less<>> groups_;
};

}  // namespace bv
