/*
 * Drives OpenAL sources and buffers for voices, on a real device or on a loopback device that
 * mixes only inside Advance. The two Open functions are the only way to get an instance, and they
 * return it with its context current. Voice calls look up the source, select this context and then
 * talk to OpenAL; unknown ids are ignored or answered with a neutral value. Clips are uploaded on
 * first play and their buffers are kept until the destructor runs.
 */
#include "engine/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace bv {
namespace {

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// Looked up once, on the first call. OpenLoopback refuses to build a back-end when this is null,
// which is why Advance calls it without a check.
LPALCRENDERSAMPLESSOFT RenderFn() {
    static auto fn =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return fn;
}

/// The sound libraries below OpenAL print their own complaints straight to stderr when a machine has no
/// sound device (a line per probed card and config step); the caller reports the outcome in one line.
/// Kept while --verbose shows debug lines.
class QuietStderr {
public:
    // Points file descriptor 2 at /dev/null and keeps a duplicate to go back to. The redirect
    // covers the whole process, so an instance should live only around the noisy call. If any step
    // fails, stderr is put back at once and output simply stays visible.
    QuietStderr() {
        if (Log::DebugShown()) return;
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) Restore();
        // Descriptor 2 holds its own reference to /dev/null after dup2, so this one is no longer
        // needed.
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() { Restore(); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        // Marks the work as done, so the destructor does nothing after an early Restore.
        saved_ = -1;
    }
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::OpenDevice(const std::string& device, std::string& error) {
    ALCdevice* dev = nullptr;
    {
        // The inner scope ends the redirect right after the open call, before anyone reports the
        // result.
        const QuietStderr quiet;
        dev = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    }
    if (!dev) {
        error = device.empty() ? "no default output device" : "no output device \"" + device + "\"";
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx) {
        alcCloseDevice(dev);
        error = "the output device refused a context";
        return nullptr;
    }
    std::unique_ptr<OpenALBackend> b(new OpenALBackend());
    b->device_ = dev;
    b->context_ = ctx;
    // The default stays in place if the query writes nothing.
    ALCint rate = 44100;
    alcGetIntegerv(dev, ALC_FREQUENCY, 1, &rate);
    b->frequency_ = rate;
    if (const ALCchar* n = alcGetString(dev, ALC_DEVICE_SPECIFIER)) b->deviceName_ = n;
    b->MakeCurrent();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return b;
}

// Needs the ALC_SOFT_loopback extension, whose entry points are fetched at run time. The context
// is fixed to interleaved float stereo at the given frequency, the layout Advance relies on when
// it sizes and reads scratch_.
std::unique_ptr<OpenALBackend> OpenALBackend::OpenLoopback(int frequency, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "the OpenAL library has no loopback devices";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* dev = open ? open(nullptr) : nullptr;
    if (!dev || !RenderFn()) {
        error = "no loopback device";
        return nullptr;
    }
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            frequency,
                            0};
    ALCcontext* ctx = alcCreateContext(dev, attrs);
    if (!ctx) {
        alcCloseDevice(dev);
        error = "the loopback device refused float stereo output";
        return nullptr;
    }
    std::unique_ptr<OpenALBackend> b(new OpenALBackend());
    b->device_ = dev;
    b->context_ = ctx;
    b->loopback_ = true;
    b->frequency_ = frequency;
    b->MakeCurrent();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return b;
}

// Order matters: OpenAL will not delete a buffer still attached to a source, so sources go first.
// The context must then stop being current before it is destroyed, and it must be gone before the
// device can close.
OpenALBackend::~OpenALBackend() {
    if (MakeCurrent()) {
        for (auto& [v, src] : sources_) {
            alSourceStop(src);
            alDeleteSources(1, &src);
        }
        for (auto& [id, buf] : buffers_) alDeleteBuffers(1, &buf);
    }
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(Ctx(context_));
    if (device_) alcCloseDevice(Dev(device_));
}

bool OpenALBackend::MakeCurrent() const {
    // One context per back-end; tests may hold a second one, so select ours before every call batch.
    if (!context_) return false;
    if (alcGetCurrentContext() != Ctx(context_)) alcMakeContextCurrent(Ctx(context_));
    return true;
}

unsigned OpenALBackend::BufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
    std::vector<ALshort> pcm(clip.data().size());
    std::transform(clip.data().begin(), clip.data().end(), pcm.begin(), [](float s) {
        return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint buf = 0;
    alGenBuffers(1, &buf);
    alBufferData(buf, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                 clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        if (!reportedError_) Log::Error("audio: clip \"{}\" could not be uploaded", clip.name());
        reportedError_ = true;
        alDeleteBuffers(1, &buf);
        return 0;
    }
    buffers_.emplace(clip.id(), buf);
    return buf;
}

// Returns 0 when OpenAL has no source to give. Real ids start at 1, so 0 is never found in
// sources_ and later calls with it do nothing.
VoiceId OpenALBackend::CreateVoice() {
    MakeCurrent();
    ALuint src = 0;
    alGenSources(1, &src);
    if (alGetError() != AL_NO_ERROR) {
        if (!reportedError_) Log::Error("audio: out of OpenAL sources; further sounds are dropped");
        reportedError_ = true;
        return 0;
    }
    // Positions arrive relative to the listener, which stays at the origin facing -Z.
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    const VoiceId id = next_++;
    sources_.emplace(id, src);
    return id;
}

void OpenALBackend::DestroyVoice(VoiceId v) {
    auto it = sources_.find(v);
    if (it == sources_.end()) return;
    MakeCurrent();
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

void OpenALBackend::Apply(VoiceId v, const VoiceParams& p) {
    auto it = sources_.find(v);
    if (it == sources_.end()) return;
    MakeCurrent();
    const ALuint s = it->second;
    alSourcef(s, AL_GAIN, std::max(p.gain, 0.0f));
    // OpenAL accepts only positive pitch, so zero and negative values play at 0.01 here, whereas
    // the null back-end runs them as given.
    alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.01f, 4.0f));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // Our frame is left-handed (+Z ahead); OpenAL's listener looks down -Z.
    alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
    alSourcef(s, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
    alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
    // With the inverse clamped model and a factor of 1, gain falls as minimum distance over
    // distance: a minimum of 2 heard from 8 gives 2 / (2 + 6) = 0.25.
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
}

void OpenALBackend::Play(VoiceId v, const AudioClip& clip, float offset) {
    auto it = sources_.find(v);
    if (it == sources_.end()) return;
    MakeCurrent();
    const ALuint s = it->second;
    // A source's buffer can't be changed while it is playing or paused, so it is stopped first. If
    // the upload then fails, the voice stays silent.
    alSourceStop(s);
    const ALuint buf = BufferFor(clip);
    if (!buf) return;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buf));
    alSourcePlay(s);
    if (offset > 0.0f) alSourcef(s, AL_SEC_OFFSET, offset);
}

void OpenALBackend::Stop(VoiceId v) {
    auto it = sources_.find(v);
    if (it == sources_.end()) return;
    MakeCurrent();
    alSourceStop(it->second);
}

void OpenALBackend::Pause(VoiceId v) {
    auto it = sources_.find(v);
    if (it == sources_.end()) return;
    MakeCurrent();
    if (IsPlaying(v)) alSourcePause(it->second);
}

void OpenALBackend::Resume(VoiceId v) {
    auto it = sources_.find(v);
    if (it == sources_.end()) return;
    MakeCurrent();
    // The check matters because alSourcePlay on a playing or stopped source would start it again
    // from the beginning.
    if (IsPaused(v)) alSourcePlay(it->second);
}

bool OpenALBackend::IsPlaying(VoiceId v) const {
    auto it = sources_.find(v);
    if (it == sources_.end()) return false;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool OpenALBackend::IsPaused(VoiceId v) const {
    auto it = sources_.find(v);
    if (it == sources_.end()) return false;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
}

float OpenALBackend::Offset(VoiceId v) const {
    auto it = sources_.find(v);
    if (it == sources_.end()) return 0.0f;
    MakeCurrent();
    ALfloat t = 0.0f;
    alGetSourcef(it->second, AL_SEC_OFFSET, &t);
    return t;
}

void OpenALBackend::Seek(VoiceId v, float seconds) {
    auto it = sources_.find(v);
    if (it == sources_.end()) return;
    MakeCurrent();
    alSourcef(it->second, AL_SEC_OFFSET, std::max(seconds, 0.0f));
}

// Renders as many whole sample frames as the elapsed time covers and carries the fraction over, so
// rounding never builds up into drift. At 44100 Hz, steps of 0.0167 s are worth 736.47 frames
// each: the first two calls render 736 and the third 737. A call worth less than one frame renders
// nothing and leaves the last peaks as they were.
void OpenALBackend::Advance(float realSeconds) {
    if (!loopback_ || !MakeCurrent()) return;
    pendingFrames_ += static_cast<double>(realSeconds) * frequency_;
    const auto frames = static_cast<ALCsizei>(pendingFrames_);
    if (frames <= 0) return;
    pendingFrames_ -= frames;
    // Two floats per frame, left then right, which is why the peak loop picks the channel from the
    // lowest bit of the index.
    scratch_.resize(static_cast<size_t>(frames) * 2);
    RenderFn()(Dev(device_), scratch_.data(), frames);
    rendered_ += frames;
    lastPeak_[0] = lastPeak_[1] = 0.0f;
    for (size_t i = 0; i < scratch_.size(); ++i)
        lastPeak_[i & 1] = std::max(lastPeak_[i & 1], std::fabs(scratch_[i]));
}

}  // namespace bv
