/*
 * Works out play positions by arithmetic on the real-time clock instead of mixing sound. A voice
 * stores a clip offset and the time it was taken, and Position extrapolates from that pair at the
 * current pitch. Changing pitch or looping, and pausing, first fold the elapsed time into the pair
 * through Rebase. No timer ends a voice: queries find out by comparing its position with the clip
 * length.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/base/Time.h"

namespace bv {

VoiceId NullAudioBackend::CreateVoice() {
    const VoiceId id = next_++;
    voices_.emplace(id, Voice{});
    return id;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}
NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId v) {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

float NullAudioBackend::Position(const Voice& v) {
    if (!v.started || v.paused) return v.offset;
    return v.offset + (Time::realtimeSinceStartup - v.anchor) * v.pitch;
}

// Moves the anchor to now without moving the play position. After 3 s at pitch 1, a switch to
// pitch 2 carries on from 3; without this step the whole 3 s would be counted again at the new
// pitch and give 6. A looping 2 s clip at position 5 is stored as 1.
void NullAudioBackend::Rebase(Voice& v) {
    if (!v.started) return;
    float p = Position(v);
    if (v.loop && v.length > 0.0f)
        p = std::fmod(p, v.length);
    else if (p >= v.length)
        v.started = false;  // it ended before the change
    v.offset = v.started ? p : 0.0f;
    v.anchor = Time::realtimeSinceStartup;
}

void NullAudioBackend::Apply(VoiceId id, const VoiceParams& p) {
    Voice* v = Find(id);
    if (!v || (v->pitch == p.pitch && v->loop == p.loop)) return;
    Rebase(*v);
    v->pitch = p.pitch;
    v->loop = p.loop;
}

void NullAudioBackend::Play(VoiceId id, const AudioClip& clip, float offset) {
    Voice* v = Find(id);
    if (!v) return;
    v->length = clip.length();
    v->started = v->length > 0.0f;
    v->paused = false;
    v->offset = offset;
    v->anchor = Time::realtimeSinceStartup;
}

void NullAudioBackend::Stop(VoiceId id) {
    if (Voice* v = Find(id)) {
        v->started = v->paused = false;
        v->offset = 0.0f;
    }
}

void NullAudioBackend::Pause(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !IsPlaying(id)) return;
    // Must come before the flag is set: Position returns the bare offset for a paused voice, so
    // the time played since the anchor would be lost.
    Rebase(*v);
    v->paused = true;
}

void NullAudioBackend::Resume(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !v->paused) return;
    v->paused = false;
    // Restarting the clock here keeps the time spent paused out of the position.
    v->anchor = Time::realtimeSinceStartup;
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v || !v->started || v->paused) return false;
    // Negative pitch would play backwards; the voice then ends at the clip's start.
    const float p = Position(*v);
    return v->loop || (p < v->length && p >= 0.0f);
}

bool NullAudioBackend::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->started && v->paused;
}

float NullAudioBackend::Offset(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v || !v->started) return 0.0f;
    const float p = Position(*v);
    if (v->loop && v->length > 0.0f) return std::fmod(std::max(p, 0.0f), v->length);
    return p < v->length ? p : 0.0f;
}

void NullAudioBackend::Seek(VoiceId id, float seconds) {
    Voice* v = Find(id);
    if (!v) return;
    v->offset = seconds;
    v->anchor = Time::realtimeSinceStartup;
}

}  // namespace bv
