#pragma once
/// AnimationSystem: runs the frame's Animation stage — animators, legacy animations and particle systems,
/// in the order they were enabled — and delivers animation events.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace bv {

class Animator;
class Animation;
class ParticleSystem;
class AnimationClip;
class SceneObject;
struct AnimationEvent;

class AnimationSystem final : public EngineSystem {
public:
    AnimationSystem();
    ~AnimationSystem() override;

    /// The running engine's system, added on first use.
    static AnimationSystem& Ensure();
    static AnimationSystem* Current();

    void OnAnimate(float dt) override;

    // Enabled components register here; disabled and destroyed ones leave.
    void Add(Animator* a) { animators_.push_back(a); }
    void Remove(Animator* a);
    void Add(Animation* a) { animations_.push_back(a); }
    void Remove(Animation* a);
    void Add(ParticleSystem* p) { particles_.push_back(p); }
    void Remove(ParticleSystem* p);

    int animatorCount() const;

    /// Calls the events of clip whose times lie in [from, to) of a playback that started at 0, wrapping
    /// over the clip's length when looping (every pass fires each event once, however long the frame).
    /// Stops early, returning false, when `stillPlaying` says a handler changed the playback.
    template <typename StillPlaying>
    static bool FireEvents(SceneObject* target, const AnimationClip& clip, bool loop, float from, float to,
                           StillPlaying&& stillPlaying);
    /// Delivers one event as a named message; an event nobody on target declares is logged once per clip
    /// and method name.
    static void Deliver(SceneObject* target, const AnimationClip& clip, const AnimationEvent& e);

private:
    template <typename T>
    static void Drop(std::vector<T*>& list, T* item, bool iterating);

    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    std::vector<ParticleSystem*> particles_;
    bool iterating_ = false;
    std::set<std::pair<const AnimationClip*, std::string>> missing_;  // events already reported
};

}  // namespace bv

#include "engine/animation/AnimationClip.h"

namespace bv {

template <typename StillPlaying>
bool AnimationSystem::FireEvents(SceneObject* target, const AnimationClip& clip, bool loop, float from,
                                 float to, StillPlaying&& stillPlaying) {
    if (clip.events.empty() || !(to > from)) return true;
    const float len = clip.length;
    // A pass is one run through the clip; a non-looping clip has only the first.
    long first = 0;
    long last = 0;
    if (loop && len > 0.0f) {
        first = static_cast<long>(from / len);
        last = static_cast<long>(to / len);
        if (last - first > 1000) first = last - 1000;  // an absurd speed still ends
    }
    for (long pass = first; pass <= last; ++pass) {
        const float base = static_cast<float>(pass) * len;
        for (const AnimationEvent& e : clip.events) {
            const float at = base + e.time;
            if (at < from || at >= to) continue;
            Deliver(target, clip, e);
            if (!stillPlaying()) return false;
        }
    }
    return true;
}

}  // namespace bv
