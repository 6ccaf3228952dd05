/*
 * Turns clip curves into local poses for a model's parts and writes them to the scene. Bind has to
 * come first: it finds the part behind each curve path, fills a layout with rest poses and
 * per-clip channels, then swaps that layout for an identical one if another rig already holds it.
 * Sampling reads just the layout, so rigs that share one also share its recent poses. The parts
 * stay with each rig in the order of the layout's bones, and that common index lets Write reach
 * the right objects.
 */
#include "engine/animation/ClipRig.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/animation/AnimationClip.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"

namespace bv {

/// What sampling needs of a rig, with no scene objects in it: shared by rigs that bind alike.
class RigLayout {
public:
    enum Prop : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };
    struct Bone {
        BonePose rest;
        std::uint8_t props = 0;  ///< properties some clip animates
    };
    struct Channel {
        int bone;
        const ClipCurve* curve;
        const RotationTrack* rotation;  ///< null when the curve turns nothing
        std::uint8_t props;
    };
    struct Binding {
        const AnimationClip* clip;
        std::vector<Channel> channels;
    };

    std::vector<Bone> bones;
    std::vector<Binding> bindings;

    // Starts each bone at its rest value and lets the clip's channels overwrite what they animate,
    // so nothing from an earlier use of out survives. An index outside the bindings, such as -1,
    // gives the plain rest pose.
    void Sample(int clipIndex, float t, std::vector<BonePose>& out) const {
        out.resize(bones.size());
        for (size_t i = 0; i < bones.size(); ++i) out[i] = bones[i].rest;
        if (clipIndex < 0 || static_cast<size_t>(clipIndex) >= bindings.size()) return;
        for (const Channel& ch : bindings[static_cast<size_t>(clipIndex)].channels) {
            BonePose& p = out[static_cast<size_t>(ch.bone)];
            if (ch.props & kPosition) ch.curve->position.Sample(t, p.position);
            if (ch.props & kRotation) p.rotation = ch.rotation->Sample(t);
            if (ch.props & kScale) ch.curve->scale.Sample(t, p.scale);
        }
    }

    // Least recently used lookup: each use stamps a slot from a rising clock, and a miss refills
    // the slot with the lowest stamp. Empty slots hold 0 and so go first; among stamps 9, 3 and 7
    // the 3 is replaced. The result refers into the slot, so a later miss can overwrite it.
    const std::vector<BonePose>& Shared(int clipIndex, float t) const {
        Cached* oldest = &cache_[0];
        for (Cached& c : cache_) {
            // Times must match exactly: rigs share a pose when in step, not when merely close.
            if (c.stamp && c.clip == clipIndex && c.time == t) {
                c.stamp = ++clock_;
                return c.pose;
            }
            if (c.stamp < oldest->stamp) oldest = &c;
        }
        oldest->clip = clipIndex;
        oldest->time = t;
        oldest->stamp = ++clock_;
        Sample(clipIndex, t, oldest->pose);
        return oldest->pose;
    }

    /// Bytes that are equal exactly when two layouts sample alike.
    std::string Key() const {
        std::string key;
        auto put = [&key](const void* p, size_t n) { key.append(static_cast<const char*>(p), n); };
        auto address = [&put](const void* p) {
            const auto a = reinterpret_cast<std::uintptr_t>(p);
            put(&a, sizeof(a));
        };
        // Members are appended one at a time because the padding bytes in Bone and Channel are
        // unspecified and could make equal layouts differ.
        for (const Bone& b : bones) {
            put(&b.rest, sizeof(b.rest));
            put(&b.props, 1);
        }
        for (const Binding& binding : bindings) {
            address(binding.clip);
            for (const Channel& ch : binding.channels) {
                put(&ch.bone, sizeof(ch.bone));
                address(ch.curve);
                address(ch.rotation);
                put(&ch.props, 1);
            }
            key.push_back('|');
        }
        return key;
    }

private:
    struct Cached {
        int clip = -1;
        float time = 0.0f;
        unsigned stamp = 0;  // 0: empty
        std::vector<BonePose> pose;
    };
    // A crowd plays a few clips at a few phases; eight recent poses catch those.
    mutable std::array<Cached, 8> cache_;
    mutable unsigned clock_ = 0;
};

namespace {
/// Layouts alive, by key. A layout lives as long as a rig holds it, so clips and curves it points at
/// (which outlive every rig of their engine) are never stale here.
std::shared_ptr<RigLayout> Intern(std::shared_ptr<RigLayout> layout) {
    // Weak references keep this table from prolonging a layout's life; an expired entry fails to
    // lock and is overwritten below.
    static std::unordered_map<std::string, std::weak_ptr<RigLayout>> live;
    const std::string key = layout->Key();
    if (auto it = live.find(key); it != live.end())
        if (auto shared = it->second.lock()) return shared;
    // Expired keys linger until the table passes 256 entries, then go in one sweep.
    if (live.size() > 256) std::erase_if(live, [](const auto& e) { return e.second.expired(); });
    live[key] = layout;
    return layout;
}
}  // namespace

// Rest values are read from the transforms as they stand at the call, so the model should be in
// its rest pose before binding. Binding again starts from an empty part list.
void ClipRig::Bind(Transform* root, const std::vector<const AnimationClip*>& clips) {
    parts_.clear();
    bound_ = true;
    auto layout = std::make_shared<RigLayout>();
    std::vector<Vector3> restEuler;
    // Returns the part's bone index, adding the part on first sight. parts_, bones and restEuler
    // grow together here, so one index fits all three.
    auto boneFor = [&](Transform* t) {
        for (size_t i = 0; i < parts_.size(); ++i)
            if (parts_[i].get() == t->gameObject()) return static_cast<int>(i);
        parts_.emplace_back(t->gameObject());
        layout->bones.push_back({{t->localPosition(), t->localRotation(), t->localScale()}, 0});
        restEuler.push_back(t->localEulerAngles());
        return static_cast<int>(parts_.size()) - 1;
    };
    for (const AnimationClip* clip : clips) {
        // A null clip still gets a binding, without channels, which keeps binding indices equal to
        // positions in clips.
        RigLayout::Binding binding{clip, {}};
        if (clip) {
            for (const ClipCurve& c : clip->curves) {
                Transform* t = c.path.empty() ? root : root->Find(c.path);
                if (!t) {
                    Log::Warning("clip {}: no part \"{}\" below {}", clip->name, c.path,
                                 root->gameObject()->name());
                    continue;
                }
                std::uint8_t props = 0;
                if (c.position.any()) props |= RigLayout::kPosition;
                if (c.hasRotation()) props |= RigLayout::kRotation;
                if (c.scale.any()) props |= RigLayout::kScale;
                if (!props) continue;
                const int bone = boneFor(t);
                // This is the union over all clips: a part that one clip moves is still written
                // while another plays, and so returns to rest.
                layout->bones[static_cast<size_t>(bone)].props |= props;
                const RotationTrack* rotation =
                    (props & RigLayout::kRotation)
                        ? &c.Rotation(restEuler[static_cast<size_t>(bone)], clip->length)
                        : nullptr;
                binding.channels.push_back({bone, &c, rotation, props});
            }
        }
        layout->bindings.push_back(std::move(binding));
    }
    layout_ = Intern(std::move(layout));
}

int ClipRig::ClipIndex(const AnimationClip* clip) const {
    if (!layout_) return -1;
    for (size_t i = 0; i < layout_->bindings.size(); ++i)
        if (layout_->bindings[i].clip == clip) return static_cast<int>(i);
    return -1;
}

float ClipRig::ClipTime(const AnimationClip* clip, bool loop, float time) {
    if (!clip || clip->length <= 0.0f) return 0.0f;
    if (loop) {
        // fmod keeps the sign of time, so a negative remainder is lifted by one length: with
        // length 2, -0.5 becomes 1.5 and 5 becomes 1.
        float t = std::fmod(time, clip->length);
        return t < 0.0f ? t + clip->length : t;
    }
    return time < 0.0f ? 0.0f : (time > clip->length ? clip->length : time);
}

void ClipRig::Sample(int clipIndex, float t, std::vector<BonePose>& out) const {
    if (!layout_) {
        out.clear();
        return;
    }
    layout_->Sample(clipIndex, t, out);
}

const std::vector<BonePose>& ClipRig::SharedPose(int clipIndex, float t) const {
    static const std::vector<BonePose> kNone;
    return layout_ ? layout_->Shared(clipIndex, t) : kNone;
}

// A weight of 1 or more copies b whole, its size included. In between, just the bones both poses
// have are mixed, and a keeps its size.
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

// Skips parts that no longer exist and properties no clip animates, leaving the latter free for
// other code to set.
void ClipRig::Write(const std::vector<BonePose>& pose) const {
    if (!layout_) return;
    for (size_t i = 0; i < parts_.size() && i < pose.size(); ++i) {
        SceneObject* o = parts_[i].get();
        if (!o) continue;
        Transform* t = o->transform();
        const std::uint8_t props = layout_->bones[i].props;
        if ((props & RigLayout::kPosition) && !Same(t->localPosition(), pose[i].position))
            t->SetLocalPosition(pose[i].position);
        if ((props & RigLayout::kRotation) && !Same(t->localRotation(), pose[i].rotation))
            t->SetLocalRotation(pose[i].rotation);
        if ((props & RigLayout::kScale) && !Same(t->localScale(), pose[i].scale))
            t->SetLocalScale(pose[i].scale);
    }
}

void ClipRig::WriteRest() const {
    if (!layout_) return;
    std::vector<BonePose> rest;
    rest.reserve(layout_->bones.size());
    for (const RigLayout::Bone& b : layout_->bones) rest.push_back(b.rest);
    Write(rest);
}

}  // namespace bv
