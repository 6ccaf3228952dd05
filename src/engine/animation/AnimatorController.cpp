/*
 * Turns a controller's JSON into a checked AnimatorController in two steps. Parse first has
 * ReadRecord fill the plain *File structs, then Builder copies them into the result, replacing the
 * names of states and parameters by indices, loading clips and creating behaviours. Both steps
 * share one load context, which holds the path of the spot being checked and the error. The order
 * inside Builder matters: parameters come first, then all state names, because states, transitions
 * and conditions look them up. The first failed check ends the whole build.
 */
#include "engine/animation/AnimatorController.h"

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <set>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationLoadContext.h"

namespace bv {

// A state without a clip counts as one second long, so a normalized time of 0.5 in it stands for
// half a second.
float AnimatorState::length() const { return clip ? clip->length : 1.0f; }

// Linear search by exact, case-sensitive name; -1 when nothing matches. The index stays valid as
// long as the order of states does, which is why transitions can store it.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

namespace {

// The default stays raw JSON here because which values are legal depends on the parameter's type;
// Builder::Parameters checks the two together.
struct ParameterFile {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    RawJson defaultValue;
    void Fields(FieldVisitor& f) { f("name", name)("type", type)("default", defaultValue); }
};

// A transition as written in the file. exitTime is raw so that an absent one can be told from 0,
// which is a legal exit time.
struct TransitionFile {
    std::string to;
    std::vector<std::string> conditions;
    RawJson exitTime;
    float duration = 0.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = false;
    void Fields(FieldVisitor& f) {
        f("to", to)("conditions", conditions)("exitTime", exitTime)("duration", duration)("offset", offset)(
            "canTransitionToSelf", canTransitionToSelf);
    }
};

// A state as written in the file. loop is raw because leaving it out means "as the clip says",
// which a plain bool could not express. Behaviours are raw because their fields depend on the type
// each one names.
struct StateFile {
    std::string name;
    std::string tag;
    std::string clip;
    float speed = 1.0f;
    std::string speedParameter;
    RawJson loop;
    std::vector<TransitionFile> transitions;
    std::vector<RawJson> behaviours;
    void Fields(FieldVisitor& f) {
        f("name", name)("tag", tag)("clip", clip)("speed", speed)("speedParameter", speedParameter)(
            "loop", loop)("transitions", transitions)("behaviours", behaviours);
    }
};

struct ControllerFile {
    std::vector<ParameterFile> parameters;
    std::string defaultState;
    std::vector<StateFile> states;
    std::vector<TransitionFile> anyStateTransitions;
    void Fields(FieldVisitor& f) {
        f("parameters", parameters)("defaultState", defaultState)("states", states)("anyStateTransitions",
                                                                                    anyStateTransitions);
    }
};

/// Pushes path segments for the life of one check.
class Path {
public:
    // Segments are pushed in order, on top of those of any enclosing Path, so nested checks build
    // up a full location such as states, [2], transitions, [0], to. In "return Fail(...)" the
    // message is recorded before the destructor pops them.
    Path(LoadContext& ctx, std::initializer_list<std::string> segments) : ctx_(ctx), n_(segments.size()) {
        for (const auto& s : segments) ctx_.Push(s);
    }
    ~Path() {
        for (size_t i = 0; i < n_; ++i) ctx_.Pop();
    }
    // A copy would pop the same segments a second time and spoil the path of the enclosing checks.
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

private:
    LoadContext& ctx_;
    size_t n_;
};

std::string Index(size_t i) { return "[" + std::to_string(i) + "]"; }

// Returns a view into the caller's text, so it must not outlive that text; all-blank input gives
// an empty view. The casts matter because isspace is undefined for negative char values, which
// non-ASCII bytes can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

const char* KindName(AnimatorParameterType t) { return EnumName(t); }

// Fills the controller from the parsed file structs. It keeps references only, so the controller
// and the context must outlive it. Its checks return false once an error is recorded, and callers
// pass that straight up.
class Builder {
public:
    Builder(AnimatorController& out, AnimationLoadContext& ctx) : out_(out), ctx_(ctx) {}

    // Expects an empty controller, since parameters and clips are appended. On failure the
    // controller is left partly filled.
    bool Build(ControllerFile& f) {
        if (!Parameters(f)) return false;
        if (f.states.empty()) {
            Path p(ctx_, {"states"});
            ctx_.Fail("a controller needs at least one state");
            return false;
        }
        // Names must be unique because FindState returns the first match: a second state of the
        // same name could not be reached by any transition.
        std::set<std::string> names;
        for (size_t i = 0; i < f.states.size(); ++i) {
            Path p(ctx_, {"states", Index(i), "name"});
            if (f.states[i].name.empty()) return Fail("a state needs a name");
            if (!names.insert(f.states[i].name).second)
                return Fail("the state \"" + f.states[i].name + "\" is declared twice");
        }
        // Sized once, before any State call, so the references handed out below stay valid and an
        // index found now is final.
        out_.states.resize(f.states.size());
        for (size_t i = 0; i < f.states.size(); ++i)
            out_.states[i].name = f.states[i].name;  // transitions look ahead
        for (size_t i = 0; i < f.states.size(); ++i)
            if (!State(f.states[i], out_.states[i], i)) return false;
        out_.anyStateTransitions.resize(f.anyStateTransitions.size());
        for (size_t i = 0; i < f.anyStateTransitions.size(); ++i) {
            Path p(ctx_, {"anyStateTransitions", Index(i)});
            if (!Transition(f.anyStateTransitions[i], out_.anyStateTransitions[i], true)) return false;
        }
        // Without a named default the first state in the file is the one to start in.
        out_.defaultState = 0;
        if (!f.defaultState.empty()) {
            Path p(ctx_, {"defaultState"});
            out_.defaultState = out_.FindState(f.defaultState);
            if (out_.defaultState < 0) return Fail("no state named \"" + f.defaultState + "\"");
        }
        return true;
    }

private:
    // Returns false so that a check can report and leave in one statement. Call it while the Path
    // for the faulty spot is still alive.
    bool Fail(const std::string& message) {
        ctx_.Fail(message);
        return false;
    }

    // Parameters are appended in file order, so a parameter's position in the file is the index
    // that conditions and speedParameter store.
    bool Parameters(ControllerFile& f) {
        std::set<std::string> names;
        for (size_t i = 0; i < f.parameters.size(); ++i) {
            ParameterFile& pf = f.parameters[i];
            AnimatorParameterDecl d;
            d.name = pf.name;
            d.type = pf.type;
            {
                Path p(ctx_, {"parameters", Index(i), "name"});
                if (pf.name.empty()) return Fail("a parameter needs a name");
                if (!names.insert(pf.name).second)
                    return Fail("the parameter \"" + pf.name + "\" is declared twice");
            }
            if (pf.defaultValue.set) {
                Path p(ctx_, {"parameters", Index(i), "default"});
                const Json& v = pf.defaultValue.value;
                switch (pf.type) {
                    case AnimatorParameterType::Float:
                        // Whole numbers pass here too, so a float may default to 2; the int case
                        // below is stricter and refuses 2.0.
                        if (!v.is_number()) return ReadFailed(ctx_, "a number", v);
                        d.defaultFloat = v.get<float>();
                        break;
                    case AnimatorParameterType::Int:
                        if (!v.is_number_integer()) return ReadFailed(ctx_, "an integer", v);
                        d.defaultInt = v.get<int>();
                        break;
                    case AnimatorParameterType::Bool:
                        if (!v.is_boolean()) return ReadFailed(ctx_, "true or false", v);
                        d.defaultBool = v.get<bool>();
                        break;
                    case AnimatorParameterType::Trigger:
                        return Fail("a trigger has no default");
                }
            }
            out_.parameters.push_back(std::move(d));
        }
        return true;
    }

    // Sees only what Parameters has already added, so it is of use only after that has run.
    int FindParameter(std::string_view name) const {
        for (size_t i = 0; i < out_.parameters.size(); ++i)
            if (out_.parameters[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // The index serves only to name the state in error paths; s is the slot of the same index,
    // already sized and named by Build.
    bool State(StateFile& sf, AnimatorState& s, size_t index) {
        s.name = sf.name;
        s.tag = sf.tag;
        s.speed = sf.speed;
        if (!sf.clip.empty()) {
            Path p(ctx_, {"states", Index(index), "clip"});
            std::string why;
            s.clip = AnimationLibrary::LoadClip(sf.clip, why);
            if (!s.clip) return Fail("missing clip \"" + sf.clip + "\" (" + why + ")");
            // Lists each clip once, compared by pointer: two states that got the same clip pointer
            // add a single entry.
            bool known = false;
            for (const AnimationClip* c : out_.clips) known = known || c == s.clip;
            if (!known) out_.clips.push_back(s.clip);
        }
        // The clip's own setting applies unless the file gives loop, which wins either way. A
        // state without a clip does not loop by default.
        s.loop = s.clip && s.clip->loop;
        if (sf.loop.set) {
            Path p(ctx_, {"states", Index(index), "loop"});
            if (!sf.loop.value.is_boolean()) return ReadFailed(ctx_, "true or false", sf.loop.value);
            s.loop = sf.loop.value.get<bool>();
        }
        if (!sf.speedParameter.empty()) {
            Path p(ctx_, {"states", Index(index), "speedParameter"});
            s.speedParameter = FindParameter(sf.speedParameter);
            if (s.speedParameter < 0) return Fail("parameter \"" + sf.speedParameter + "\" is not declared");
            if (out_.parameters[static_cast<size_t>(s.speedParameter)].type != AnimatorParameterType::Float)
                return Fail("the speed parameter \"" + sf.speedParameter + "\" must be a float");
        }
        // File order is kept, as it decides which transition is tried first.
        s.transitions.resize(sf.transitions.size());
        for (size_t i = 0; i < sf.transitions.size(); ++i) {
            Path p(ctx_, {"states", Index(index), "transitions", Index(i)});
            if (!Transition(sf.transitions[i], s.transitions[i], false)) return false;
        }
        for (size_t i = 0; i < sf.behaviours.size(); ++i) {
            Path p(ctx_, {"states", Index(index), "behaviours", Index(i)});
            // Works on a copy because "type" is erased below: it selects the class and is not data
            // for the behaviour's own fields. The object test comes first, and contains guards the
            // [] access, which would otherwise insert a missing key.
            Json j = sf.behaviours[i].value;
            if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
                return Fail("a state behaviour is an object with its \"type\"");
            const std::string type = j["type"].get<std::string>();
            auto b = StateMachineBehaviourRegistry::Create(type);
            if (!b) return Fail("unknown state behaviour \"" + type + "\"");
            j.erase("type");
            // Adapts Fields to the untyped callback ReadRecord takes. The cast must name the same
            // type as the pointer passed in.
            struct Visit {
                static void Fn(void* p, FieldVisitor& v) {
                    static_cast<StateMachineBehaviour*>(p)->Fields(v);
                }
            };
            if (!ReadRecord(b.get(), &Visit::Fn, j, ctx_)) return false;
            s.behaviours.push_back(std::move(b));
        }
        return true;
    }

    // The caller has already pushed the transition's own path, so only field names are added here.
    // The target may be a state declared later in the file, since Build sets all names beforehand.
    bool Transition(TransitionFile& tf, AnimatorTransition& t, bool fromAnyState) {
        t.to = tf.to;
        {
            Path p(ctx_, {"to"});
            t.target = out_.FindState(tf.to);
            if (tf.to.empty()) return Fail("a transition needs the state it goes to");
            if (t.target < 0) return Fail("no state named \"" + tf.to + "\"");
        }
        if (tf.exitTime.set) {
            Path p(ctx_, {"exitTime"});
            // The type is tested first so that get<float> runs on numbers only. Values above 1 are
            // accepted.
            if (!tf.exitTime.value.is_number() || tf.exitTime.value.get<float>() < 0.0f)
                return ReadFailed(ctx_, "a normalized time of 0 or more", tf.exitTime.value);
            t.hasExitTime = true;
            t.exitTime = tf.exitTime.value.get<float>();
        }
        {
            Path p(ctx_, {"duration"});
            if (tf.duration < 0.0f) return Fail("a crossfade cannot last less than 0 seconds");
        }
        t.duration = tf.duration;
        t.offset = tf.offset;
        t.canTransitionToSelf = tf.canTransitionToSelf;
        // A state's own transition may still name its own state as target; only the flag is
        // refused there.
        if (tf.canTransitionToSelf && !fromAnyState) {
            Path p(ctx_, {"canTransitionToSelf"});
            return Fail("only transitions from any state may restart their own destination");
        }
        for (size_t i = 0; i < tf.conditions.size(); ++i) {
            Path p(ctx_, {"conditions", Index(i)});
            AnimatorCondition c;
            if (!Condition(tf.conditions[i], c)) return false;
            t.conditions.push_back(std::move(c));
        }
        // An exit time alone is enough, and so is a condition alone; with neither, nothing would
        // say when to take the transition.
        if (t.conditions.empty() && !t.hasExitTime) {
            Path p(ctx_, {"conditions"});
            return Fail("a transition needs a condition or an exit time");
        }
        return true;
    }

    // Splits the text into name, mode and threshold, then checks that the mode suits the
    // parameter's type. "Speed > 0.5" gives Speed, Greater and 0.5; "!Grounded" gives Grounded and
    // IfNot.
    bool Condition(const std::string& text, AnimatorCondition& c) {
        std::string_view s = Trim(text);
        using Mode = AnimatorCondition::Mode;
        // Tried in this order, and the first operator found anywhere in the text wins. There is no
        // >= or <=: "Count >= 3" splits at ">" and leaves "= 3", which fails as a number.
        static constexpr std::pair<const char*, Mode> kOps[] = {
            {"==", Mode::Equals}, {"!=", Mode::NotEqual}, {">", Mode::Greater}, {"<", Mode::Less}};
        std::string_view name = s;
        std::string_view value;
        bool comparison = false;
        for (const auto& [op, mode] : kOps) {
            const size_t at = s.find(op);
            if (at == std::string_view::npos) continue;
            name = Trim(s.substr(0, at));
            value = Trim(s.substr(at + std::char_traits<char>::length(op)));
            c.mode = mode;
            comparison = true;
            break;
        }
        // Looked at only when no operator was found, so the "!" of "!=" is not taken for a
        // negation.
        if (!comparison) {
            c.mode = Mode::If;
            if (!name.empty() && name.front() == '!') {
                c.mode = Mode::IfNot;
                name = Trim(name.substr(1));
            }
        }
        if (name.empty())
            return Fail("expected \"Name\", \"!Name\" or \"Name > value\", found \"" + text + "\"");
        c.parameter = std::string(name);
        c.parameterIndex = FindParameter(name);
        if (c.parameterIndex < 0) return Fail("parameter \"" + c.parameter + "\" is not declared");
        c.type = out_.parameters[static_cast<size_t>(c.parameterIndex)].type;
        if (comparison) {
            // strtof needs a terminated string, which a view into the middle of the text is not,
            // hence the copy.
            const std::string v(value);
            char* end = nullptr;
            c.threshold = std::strtof(v.c_str(), &end);
            // The whole value must be consumed: "0.5x" stops at the x and is refused. Empty text
            // needs its own test, because there end equals the end of the string as well.
            if (v.empty() || end != v.c_str() + v.size())
                return Fail("expected a number after the comparison in \"" + text + "\"");
        }
        const char* kind = KindName(c.type);
        switch (c.type) {
            case AnimatorParameterType::Trigger:
                // Rules out "!Name" as well as comparisons.
                if (c.mode != Mode::If)
                    return Fail(std::string("the ") + kind + " \"" + c.parameter +
                                "\" is tested by its name alone");
                break;
            case AnimatorParameterType::Bool:
                if (comparison)
                    return Fail(std::string("the bool \"") + c.parameter +
                                "\" is tested as \"Name\" or \"!Name\"");
                break;
            case AnimatorParameterType::Float:
                // Also refuses a bare "Name" or "!Name", whose modes are If and IfNot.
                if (c.mode != Mode::Greater && c.mode != Mode::Less)
                    return Fail("the float \"" + c.parameter + "\" is compared with > or <");
                break;
            case AnimatorParameterType::Int:
                if (!comparison)
                    return Fail("the int \"" + c.parameter + "\" is compared with ==, !=, > or <");
                // An int can never equal 2.5, so == and != need a whole threshold; "3.0" passes.
                // With > and < a fraction is fine: "Count > 2.5" holds from 3 up.
                if ((c.mode == Mode::Equals || c.mode == Mode::NotEqual) &&
                    c.threshold != static_cast<float>(static_cast<int>(c.threshold)))
                    return Fail("the int \"" + c.parameter + "\" is compared with a whole number");
                break;
        }
        return true;
    }

    AnimatorController& out_;
    AnimationLoadContext& ctx_;
};

}  // namespace

// Returns false with the context's message in error, whether reading the fields or building
// failed. Since out may then be half built, use it only after true.
bool AnimatorController::Parse(AnimatorController& out, const Json& j, const std::string& file,
                               std::string& error) {
    AnimationLoadContext ctx(file);
    ControllerFile f;
    struct Visit {
        static void Fn(void* p, FieldVisitor& v) { static_cast<ControllerFile*>(p)->Fields(v); }
    };
    if (!ReadRecord(&f, &Visit::Fn, j, ctx)) {
        error = ctx.error;
        return false;
    }
    Builder b(out, ctx);
    if (!b.Build(f)) {
        error = ctx.error;
        return false;
    }
    return true;
}

}  // namespace bv
