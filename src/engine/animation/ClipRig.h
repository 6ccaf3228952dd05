#pragma once
/// ClipRig: the parts of one model that a set of clips animates, with their rest poses; samples clips
/// into poses, blends them and writes them to the parts. Shared by Animator and Animation.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace bv {

class AnimationClip;
class Transform;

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
    int boneCount() const { return static_cast<int>(bones_.size()); }

    /// Index of the clip in the bound list, or -1.
    int ClipIndex(const AnimationClip* clip) const;
    /// Pose of clip index at clip time t (already wrapped or clamped by the caller); parts the clip does
    /// not animate take their rest values.
    void Sample(int clipIndex, float t, std::vector<BonePose>& out) const;
    /// a = a blended toward b by w (0: a, 1: b).
    static void Blend(std::vector<BonePose>& a, const std::vector<BonePose>& b, float w);
    /// Writes the animated properties of every live part.
    void Write(const std::vector<BonePose>& pose) const;
    /// Puts the rest pose back.
    void WriteRest() const;

    /// Clip time for a playback time: wrapped for a looping playback, clamped otherwise.
    static float ClipTime(const AnimationClip* clip, bool loop, float time);

private:
    enum Prop : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };
    struct Bone {
        Ref<SceneObject> object;
        BonePose rest;
        Vector3 restEuler;
        std::uint8_t props = 0;  ///< properties some clip animates
    };
    struct Channel {
        int bone;
        const void* curve;  ///< the clip's ClipCurve
        std::uint8_t props;
    };
    struct Binding {
        const AnimationClip* clip;
        std::vector<Channel> channels;
    };

    int BoneFor(Transform* t);

    std::vector<Bone> bones_;
    std::vector<Binding> bindings_;
    bool bound_ = false;
};

}  // namespace bv
