/*
 * Reads clips and their events from JSON and supplies rotation tracks for playback. Parse reads a
 * whole clip, while ParseEvents adds loop and events to a clip whose length is already known; both
 * finish in CheckEvents, which rejects times outside the clip and sorts the rest. Rotation curves
 * given as Euler angles are baked into quaternion tracks on first request and cached per rest
 * pose. Parse errors carry the path of the field, built up by pushing segments onto the load
 * context.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

#include "engine/animation/AnimationLoadContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/MathCodecs.h"

namespace bv {

/// {"time": t, "function": "Name"} with at most one of "float": number or "string": text.
template <>
struct FieldCodec<AnimationEvent> : PlainCopy<AnimationEvent> {
    // Expects a fresh event: arg records which parameter has been seen, so the second of "float"
    // and "string" fails whichever order they come in.
    static bool Read(AnimationEvent& e, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) return ReadFailed(ctx, "an event object", j);
        for (auto& [key, value] : j.items()) {
            ctx.Push(key);
            bool ok = true;
            if (key == "time")
                ok = FieldCodec<float>::Read(e.time, value, ctx);
            else if (key == "function")
                ok = FieldCodec<std::string>::Read(e.function, value, ctx);
            else if (key == "float") {
                ok = FieldCodec<float>::Read(e.floatParameter, value, ctx);
                if (ok && e.arg == AnimationEvent::Arg::String) {
                    ctx.Fail("an event carries a float or a string, not both");
                    ok = false;
                }
                e.arg = AnimationEvent::Arg::Float;
            } else if (key == "string") {
                ok = FieldCodec<std::string>::Read(e.stringParameter, value, ctx);
                if (ok && e.arg == AnimationEvent::Arg::Float) {
                    ctx.Fail("an event carries a float or a string, not both");
                    ok = false;
                }
                e.arg = AnimationEvent::Arg::String;
            } else {
                ctx.Fail("unknown field");
                ok = false;
            }
            // Popped on failure as well, so the path stays balanced for the caller.
            ctx.Pop();
            if (!ok) return false;
        }
        if (e.function.empty()) {
            ctx.Push("function");
            ctx.Fail("an event needs the name of the method it calls");
            ctx.Pop();
            return false;
        }
        // Only a warning: the event is kept and loading goes on.
        if (!ComponentRegistry::Answers(e.function))
            ctx.Warn("no component answers the event \"" + e.function + "\"");
        return true;
    }
    static void Write(const AnimationEvent& e, Json& j) {
        j = Json::object({{"time", e.time}, {"function", e.function}});
        // Written according to arg rather than the value, so a float parameter of 0 survives a
        // round trip.
        if (e.arg == AnimationEvent::Arg::Float) j["float"] = e.floatParameter;
        if (e.arg == AnimationEvent::Arg::String) j["string"] = e.stringParameter;
    }
};

// Holds the first and last values outside the keyed range and blends between neighbours inside it.
// Needs times in ascending order with one value each; an empty track gives no rotation.
Quaternion RotationTrack::Sample(float t) const {
    if (times.empty()) return Quaternion::identity();
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // The first key later than t. The two range checks above guarantee that it exists and has a
    // key before it. With times 0, 0.5, 1 and t = 0.5, hi is 2 and lo is 1, so the blend starts
    // exactly on the middle key.
    const auto hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const size_t lo = hi - 1;
    if (step) return values[lo];
    const float span = times[hi] - times[lo];
    const float w = span > 0.0f ? (t - times[lo]) / span : 1.0f;
    const Quaternion& a = values[lo];
    Quaternion b = values[hi];
    // A quaternion and its negative are the same rotation. Flipping one when the dot product is
    // negative makes the blend take the short way round.
    if (Quaternion::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    // Keys lie close together (a model's frames, or the 1/120 s of a baked curve), where a normalised
    // blend is a slerp to well within a hundredth of a degree.
    return Quaternion{a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w,
                      a.w + (b.w - a.w) * w}
        .normalized();
}

namespace {
/// Every key time of the axes within 0..length, with 0 and length, refined to steps of at most 1/120 s.
std::vector<float> BakeTimes(const AxisCurves& c, float length) {
    // The ends are put in up front, so the loop below takes only keys strictly between them.
    std::vector<float> keys{0.0f, length};
    for (const AnimationCurve* axis : {&c.x, &c.y, &c.z})
        for (const Keyframe& k : axis->keys())
            if (k.time > 0.0f && k.time < length) keys.push_back(k.time);
    std::sort(keys.begin(), keys.end());
    // Axes often share key times; a duplicate would make a span of zero length.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    constexpr float kStep = 1.0f / 120.0f;
    std::vector<float> times;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const float span = keys[i + 1] - keys[i];
        // Rounded up so that no part exceeds the step. A key at 0.01 in a clip of 0.02 s gives
        // spans of 1.2 steps, hence two parts each: 0, 0.005, 0.01, 0.015, 0.02.
        const int parts = std::max(1, static_cast<int>(std::ceil(span / kStep)));
        for (int p = 0; p < parts; ++p)
            times.push_back(keys[i] + span * static_cast<float>(p) / static_cast<float>(parts));
    }
    // Each span adds its start but not its end, so the final time is still missing here.
    times.push_back(keys.back());
    return times;
}
}  // namespace

// Ready-made quaternion keys win; without any rotation curve the empty key track is returned.
// Otherwise the Euler curves are baked, since blending only their keys would lose motion: a turn
// from 0 to 360 degrees has the same rotation at both ends and would stand still.
const RotationTrack& ClipCurve::Rotation(const Vector3& restEuler, float length) const {
    if (!rotationKeys.empty() || !rotation.any()) return rotationKeys;
    // The rest pose must match exactly. The length is not compared, so a curve has to be asked
    // with the same length each time.
    for (const auto& [rest, track] : baked_)
        if (rest.x == restEuler.x && rest.y == restEuler.y && rest.z == restEuler.z) return *track;
    auto track = std::make_shared<RotationTrack>();
    track->times = BakeTimes(rotation, length);
    track->values.reserve(track->times.size());
    for (const float t : track->times) {
        // Starts from the rest angles, so an axis that the curves leave alone keeps its rest
        // angle.
        Vector3 euler = restEuler;
        rotation.Sample(t, euler);
        track->values.push_back(Quaternion::Euler(euler));
    }
    // The cache shares ownership of the track, so the returned reference stays valid when more
    // rest poses are added.
    baked_.emplace_back(restEuler, track);
    return *track;
}

namespace {
/// Event times within the clip, then in time order.
bool CheckEvents(AnimationClip& out, AnimationLoadContext& ctx, std::string& error) {
    // Checked before sorting, so the index in the message is the event's place in the file. Both 0
    // and the exact length are allowed.
    for (size_t i = 0; i < out.events.size(); ++i) {
        const float t = out.events[i].time;
        if (t < 0.0f || t > out.length) {
            ctx.Push("events");
            ctx.Push("[" + std::to_string(i) + "]");
            ctx.Push("time");
            ctx.Fail("event time " + std::to_string(t) + " lies outside the clip (0.." +
                     std::to_string(out.length) + ")");
            error = ctx.error;
            return false;
        }
    }
    // Stable, so events at the same time keep their order from the file.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return true;
}

struct EventsFile {
    AnimationClip& clip;
    void Fields(FieldVisitor& f) { f("loop", clip.loop)("events", clip.events); }
};
}  // namespace

// The clip's length must be set beforehand, as this record has no length field and the events are
// checked against it. The clip is filled in place, so after a failure it may already hold some of
// the new values.
bool AnimationClip::ParseEvents(AnimationClip& out, const Json& j, const std::string& file,
                                std::string& error) {
    AnimationLoadContext ctx(file);
    EventsFile f{out};
    struct Visit {
        static void Fn(void* p, FieldVisitor& v) { static_cast<EventsFile*>(p)->Fields(v); }
    };
    if (!ReadRecord(&f, &Visit::Fn, j, ctx)) {
        error = ctx.error;
        return false;
    }
    return CheckEvents(out, ctx, error);
}

namespace {
struct ClipFile {
    AnimationClip& clip;
    // Kept as raw JSON so that a missing length and an unusable one get different messages.
    RawJson length;
    void Fields(FieldVisitor& f) {
        f("length", length)("loop", clip.loop)("curves", clip.curves)("rootMotion", clip.rootMotion)(
            "events", clip.events);
    }
};
}  // namespace

bool AnimationClip::Parse(AnimationClip& out, const Json& j, const std::string& file, std::string& error) {
    AnimationLoadContext ctx(file);
    ClipFile f{out, {}};
    struct Visit {
        static void Fn(void* p, FieldVisitor& v) { static_cast<ClipFile*>(p)->Fields(v); }
    };
    // Builds the path to the field and copies the message out. The segments are not popped,
    // because each use returns from Parse at once.
    auto fail = [&](std::initializer_list<std::string> field, const std::string& message) {
        for (const std::string& segment : field) ctx.Push(segment);
        ctx.Fail(message);
        error = ctx.error;
        return false;
    };
    if (!ReadRecord(&f, &Visit::Fn, j, ctx)) {
        error = ctx.error;
        return false;
    }
    if (!f.length.set) return fail({"length"}, "a clip needs its length in seconds");
    if (!f.length.value.is_number() || !(f.length.value.get<float>() > 0.0f))
        return fail({"length"}, "expected a length above 0, found " + JsonPreview(f.length.value));
    // Stored before CheckEvents, which measures event times against it.
    out.length = f.length.value.get<float>();

    // Each part may have one curve entry. If entries 0 and 2 both name "Arm", the error points at
    // the path of entry 2.
    std::set<std::string> paths;
    for (size_t i = 0; i < out.curves.size(); ++i)
        if (!paths.insert(out.curves[i].path).second)
            return fail({"curves", "[" + std::to_string(i) + "]", "path"},
                        "the part \"" + out.curves[i].path + "\" already has curves in this clip");
    return CheckEvents(out, ctx, error);
}

}  // namespace bv
