#pragma once
/// Animator: drives a model's animation from named parameters (trigger, bool, float, int).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace bv {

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
    const AnimatorParameter* Find(std::string_view name) const;
    /// The parameter of that kind, created when new; null (after a warning) when the name has another kind.
    AnimatorParameter* Writable(std::string_view name, AnimatorParameterType type);
    /// The parameter of that kind; null when absent (silently) or of another kind (with a warning).
    const AnimatorParameter* Readable(std::string_view name, AnimatorParameterType type) const;

    std::vector<AnimatorParameter> parameters_;  // declaration order: the controller's order later
};

}  // namespace bv
