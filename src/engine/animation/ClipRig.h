#pragma once
/// ClipRig: the parts of one model that a set of clips animates, with their rest poses; samples clips
/// into poses, blends them and writes them to the parts. Shared by Animator and Animation.
///
/// What a rig samples depends only on its layout: the clips, which part each curve moves and the parts'
/// rest poses. Rigs with the same layout (every instance of one model template) share it, and with it
/// the poses sampled lately: a crowd playing one clip in step samples it once.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace bv {

class AnimationClip;
class Transform;
class RigLayout;

/// Local pose of one part.
struct BonePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

class ClipRig {
public:
    /// Resolves every curve path of the clips below root and records the parts' current local values as
    /// their rest pose. A path that names no child is logged once here and skipped.
    void Bind(Transform* root, const std::vector<const AnimationClip*>& clips);
    bool bound() const { return bound_; }
    int boneCount() const { return static_cast<int>(parts_.size()); }

    /// Index of the clip in the bound list, or -1.
    int ClipIndex(const AnimationClip* clip) const;
    /// Pose of clip index at clip time t (already wrapped or clamped by the caller); parts the clip does
    /// not animate take their rest values.
    void Sample(int clipIndex, float t, std::vector<BonePose>& out) const;
    /// The same pose, sampled once for every rig of this layout that asks for that clip and time; valid
    /// until the next SharedPose of a rig of the layout.
    const std::vector<BonePose>& SharedPose(int clipIndex, float t) const;
    /// a = a blended toward b by w (0: a, 1: b).
    static void Blend(std::vector<BonePose>& a, const std::vector<BonePose>& b, float w);
    /// Writes the animated properties of every live part.
    void Write(const std::vector<BonePose>& pose) const;
    /// Puts the rest pose back.
    void WriteRest() const;

    /// Clip time for a playback time: wrapped for a looping playback, clamped otherwise.
    static float ClipTime(const AnimationClip* clip, bool loop, float time);

private:
    std::vector<Ref<SceneObject>> parts_;
    std::shared_ptr<RigLayout> layout_;
    bool bound_ = false;
};

}  // namespace bv
