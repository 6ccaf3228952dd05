#pragma once
/// Animator: drives a model's animation from named parameters (trigger, bool, float, int).
///
/// With a controller (field "controller": the name of a file in assets/animation, see
/// AnimatorController.h) it runs the controller's state machine in the frame's Animation stage: it
/// advances the current state, fires the clip's events as named messages to this object, takes the first
/// transition whose conditions hold (any-state transitions first, then the state's own, in file order),
/// crossfades, calls the states' behaviours on enter and exit, poses the parts below this object and, with
/// applyRootMotion, moves this object by the clip's root motion (or hands it to an "OnAnimatorMove"
/// handler on this object, which reads deltaPosition()).
///
/// During a crossfade the source is the current state and the destination the next one; only the
/// destination fires events (an interrupted attack must not hit after the next one began), and transitions
/// are taken from the destination, so a new one interrupts the fade (the source then exits at once).
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ClipRig.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace bv {

struct Plane;
class AnimatorController;
struct AnimatorState;
struct AnimatorTransition;

/// Normal follows the game clock (scaled time); UnscaledTime keeps playing while the game is paused.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// CullWhenOffScreen: while the drawn parts below the animator are out of the main camera's view, the
/// machine keeps its clock, transitions, events and root motion but poses nothing (the parts keep
/// their last pose). An animator with nothing drawn below it, or without a main camera, always poses.
enum class AnimatorCullingMode { AlwaysAnimate, CullWhenOffScreen };

/// A snapshot of one playing state; names point into the controller, which lives as long as the engine.
struct AnimatorStateInfo {
    bool valid = false;
    std::string_view name;
    std::string_view tag;
    /// Seconds played / clip length: the integer part counts completed loops (or passes the end).
    float normalizedTime = 0.0f;
    float length = 0.0f;  ///< clip length in seconds
    float speed = 1.0f;   ///< the state's speed (its parameter included)
    bool loop = false;

    bool IsName(std::string_view n) const { return valid && name == n; }
    bool IsTag(std::string_view t) const { return valid && tag == t; }
};

/// A component beside an animator that makes the parts it moves (a model file's nodes): the animator has
/// it build them before looking for its parts, whichever of the two wakes first.
class IAnimatedParts {
public:
    virtual ~IAnimatedParts() = default;
    virtual void BuildParts() = 0;
};

/// Kinds of animator parameters; a parameter keeps its kind for its whole life.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// One named parameter and its current value (bools and triggers share `boolValue`).
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;
};

/// The parameter store that gameplay writes and the state machine reads. Until a controller declares its
/// parameters, the first write of a name creates it with that kind; after that a write or read of another
/// kind is refused with a warning, so a misspelt or mistyped parameter never changes another one.
class Animator : public Behaviour {
public:
    /// Sent each frame a clip moves a root-motion object, to a component that wants the motion itself.
    static constexpr const char* kOnAnimatorMove = "OnAnimatorMove";
    /// The state machine; null keeps this a plain parameter store.
    const AnimatorController* controller = nullptr;
    /// Moves this object by the clips' root motion.
    bool applyRootMotion = false;
    /// Playback rate of the whole machine.
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::CullWhenOffScreen;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Replaces the controller: its parameters are declared and its default state starts.
    void SetController(const AnimatorController* c);
    /// Finds the animated parts again (after parts were added below, as a model builds its nodes),
    /// keeping the playing states.
    void RebindParts();
    /// Whether the last update left the pose alone because the parts were out of view.
    bool culled() const { return culled_; }
    /// Decides culled() for the coming update from the view planes (left, right, bottom, top, near, far);
    /// null planes: in view. The Animation stage calls it before Advance.
    void UpdateCulling(const Plane* planes);

    // State machine (all no-ops without a controller).
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    /// The destination of the running crossfade (invalid when none).
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return next_.state >= 0; }
    /// Jumps to the state at once (no crossfade); an unknown name is logged and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    /// Crossfades to the state over duration seconds.
    void CrossFade(std::string_view stateName, float duration, float normalizedTime = 0.0f);
    /// Root displacement of the last update, in this object's frame (set whether or not it was applied).
    Vector3 deltaPosition() const { return deltaPosition_; }
    /// Whether the clips of the controller carry root motion.
    bool hasRootMotion() const;

    /// Advances the machine by dt seconds of its clock (the Animation stage calls it with the frame's
    /// delta; tests may call it directly).
    void Advance(float dt);

    /// Declares a parameter with its kind and default (a controller does this for all of its own).
    /// A name already declared keeps its kind and value; returns false when the kinds differ.
    bool DeclareParameter(std::string_view name, AnimatorParameterType type);

    /// Sets a trigger; it stays set until a transition consumes it or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Whether the trigger is set and not yet consumed.
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

private:
    struct Playback {
        int state = -1;
        float time = 0.0f;      ///< seconds into the state (state speed applied)
        float previous = 0.0f;  ///< time before this update
    };

    const AnimatorParameter* Find(std::string_view name) const;
    void Bind();
    /// The bound controller's state of that name, or -1 (with a warning when the controller lacks it).
    int StateToPlay(std::string_view stateName);
    void DeclareControllerParameters();
    void Restart();
    const AnimatorState& StateOf(const Playback& p) const;
    float StateSpeed(const AnimatorState& s) const;
    AnimatorStateInfo Info(const Playback& p) const;
    bool ExitTimeReached(const AnimatorTransition& t, const Playback& p) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    const AnimatorTransition* PickTransition() const;
    /// Starts a crossfade (or a jump when duration is 0) to the state.
    void Begin(int state, float duration, float normalizedTime);
    void FinishFade();
    void Enter(int state);
    void Exit(int state);
    void Pose(float fadeWeight);
    void MeasureDrawnParts();
    Vector3 RootDelta(const Playback& p) const;
    /// The parameter of that kind, created when new; null (after a warning) when the name has another kind.
    AnimatorParameter* Writable(std::string_view name, AnimatorParameterType type);
    /// The parameter of that kind; null when absent (silently) or of another kind (with a warning).
    const AnimatorParameter* Readable(std::string_view name, AnimatorParameterType type) const;

    std::vector<AnimatorParameter> parameters_;  // declaration order: the controller's order later

    // State machine runtime, rebuilt when the controller changes.
    const AnimatorController* boundController_ = nullptr;
    std::vector<int> parameterSlots_;  // controller parameter index -> index in parameters_
    ClipRig rig_;
    std::vector<int> stateClip_;  // state index -> clip index in the rig
    Playback current_;
    Playback next_;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    unsigned generation_ = 0;  // bumps whenever the playing states change; event handlers may cause it
    Vector3 deltaPosition_;
    std::vector<BonePose> poseA_;
    // The drawn parts' sphere in this object's frame, for culling (radius 0: nothing drawn).
    Vector3 cullCenter_;
    float cullRadius_ = 0.0f;
    bool culled_ = false;
    bool registered_ = false;
    bool restartOnEnable_ = false;  // a re-enabled animator starts over from the default state
};

}  // namespace bv
