#include "engine/animation/AnimationClip.h"

#include <algorithm>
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
            ctx.Pop();
            if (!ok) return false;
        }
        if (e.function.empty()) {
            ctx.Push("function");
            ctx.Fail("an event needs the name of the method it calls");
            ctx.Pop();
            return false;
        }
        if (!ComponentRegistry::Answers(e.function))
            ctx.Warn("no component answers the event \"" + e.function + "\"");
        return true;
    }
    static void Write(const AnimationEvent& e, Json& j) {
        j = Json::object({{"time", e.time}, {"function", e.function}});
        if (e.arg == AnimationEvent::Arg::Float) j["float"] = e.floatParameter;
        if (e.arg == AnimationEvent::Arg::String) j["string"] = e.stringParameter;
    }
};

namespace {
struct ClipFile {
    AnimationClip& clip;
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
    out.length = f.length.value.get<float>();

    std::set<std::string> paths;
    for (size_t i = 0; i < out.curves.size(); ++i)
        if (!paths.insert(out.curves[i].path).second)
            return fail({"curves", "[" + std::to_string(i) + "]", "path"},
                        "the part \"" + out.curves[i].path + "\" already has curves in this clip");
    for (size_t i = 0; i < out.events.size(); ++i) {
        const float t = out.events[i].time;
        if (t < 0.0f || t > out.length)
            return fail({"events", "[" + std::to_string(i) + "]", "time"},
                        "event time " + std::to_string(t) + " lies outside the clip (0.." +
                            std::to_string(out.length) + ")");
    }
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return true;
}

}  // namespace bv
