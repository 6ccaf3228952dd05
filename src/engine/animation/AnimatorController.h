#pragma once
/// AnimatorController: the state machine an Animator runs — parameters, states and transitions.
///
/// A controller file is assets/animation/<Name>.json, loaded by name through AnimationLibrary (the format
/// is described in assets/animation/README.md):
///
///   { "controller": {
///       "parameters": [ { "name": "Punch1", "type": "trigger" },
///                       { "name": "isGrounded", "type": "bool", "default": true } ],
///       "defaultState": "Idle",
///       "states": [
///         { "name": "Idle", "clip": "Hero/Idle", "tag": "Idle",
///           "transitions": [ { "to": "Walk", "conditions": ["MovementSpeed > 0.1"], "duration": 0.1 } ] },
///         { "name": "Punch1", "clip": "Hero/Punch1", "speed": 1.2, "tag": "Attack",
///           "behaviours": [ { "type": "StateMachineFunctions", "NotifyAnimatorOnFinish": true } ],
///           "transitions": [ { "to": "Idle", "exitTime": 1.0, "duration": 0.1 } ] } ],
///       "anyStateTransitions": [ { "to": "Punch1", "conditions": ["Punch1"], "duration": 0.05,
///                                  "canTransitionToSelf": true } ] } }
///
/// Conditions are short expressions on declared parameters: "Name" (trigger set, or bool true),
/// "!Name" (bool false), "Name > v" / "Name < v" (float or int), "Name == v" / "Name != v" (int).
/// A transition fires when all its conditions hold and, with an exit time, once the state's normalized
/// time reaches it; the triggers it tests are consumed. `duration` is the crossfade in seconds.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/scene/Fields.h"

namespace bv {

class AnimationClip;

template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::pair<AnimatorParameterType, const char*> values[] = {
        {AnimatorParameterType::Float, "float"},
        {AnimatorParameterType::Int, "int"},
        {AnimatorParameterType::Bool, "bool"},
        {AnimatorParameterType::Trigger, "trigger"}};
};

/// One test of a parameter.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    int parameterIndex = -1;  ///< into the controller's parameter list
    AnimatorParameterType type = AnimatorParameterType::Bool;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string to;
    int target = -1;  ///< index of the destination state
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;             ///< normalized time of the source state
    float duration = 0.0f;             ///< crossfade, seconds
    float offset = 0.0f;               ///< normalized start time in the destination
    bool canTransitionToSelf = false;  ///< any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::string tag;
    const AnimationClip* clip = nullptr;  ///< null: an empty state of one second
    float speed = 1.0f;
    /// Multiplies speed by this float parameter when set (-1: none).
    int speedParameter = -1;
    bool loop = false;  ///< the clip's own flag unless the state sets "loop"
    std::vector<AnimatorTransition> transitions;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;

    float length() const;
};

/// A parameter the controller declares, with its starting value.
struct AnimatorParameterDecl {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameterDecl> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultState = 0;
    /// Every clip a state plays, once each (the animator binds their curves up front).
    std::vector<const AnimationClip*> clips;

    /// Index of the state of that name, or -1.
    int FindState(std::string_view stateName) const;

    /// Reads a controller from its file's JSON (the object under "controller"). Clips are loaded by
    /// name through AnimationLibrary; an error names the file and the field.
    static bool Parse(AnimatorController& out, const Json& j, const std::string& file, std::string& error);
};

}  // namespace bv
