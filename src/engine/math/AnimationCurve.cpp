/*
 * Evaluates and edits a curve made of keys. Evaluate and AddKey search keys_ by bisection, so
 * edits must keep it in time order: SetKeys sorts, AddKey inserts in place, and MoveKey removes
 * and adds again. Evaluate brings the time into the key range, finds the two keys around it and
 * passes them to Hermite. SetKeys accepts keys with equal times, while AddKey refuses them.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace bv {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& k0, const Keyframe& k1, float t) {
    float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // An infinite tangent on either side of the segment holds the left key's value until the right
    // key is reached.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    float s = (t - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are per unit of time but s runs from 0 to 1, hence the factor dt. Between flat keys
    // (0, 0) and (2, 10), t = 1 gives s = 0.5, h01 = 0.5 and the value 5.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float Slope(const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    return dt != 0.0f ? (b.value - a.value) / dt : 0.0f;
}

// Maps t outside [start, end] into it according to the wrap mode.
float WrapTime(float t, float start, float end, CurveWrapMode mode) {
    float span = end - start;
    // A single key, or keys that all share one time, leave no span to wrap in.
    if (span <= 0.0f) return start;
    switch (mode) {
        case CurveWrapMode::Loop:
            return start + Mathf::Repeat(t - start, span);
        case CurveWrapMode::PingPong:
            return start + Mathf::PingPong(t - start, span);
        case CurveWrapMode::Clamp:
            break;
    }
    return Mathf::Clamp(t, start, end);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stability matters for keys with equal times, which make a jump: with (0, 0), (1, 2), (1, 5),
    // (2, 5) the curve approaches 2 and is 5 from t = 1 on. Swapping the middle two would change
    // that.
    std::stable_sort(keys.begin(), keys.end(), ByTime);
    keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // NaN compares false with everything, so it would slip past the range tests and upper_bound
    // would return end(), which must not be dereferenced.
    if (std::isnan(t)) return first.value;
    if (t < first.time) t = WrapTime(t, first.time, last.time, preWrapMode);
    if (t > last.time) t = WrapTime(t, first.time, last.time, postWrapMode);
    if (t <= first.time) return first.value;
    if (t >= last.time) return last.value;
    // With t strictly between the first and last times, the search returns neither begin() nor
    // end(), so both next - 1 and next are real keys.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    return Hermite(*(next - 1), *next, t);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
    if (it != keys_.end() && it->time == key.time) return -1;
    auto index = it - keys_.begin();
    keys_.insert(it, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    // Only the new key's tangents are set; its neighbours keep theirs.
    if (index >= 0) SmoothTangents(index, 0.0f);
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // Copied before the erase so that it can be offered back to AddKey if the new time is taken.
    // Erasing first also lets a key keep its own time. The index may change: with times 0, 1, 2,
    // moving key 0 to 1.5 returns 1.
    Keyframe old = keys_[static_cast<std::size_t>(index)];
    keys_.erase(keys_.begin() + index);
    int placed = AddKey(key);
    if (placed < 0) AddKey(old);
    return placed;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= length()) return;
    auto i = static_cast<std::size_t>(index);
    bool hasPrev = i > 0;
    bool hasNext = i + 1 < keys_.size();
    float in = hasPrev ? Slope(keys_[i - 1], keys_[i]) : 0.0f;
    float out = hasNext ? Slope(keys_[i], keys_[i + 1]) : 0.0f;
    // An end key uses its one slope for both sides, and a lone key gets 0.
    if (!hasPrev) in = out;
    if (!hasNext) out = in;
    float w = Mathf::Clamp(weight, -1.0f, 1.0f);
    // The two factors add up to 1. With in = 2, out = 4 and weight 0.5 the tangent is 0.5 + 3 =
    // 3.5.
    float tangent = in * (1.0f - w) * 0.5f + out * (1.0f + w) * 0.5f;
    keys_[i].inTangent = keys_[i].outTangent = tangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below, so the result is a single key holding v1.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
    float slope = (v1 - v0) / (t1 - t0);
    // With both inner tangents equal to the slope, the cubic reduces to a straight line. The outer
    // tangents are not used in evaluation.
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
    // The two-argument Keyframe leaves the tangents at 0, which flattens the curve at both ends.
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, value)});
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

}  // namespace bv
