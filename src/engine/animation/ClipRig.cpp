#include "engine/animation/ClipRig.h"

#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"

namespace bv {

int ClipRig::BoneFor(Transform* t) {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].object.get() == t->gameObject()) return static_cast<int>(i);
    Bone b;
    b.object.Reset(t->gameObject());
    b.rest = {t->localPosition(), t->localRotation(), t->localScale()};
    b.restEuler = t->localEulerAngles();
    bones_.push_back(b);
    return static_cast<int>(bones_.size()) - 1;
}

void ClipRig::Bind(Transform* root, const std::vector<const AnimationClip*>& clips) {
    bones_.clear();
    bindings_.clear();
    bound_ = true;
    for (const AnimationClip* clip : clips) {
        Binding binding{clip, {}};
        if (clip) {
            for (const ClipCurve& c : clip->curves) {
                Transform* t = c.path.empty() ? root : root->Find(c.path);
                if (!t) {
                    Log::Warning("clip {}: no part \"{}\" below {}", clip->name, c.path,
                                 root->gameObject()->name());
                    continue;
                }
                std::uint8_t props = 0;
                if (c.position.any()) props |= kPosition;
                if (c.rotation.any()) props |= kRotation;
                if (c.scale.any()) props |= kScale;
                if (!props) continue;
                const int bone = BoneFor(t);
                bones_[static_cast<size_t>(bone)].props |= props;
                binding.channels.push_back({bone, &c, props});
            }
        }
        bindings_.push_back(std::move(binding));
    }
}

int ClipRig::ClipIndex(const AnimationClip* clip) const {
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].clip == clip) return static_cast<int>(i);
    return -1;
}

float ClipRig::ClipTime(const AnimationClip* clip, bool loop, float time) {
    if (!clip || clip->length <= 0.0f) return 0.0f;
    if (loop) {
        float t = std::fmod(time, clip->length);
        return t < 0.0f ? t + clip->length : t;
    }
    return time < 0.0f ? 0.0f : (time > clip->length ? clip->length : time);
}

void ClipRig::Sample(int clipIndex, float t, std::vector<BonePose>& out) const {
    out.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) out[i] = bones_[i].rest;
    if (clipIndex < 0 || static_cast<size_t>(clipIndex) >= bindings_.size()) return;
    for (const Channel& ch : bindings_[static_cast<size_t>(clipIndex)].channels) {
        const auto& curve = *static_cast<const ClipCurve*>(ch.curve);
        const Bone& bone = bones_[static_cast<size_t>(ch.bone)];
        BonePose& p = out[static_cast<size_t>(ch.bone)];
        if (ch.props & kPosition) curve.position.Sample(t, p.position);
        if (ch.props & kRotation) {
            Vector3 euler = bone.restEuler;
            curve.rotation.Sample(t, euler);
            p.rotation = Quaternion::Euler(euler);
        }
        if (ch.props & kScale) curve.scale.Sample(t, p.scale);
    }
}

void ClipRig::Blend(std::vector<BonePose>& a, const std::vector<BonePose>& b, float w) {
    if (w <= 0.0f) return;
    if (w >= 1.0f) {
        a = b;
        return;
    }
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        a[i].position = Vector3::LerpUnclamped(a[i].position, b[i].position, w);
        a[i].rotation = Quaternion::Slerp(a[i].rotation, b[i].rotation, w);
        a[i].scale = Vector3::LerpUnclamped(a[i].scale, b[i].scale, w);
    }
}

namespace {
// Exact comparisons: a held pose writes nothing, so nothing below it is marked as moved.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

void ClipRig::Write(const std::vector<BonePose>& pose) const {
    for (size_t i = 0; i < bones_.size() && i < pose.size(); ++i) {
        SceneObject* o = bones_[i].object.get();
        if (!o) continue;
        Transform* t = o->transform();
        const std::uint8_t props = bones_[i].props;
        if ((props & kPosition) && !Same(t->localPosition(), pose[i].position))
            t->SetLocalPosition(pose[i].position);
        if ((props & kRotation) && !Same(t->localRotation(), pose[i].rotation))
            t->SetLocalRotation(pose[i].rotation);
        if ((props & kScale) && !Same(t->localScale(), pose[i].scale)) t->SetLocalScale(pose[i].scale);
    }
}

void ClipRig::WriteRest() const {
    std::vector<BonePose> rest;
    rest.reserve(bones_.size());
    for (const Bone& b : bones_) rest.push_back(b.rest);
    Write(rest);
}

}  // namespace bv
