#pragma once
/// Keyframed float curve evaluated with cubic Hermite segments.
#include <vector>

namespace bv {

/// One curve key: tangents are slopes (value per unit time) entering and leaving the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

/// What a curve does before its first or after its last key.
enum class CurveWrapMode { Clamp, Loop, PingPong };

/// Float curve over time; keys stay sorted by time. An infinite tangent makes a step.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Value at time t; holds the first/last key's value outside the keys (with Clamp wrap), 0 when empty.
    float Evaluate(float t) const;

    /// Inserts key in time order; returns its index, or -1 if a key already exists at that time.
    int AddKey(const Keyframe& key);
    /// Inserts a key with tangents from its neighbours' slope (a smooth pass through).
    int AddKey(float time, float value);
    /// Replaces key index (re-sorting); returns its new index, or -1 if index is out of range or the time
    /// collides with another key.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    /// Sets both tangents of key index to a weighted blend of the slopes to its neighbours
    /// (weight -1 takes the incoming slope, 1 the outgoing one, 0 their average).
    void SmoothTangents(int index, float weight);

    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Replaces all keys (sorted by time here).
    void SetKeys(std::vector<Keyframe> keys);
    const Keyframe& operator[](int i) const { return keys_[static_cast<std::size_t>(i)]; }

    CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

    /// Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Flat-tangent S curve from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace bv
