#pragma once
/// AnimationClip: keyed local poses for the parts of a model, root motion and timed events.
///
/// A clip file is assets/animation/<Name>.json (names may have folders: "Hero/Punch1"), loaded by name
/// through AnimationLibrary; the format is described in assets/animation/README.md:
///
///   { "clip": {
///       "length": 0.5, "loop": false,
///       "curves": [ { "path": "Hips/Torso/Shoulder_R", "rotation": { "x": [[0, 0], [0.2, -85]] } } ],
///       "rootMotion": { "z": [[0, 0], [0.5, 0.4]] },
///       "events": [ { "time": 0.2, "function": "Check4Hit" },
///                   { "time": 0.05, "function": "PlaySFX", "string": "PunchWhoosh" } ] } }
///
/// Curves key local values of the child at `path` below the animated object ("" is the object itself):
/// position (units), rotation (Euler degrees, applied Z, X, Y) and scale, each axis an AnimationCurve
/// ([[time, value], [time, value, inTangent, outTangent], ...]). An axis without keys keeps the part's
/// rest value. Root motion is the object's displacement since the clip's start, in its own frame.
///
/// Rotations play as quaternion keys: a model file's clips carry them as they are, and a clip file's
/// Euler curves are turned into them once, when a part with its rest angles first binds the clip.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Fields.h"

namespace bv {

/// Three optional axis curves; an axis with no keys is not animated.
struct AxisCurves {
    AnimationCurve x, y, z;

    void Fields(FieldVisitor& f) { f("x", x)("y", y)("z", z); }
    bool any() const { return x.length() > 0 || y.length() > 0 || z.length() > 0; }
    /// Overwrites the animated axes of v with their values at time t.
    void Sample(float t, Vector3& v) const {
        if (x.length() > 0) v.x = x.Evaluate(t);
        if (y.length() > 0) v.y = y.Evaluate(t);
        if (z.length() > 0) v.z = z.Evaluate(t);
    }
};

/// Rotation keys as unit quaternions, blended the shorter way between keys and held at the ends.
struct RotationTrack {
    std::vector<float> times;  ///< ascending
    std::vector<Quaternion> values;
    bool step = false;  ///< hold each key until the next instead of blending

    bool empty() const { return times.empty(); }
    Quaternion Sample(float t) const;
};

/// The curves of one part of the model.
struct ClipCurve {
    std::string path;
    AxisCurves position;
    AxisCurves rotation;  ///< Euler degrees (clip files)
    AxisCurves scale;
    RotationTrack rotationKeys;  ///< quaternion keys (model files)

    void Fields(FieldVisitor& f) {
        f("path", path)("position", position)("rotation", rotation)("scale", scale);
    }
    bool hasRotation() const { return rotation.any() || !rotationKeys.empty(); }
    /// The rotation as quaternion keys for a part whose rest angles are restEuler (the axes the curves
    /// leave out keep those): rotationKeys, or the Euler curves sampled at their keys and at least every
    /// 1/120 s over 0..length, worked out once per rest and kept.
    const RotationTrack& Rotation(const Vector3& restEuler, float length) const;

private:
    mutable std::vector<std::pair<Vector3, std::shared_ptr<const RotationTrack>>> baked_;
};

/// A method called by name on the animated object at a time of the clip, with at most one argument.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    /// Which argument the event carries; decided by the key present in the file ("float" or "string").
    enum class Arg { None, Float, String } arg = Arg::None;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<ClipCurve> curves;
    AxisCurves rootMotion;
    std::vector<AnimationEvent> events;  ///< sorted by time

    bool hasRootMotion() const { return rootMotion.any(); }
    /// Root displacement at clip time t (held at the ends).
    Vector3 RootPositionAt(float t) const {
        Vector3 v;
        rootMotion.Sample(t, v);
        return v;
    }

    /// Reads a clip from its file's JSON (the object under "clip"); on failure `error` names the file
    /// and the field ("Hero/Punch1.json, field \"events.[1].time\": ...").
    static bool Parse(AnimationClip& out, const Json& j, const std::string& file, std::string& error);
    /// Reads what a model file's clip keeps beside the model, {"loop": true, "events": [...]}, into a clip
    /// whose length is known; events must lie within it.
    static bool ParseEvents(AnimationClip& out, const Json& j, const std::string& file, std::string& error);
};

}  // namespace bv
