#pragma once
/// Animation: plays one named clip at a time on its object, without a state machine (crates opening,
/// turntables, splash titles). Curve paths are relative to this object; events go to this object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ClipRig.h"
#include "engine/core/Component.h"

namespace bv {

class AnimationClip;

class Animation : public Behaviour {
public:
    /// The clip Play() without a name plays.
    const AnimationClip* clip = nullptr;
    /// Further clips Play(name) can choose from (the default clip is always one of them).
    std::vector<const AnimationClip*> clips;
    /// Plays the default clip when the object is enabled.
    bool playAutomatically = true;
    float speed = 1.0f;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Plays the default clip from its start; false when there is none.
    bool Play();
    /// Plays a clip by its name ("Opening", or the full name "Crate/Opening"); an unknown name is logged
    /// and returns false.
    bool Play(std::string_view clipName);
    /// Stops where it is (the pose stays).
    void Stop();
    /// A clip is playing (a non-looping clip stops after its last frame).
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view clipName) const;
    /// Seconds into the playing clip.
    float time() const { return time_; }

    /// Advances the playing clip by dt seconds (the Animation stage calls it).
    void Advance(float dt);

private:
    const AnimationClip* Lookup(std::string_view clipName) const;
    void BeginClip(const AnimationClip* c);
    void Sample();

    ClipRig rig_;
    const AnimationClip* playing_ = nullptr;
    float time_ = 0.0f;
    std::vector<BonePose> pose_;
    unsigned generation_ = 0;  // bumps on every Play and Stop; event handlers may cause either
    bool registered_ = false;
};

}  // namespace bv
