/*
 * Plays a single clip over a rig bound on first use. Enabling registers the component with the
 * AnimationSystem, which then drives it through Advance: move the time, fire the events passed,
 * write the pose. Event handlers may replay, stop, disable or destroy the component, so Advance
 * checks for that with generation_ and the life record before it goes on.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace bv {

BV_REGISTER_COMPONENT(Animation);

void Animation::Fields(FieldVisitor& f) {
    f("clip", clip)("clips", clips)("playAutomatically", playAutomatically)("speed", speed);
}

void Animation::OnEnable() {
    AnimationSystem::Ensure().Add(this);
    registered_ = true;
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    if (registered_)
        if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(this);
    registered_ = false;
    // Drops the clip, so enabling again resumes nothing; it starts the default clip when
    // playAutomatically is set.
    playing_ = nullptr;
}

// Matches the full name or the part after the last slash, so "Opening" finds "Crate/Opening". The
// default clip is tried first, then clips in list order, and the first match wins when short names
// collide.
const AnimationClip* Animation::Lookup(std::string_view clipName) const {
    auto matches = [&](const AnimationClip* c) {
        if (!c) return false;
        if (c->name == clipName) return true;
        const size_t slash = c->name.rfind('/');
        return slash != std::string::npos && std::string_view(c->name).substr(slash + 1) == clipName;
    };
    if (matches(clip)) return clip;
    for (const AnimationClip* c : clips)
        if (matches(c)) return c;
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    BeginClip(clip);
    return true;
}

bool Animation::Play(std::string_view clipName) {
    const AnimationClip* c = Lookup(clipName);
    if (!c) {
        Log::Warning("Animation on {}: no clip \"{}\"", gameObject()->name(), clipName);
        return false;
    }
    BeginClip(c);
    return true;
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return playing_ && playing_ == Lookup(clipName);
}

void Animation::Stop() {
    playing_ = nullptr;
    ++generation_;
}

// Starts a clip from zero, even when it is already playing, and poses the object at once without
// waiting for the next Advance. The rig is bound only once, so clips added after the first play
// are not part of it.
void Animation::BeginClip(const AnimationClip* c) {
    if (!rig_.bound()) {
        // One rig for every clip of the component: the rest pose is the pose before the first play.
        std::vector<const AnimationClip*> all{clip};
        for (const AnimationClip* x : clips)
            if (x && x != clip) all.push_back(x);
        rig_.Bind(transform(), all);
    }
    playing_ = c;
    time_ = 0.0f;
    ++generation_;
    Sample();
}

void Animation::Sample() {
    if (!playing_) return;
    // A looping clip's time_ is not wrapped in this class; ClipTime gets the raw time together
    // with the loop flag.
    rig_.Sample(rig_.ClipIndex(playing_), ClipRig::ClipTime(playing_, playing_->loop, time_), pose_);
    rig_.Write(pose_);
}

void Animation::Advance(float dt) {
    if (!playing_) return;
    const AnimationClip* c = playing_;
    const float from = time_;
    time_ += dt * speed;
    // Kept as a local copy because a handler may destroy this component; alive is tested before
    // any member is read again.
    const auto life = this->life();
    const unsigned generation = generation_;
    // The last frame's events fire as the clip ends, so the end is inclusive for a clip that stops.
    const bool ends = !c->loop && time_ >= c->length;
    // With length 1.0, time 0.99 and a step of 0.02, the clip ends and events are fired up to
    // 1.0001, which includes one placed at exactly 1.0.
    const float to = ends ? c->length + 1e-4f : time_;
    const bool undisturbed = AnimationSystem::FireEvents(gameObject(), *c, c->loop, from, to, [&] {
        return life->alive && generation_ == generation && isActiveAndEnabled();
    });
    // A handler that started another clip has already had its first pose written; sampling here
    // would go on with a step that no longer applies.
    if (!undisturbed) return;
    Sample();
    // Cleared after Sample, which does nothing without a playing clip.
    if (ends) playing_ = nullptr;
}

}  // namespace bv
