#include "engine/animation/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(Animator);

namespace {
const char* KindName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool Animator::DeclareParameter(std::string_view name, AnimatorParameterType type) {
    if (const AnimatorParameter* p = Find(name)) return p->type == type;
    AnimatorParameter p;
    p.name = std::string(name);
    p.type = type;
    parameters_.push_back(std::move(p));
    return true;
}

AnimatorParameter* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    if (!DeclareParameter(name, type)) {
        Log::Warning("Animator on {}: parameter '{}' is a {}, not a {}", gameObject()->name(), name,
                     KindName(Find(name)->type), KindName(type));
        return nullptr;
    }
    return const_cast<AnimatorParameter*>(Find(name));
}

const AnimatorParameter* Animator::Readable(std::string_view name, AnimatorParameterType type) const {
    const AnimatorParameter* p = Find(name);
    if (p && p->type != type) {
        Log::Warning("Animator on {}: parameter '{}' is a {}, not a {}", gameObject()->name(), name,
                     KindName(p->type), KindName(type));
        return nullptr;
    }
    return p;
}

void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Writable(name, AnimatorParameterType::Trigger)) p->boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Writable(name, AnimatorParameterType::Trigger)) p->boolValue = false;
}

bool Animator::GetTrigger(std::string_view name) const {
    const auto* p = Readable(name, AnimatorParameterType::Trigger);
    return p && p->boolValue;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Writable(name, AnimatorParameterType::Bool)) p->boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
    const auto* p = Readable(name, AnimatorParameterType::Bool);
    return p && p->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Writable(name, AnimatorParameterType::Float)) p->floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
    const auto* p = Readable(name, AnimatorParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Writable(name, AnimatorParameterType::Int)) p->intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    const auto* p = Readable(name, AnimatorParameterType::Int);
    return p ? p->intValue : 0;
}

}  // namespace bv
