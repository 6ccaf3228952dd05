/*
 * Runs a controller's state machine on one object: it advances playback, fires events, takes
 * transitions, poses the parts and hands on root motion. Bind ties the controller to the
 * parameters and the rig, and has to run before states can play; a changed controller field is
 * noticed on the next Advance, Play or CrossFade. current_ is the playing state and next_ the
 * destination of a crossfade, if there is one. Event handlers and state behaviours may replay,
 * disable or destroy the animator, so generation_ and the life token are checked after such calls.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace bv {

// Specialized ahead of Fields, since a specialization must be declared before the first use that
// would instantiate the template.
template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::pair<AnimatorUpdateMode, const char*> values[] = {
        {AnimatorUpdateMode::Normal, "Normal"}, {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};
};
template <>
struct EnumNames<AnimatorCullingMode> {
    static constexpr std::pair<AnimatorCullingMode, const char*> values[] = {
        {AnimatorCullingMode::AlwaysAnimate, "AlwaysAnimate"},
        {AnimatorCullingMode::CullWhenOffScreen, "CullWhenOffScreen"}};
};

BV_REGISTER_COMPONENT(Animator);

namespace {
const char* KindName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// The pointer leads into parameters_, so it is good only until the next parameter is added.
const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// False means the name exists under another kind. An unknown name is added with its default value,
// so scripts can set parameters before a controller is bound.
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
    // Find is const for the sake of the getters; this method is not, so casting the const away is
    // legitimate here.
    return const_cast<AnimatorParameter*>(Find(name));
}

// Unlike Writable, a read does not create the parameter. An unknown name gives null without a
// warning, and the getters turn that into false or 0.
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
    // The trigger stays set until a transition that tests it is taken or ResetTrigger clears it,
    // however many frames that takes.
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

namespace bv {

// ------------------------------------------------------------------------------------- state machine

void Animator::Fields(FieldVisitor& f) {
    f("controller", controller)("applyRootMotion", applyRootMotion)("speed", speed)("updateMode", updateMode)(
        "cullingMode", cullingMode);
}

void Animator::Awake() {
    if (controller) Bind();
}

void Animator::OnEnable() {
    AnimationSystem::Ensure().Add(this);
    registered_ = true;
    // Restarts after a disable, not on the first enable, where Awake has already started the
    // controller. If the controller was swapped meanwhile, this is skipped and the next Advance
    // binds the new one.
    if (restartOnEnable_ && boundController_ && controller == boundController_) Restart();
    restartOnEnable_ = false;
}

void Animator::OnDisable() {
    if (registered_)
        if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(this);
    registered_ = false;
    restartOnEnable_ = true;
}

void Animator::SetController(const AnimatorController* c) {
    controller = c;
    Bind();
}

// Builds the map from the controller's parameter indices to positions in parameters_. If a script
// has already set "Speed" and the controller declares "Jump", "Speed", then "Jump" is appended at
// 1 and "Speed" is found at 0, giving slots {1, 0}. Conditions and speed parameters must go
// through these slots. Positions are kept and not pointers, because the vector may grow.
void Animator::DeclareControllerParameters() {
    parameterSlots_.clear();
    for (const AnimatorParameterDecl& d : boundController_->parameters) {
        auto it = std::find_if(parameters_.begin(), parameters_.end(),
                               [&](const AnimatorParameter& p) { return p.name == d.name; });
        // A value set earlier under the declared kind matches neither branch and is kept in
        // preference to the controller's default.
        if (it != parameters_.end() && it->type != d.type) {
            // The controller is the authority on kinds; a value written earlier under another kind is lost.
            Log::Warning("Animator on {}: parameter '{}' was used as a {} but controller {} declares a {}",
                         gameObject()->name(), d.name, EnumName(it->type), boundController_->name,
                         EnumName(d.type));
            *it = AnimatorParameter{d.name, d.type, d.defaultFloat, d.defaultInt, d.defaultBool};
        } else if (it == parameters_.end()) {
            parameters_.push_back({d.name, d.type, d.defaultFloat, d.defaultInt, d.defaultBool});
            it = parameters_.end() - 1;
        }
        parameterSlots_.push_back(static_cast<int>(it - parameters_.begin()));
    }
}

void Animator::Bind() {
    // Recorded even when null, so the comparison in Advance settles and does not bind again every
    // frame.
    boundController_ = controller;
    current_ = {};
    next_ = {};
    fadeElapsed_ = fadeDuration_ = 0.0f;
    deltaPosition_ = Vector3::zero();
    stateClip_.clear();
    rig_ = ClipRig();
    // Rises whenever playback is replaced. Advance remembers the number before firing events and
    // stops if a handler has changed it.
    ++generation_;
    if (!controller) return;
    // Parameters come before Restart, whose behaviours and speeds may need them. The parts are
    // built before the rig binds to the hierarchy and before their bounds are measured.
    DeclareControllerParameters();
    if (auto* parts = GetComponent<IAnimatedParts>()) parts->BuildParts();
    rig_.Bind(transform(), controller->clips);
    // Runs parallel to the controller's states, so Pose can index it directly by state number.
    for (const AnimatorState& s : controller->states) stateClip_.push_back(rig_.ClipIndex(s.clip));
    MeasureDrawnParts();
    Restart();
}

// For parts that changed under a running animator: rig, clip indices and bounds are renewed while
// states, times and parameters stay. The pose is then written again at the present fade weight, so
// the new parts do not wait for the next frame.
void Animator::RebindParts() {
    if (!boundController_) return;
    rig_.Bind(transform(), boundController_->clips);
    stateClip_.clear();
    for (const AnimatorState& s : boundController_->states) stateClip_.push_back(rig_.ClipIndex(s.clip));
    MeasureDrawnParts();
    if (current_.state >= 0)
        Pose(IsInTransition() ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f);
}

void Animator::MeasureDrawnParts() {
    // Zero means nothing to measure, and UpdateCulling then never culls this object.
    cullRadius_ = 0.0f;
    Bounds all;
    bool any = false;
    for (const Renderer* r : GetComponentsInChildren<Renderer>(true)) {
        const Bounds b = r->worldBounds();
        // The first box is copied, not merged, because a default Bounds would pull its own
        // position into the result.
        if (any)
            all.Encapsulate(b);
        else
            all = b;
        any = true;
    }
    if (!any) return;
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    // The world size is divided by the smallest axis scale here and multiplied by the largest in
    // UpdateCulling, so uneven scale errs toward drawing. With scale (1, 2, 1) and extents of
    // length 2, the stored radius is 2 / 1 * 1.5 + 0.5 = 3.5 and the tested one is 7. The floor of
    // 1e-4 avoids a division by zero on a flattened object.
    const float smallest =
        std::max(1e-4f, std::min({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}));
    cullCenter_ = t->InverseTransformPoint(all.center);
    // Room for the parts to swing out of their rest pose.
    cullRadius_ = all.extents.magnitude() / smallest * 1.5f + 0.5f;
}

void Animator::UpdateCulling(const Plane* planes) {
    // Reset on every call, so each early return below leaves the animator visible.
    culled_ = false;
    if (!planes || cullingMode != AnimatorCullingMode::CullWhenOffScreen || cullRadius_ <= 0.0f) return;
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const float radius = cullRadius_ * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const Vector3 center = t->TransformPoint(cullCenter_);
    // One plane with the whole sphere behind it is enough. A sphere that touches the frustum or
    // straddles a plane stays visible.
    for (int i = 0; i < 6; ++i)
        if (planes[i].GetDistanceToPoint(center) < -radius) {
            culled_ = true;
            return;
        }
}

void Animator::Restart() {
    ++generation_;
    current_ = {boundController_->defaultState, 0.0f, 0.0f};
    next_ = {};
    // The token outlives this object. Behaviours run by Enter may destroy the animator, after
    // which no member may be read.
    const auto life = this->life();
    Enter(current_.state);
    if (life->alive) Pose(1.0f);
}

const AnimatorState& Animator::StateOf(const Playback& p) const {
    return boundController_->states[static_cast<size_t>(p.state)];
}

// The state's own speed times an optional parameter: speed 2 with a parameter value of 0.5 plays
// at 1. A parameter at 0 holds the state still.
float Animator::StateSpeed(const AnimatorState& s) const {
    float v = s.speed;
    if (s.speedParameter >= 0)
        v *= parameters_[static_cast<size_t>(parameterSlots_[static_cast<size_t>(s.speedParameter)])]
                 .floatValue;
    return v;
}

AnimatorStateInfo Animator::Info(const Playback& p) const {
    AnimatorStateInfo info;
    if (!boundController_ || p.state < 0) return info;
    const AnimatorState& s = StateOf(p);
    info.valid = true;
    info.name = s.name;
    info.tag = s.tag;
    info.length = s.length();
    // Keeps counting over loops: 1.5 s into a state of 0.5 s gives 3, not 0. A state of zero
    // length reports 0.
    info.normalizedTime = info.length > 0.0f ? p.time / info.length : 0.0f;
    info.speed = StateSpeed(s);
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const { return Info(current_); }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const { return Info(next_); }

bool Animator::hasRootMotion() const {
    if (!controller) return false;
    return std::any_of(controller->clips.begin(), controller->clips.end(),
                       [](const AnimationClip* c) { return c->hasRootMotion(); });
}

// A looping state with an exit time below 1 gets one chance per loop; otherwise the test stays
// true once the time is reached. With exitTime 0.75 and a step from 1.70 to 1.80, k = ceil(0.95) =
// 1 and 1.75 < 1.80 holds. The next step starts at 1.80, k becomes 2 and 2.75 is not reached yet.
// A step ending exactly on 1.75 does not count, but the one starting there does.
bool Animator::ExitTimeReached(const AnimatorTransition& t, const Playback& p) const {
    const AnimatorState& s = StateOf(p);
    const float len = s.length();
    const float n1 = p.time / len;
    if (s.loop && t.exitTime < 1.0f) {
        // Once per loop: the first k + exitTime at or after the previous time must lie before the new one.
        const float n0 = p.previous / len;
        const float k = std::max(0.0f, std::ceil(n0 - t.exitTime));
        return n0 < n1 && k + t.exitTime < n1;
    }
    return n1 >= t.exitTime;
}

// All conditions must hold, so a transition without any is always ready. Triggers are read through
// boolValue like bools.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    using Mode = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameter& p =
            parameters_[static_cast<size_t>(parameterSlots_[static_cast<size_t>(c.parameterIndex)])];
        const float value =
            p.type == AnimatorParameterType::Int ? static_cast<float>(p.intValue) : p.floatValue;
        bool ok = false;
        switch (c.mode) {
            case Mode::If:
                ok = p.boolValue;
                break;
            case Mode::IfNot:
                ok = !p.boolValue;
                break;
            case Mode::Greater:
                ok = value > c.threshold;
                break;
            case Mode::Less:
                ok = value < c.threshold;
                break;
            case Mode::Equals:
                ok = p.intValue == static_cast<int>(c.threshold);
                break;
            case Mode::NotEqual:
                ok = p.intValue != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called for the transition that is taken, and clears only the triggers it tests; those that
// rejected transitions were waiting for remain set.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (c.type == AnimatorParameterType::Trigger)
            parameters_[static_cast<size_t>(parameterSlots_[static_cast<size_t>(c.parameterIndex)])]
                .boolValue = false;
}

const AnimatorTransition* Animator::PickTransition() const {
    // During a crossfade the destination counts as the active state, so its transitions can
    // interrupt the fade.
    const Playback& active = IsInTransition() ? next_ : current_;
    // Any-state transitions go before the state's own, and within a list the first match wins, so
    // the order in the controller is the priority. Exit times here are measured on the active
    // state.
    for (const AnimatorTransition& t : boundController_->anyStateTransitions) {
        if (t.target == active.state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !ExitTimeReached(t, active)) continue;
        if (ConditionsHold(t)) return &t;
    }
    for (const AnimatorTransition& t : StateOf(active).transitions) {
        if (t.hasExitTime && !ExitTimeReached(t, active)) continue;
        if (ConditionsHold(t)) return &t;
    }
    return nullptr;
}

void Animator::Enter(int state) {
    for (const auto& b : boundController_->states[static_cast<size_t>(state)].behaviours)
        b->OnStateEnter(gameObject());
}

void Animator::Exit(int state) {
    if (state < 0) return;
    for (const auto& b : boundController_->states[static_cast<size_t>(state)].behaviours)
        b->OnStateExit(gameObject());
}

// Makes a state current at once (duration 0 or less) or the destination of a new fade. The source
// of a fade gets its OnStateExit when the fade finishes or is interrupted, not when it begins.
void Animator::Begin(int state, float duration, float normalizedTime) {
    ++generation_;
    const float start = normalizedTime * boundController_->states[static_cast<size_t>(state)].length();
    // previous equals time, so events and root motion before the starting point are not replayed.
    // A normalizedTime of 0.25 in a state of 2 s starts at 0.5 s.
    const Playback p{state, start, start};
    const auto life = this->life();
    if (IsInTransition()) {
        // Interrupting a crossfade: its source is dropped now and the destination becomes the source.
        const int dropped = current_.state;
        current_ = next_;
        next_ = {};
        Exit(dropped);
        if (!life->alive) return;
    }
    if (duration <= 0.0f) {
        const int left = current_.state;
        // The new state is in place before the behaviours of the old one run, so a query from
        // OnStateExit already sees it.
        current_ = p;
        Exit(left);
        if (!life->alive) return;
    } else {
        next_ = p;
        fadeElapsed_ = 0.0f;
        fadeDuration_ = duration;
    }
    Enter(state);
}

void Animator::FinishFade() {
    ++generation_;
    const int left = current_.state;
    // The destination keeps the time it reached during the fade, so its motion goes on without a
    // jump.
    current_ = next_;
    next_ = {};
    Exit(left);
}

int Animator::StateToPlay(std::string_view stateName) {
    // Covers a controller field assigned directly, without SetController: the name must be looked
    // up in the new controller.
    if (controller != boundController_) Bind();
    if (!boundController_) return -1;
    const int state = boundController_->FindState(stateName);
    if (state < 0)
        Log::Warning("Animator on {}: controller {} has no state \"{}\"", gameObject()->name(),
                     boundController_->name, stateName);
    return state;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int state = StateToPlay(stateName);
    if (state < 0) return;
    const auto life = this->life();
    Begin(state, 0.0f, normalizedTime);
    // Poses at once, so the new state shows even if this runs after the frame's animation stage.
    if (life->alive) Pose(1.0f);
}

void Animator::CrossFade(std::string_view stateName, float duration, float normalizedTime) {
    const int state = StateToPlay(stateName);
    if (state < 0) return;
    const auto life = this->life();
    Begin(state, duration, normalizedTime);
    // Weight 0 shows the source, where the fade starts. With a duration of 0 there is no next_,
    // and Pose then writes the new state in full.
    if (life->alive) Pose(0.0f);
}

// Displacement between the previous and the present time, in the object's own frame.
Vector3 Animator::RootDelta(const Playback& p) const {
    const AnimatorState& s = StateOf(p);
    const AnimationClip* clip = s.clip;
    if (!clip || !clip->hasRootMotion() || p.time == p.previous) return Vector3::zero();
    if (!s.loop) {
        return clip->RootPositionAt(ClipRig::ClipTime(clip, false, p.time)) -
               clip->RootPositionAt(ClipRig::ClipTime(clip, false, p.previous));
    }
    // Whole loops carry the clip's full displacement each.
    const float len = clip->length;
    // With a 0.5 s clip that moves evenly by 0.4, a step from 0.45 to 0.6 crosses one loop: 0.08 -
    // 0.36 + 0.4 = 0.12. Without the loop term the object would jump back at each wrap. floor
    // makes the count negative when playing backwards, so that direction works too.
    const float loops = std::floor(p.time / len) - std::floor(p.previous / len);
    const Vector3 perLoop = clip->RootPositionAt(len) - clip->RootPositionAt(0.0f);
    return clip->RootPositionAt(ClipRig::ClipTime(clip, true, p.time)) -
           clip->RootPositionAt(ClipRig::ClipTime(clip, true, p.previous)) + perLoop * loops;
}

void Animator::Pose(float fadeWeight) {
    // A culled animator skips only the writing of parts; Advance still runs its time, events,
    // transitions and root motion.
    if (!boundController_ || current_.state < 0 || rig_.boneCount() == 0 || culled_) return;
    const AnimatorState& a = StateOf(current_);
    const int clipA = stateClip_[static_cast<size_t>(current_.state)];
    const float timeA = ClipRig::ClipTime(a.clip, a.loop, current_.time);
    // At either end of a fade a single pose is written directly, which saves the blend.
    if (!IsInTransition() || fadeWeight <= 0.0f) {
        rig_.Write(rig_.SharedPose(clipA, timeA));
        return;
    }
    const AnimatorState& b = StateOf(next_);
    const int clipB = stateClip_[static_cast<size_t>(next_.state)];
    const float timeB = ClipRig::ClipTime(b.clip, b.loop, next_.time);
    if (fadeWeight >= 1.0f) {
        rig_.Write(rig_.SharedPose(clipB, timeB));
        return;
    }
    // Blend works in its first argument, so the source pose goes into the animator's own buffer
    // before the destination is mixed in.
    poseA_ = rig_.SharedPose(clipA, timeA);
    ClipRig::Blend(poseA_, rig_.SharedPose(clipB, timeB), fadeWeight);
    rig_.Write(poseA_);
}

// The order matters: times and root motion first, then events, the end of a fade, a new
// transition, the pose and finally the movement. Each step that can run foreign code is followed
// by a check that the animator is still alive and enabled.
void Animator::Advance(float dt) {
    if (controller != boundController_) Bind();
    if (!boundController_ || current_.state < 0) return;
    const auto life = this->life();
    const float step = dt * speed;
    auto advance = [&](Playback& p) {
        p.previous = p.time;
        p.time += step * StateSpeed(StateOf(p));
    };
    advance(current_);
    float weight = 1.0f;
    Vector3 root = RootDelta(current_);
    if (IsInTransition()) {
        advance(next_);
        // The fade runs on the animator's speed but not on the speeds of the states: at speed 2 a
        // fade of 0.2 s takes 0.1 s.
        fadeElapsed_ += step;
        weight = fadeDuration_ > 0.0f ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
        // Root motion is mixed by the same weight as the pose, so the object's travel matches what
        // is seen.
        root = root * (1.0f - weight) + RootDelta(next_) * weight;
    }
    // Set before events and OnAnimatorMove, so handlers find this frame's displacement.
    deltaPosition_ = root;

    // Events of the state being played toward; a handler that changes the animator ends this update.
    const unsigned generation = generation_;
    const Playback& active = IsInTransition() ? next_ : current_;
    const AnimatorState& playing = StateOf(active);
    if (playing.clip) {
        const bool undisturbed = AnimationSystem::FireEvents(
            gameObject(), *playing.clip, playing.loop, active.previous, active.time,
            [&] { return life->alive && generation_ == generation && isActiveAndEnabled(); });
        if (!undisturbed) return;
    }

    if (IsInTransition() && fadeElapsed_ >= fadeDuration_) {
        FinishFade();
        if (!life->alive || !isActiveAndEnabled()) return;
        // next_ is now empty and the former destination is current_, which has to be posed in
        // full.
        weight = 1.0f;
    }
    if (const AnimatorTransition* t = PickTransition()) {
        ConsumeTriggers(*t);
        Begin(t->target, t->duration, t->offset);
        if (!life->alive || !isActiveAndEnabled()) return;
        // A new fade shows its source this frame and starts to blend on the next Advance; a
        // transition without duration shows its target at once.
        weight = IsInTransition() ? 0.0f : 1.0f;
    }
    Pose(weight);

    if (root != Vector3::zero() || applyRootMotion) {
        bool handled = false;
        // A component that declares the OnAnimatorMove message takes over the movement, and the
        // default below is skipped. With applyRootMotion on, it is called even in frames without
        // displacement.
        for (const auto& c : gameObject()->components())
            if (c->type().messages->Find(kOnAnimatorMove)) handled = true;
        if (handled)
            gameObject()->SendMessage(kOnAnimatorMove);
        else if (applyRootMotion && root != Vector3::zero()) {
            Transform* t = transform();
            // root is in the object's own frame, so the local rotation turns it into the parent's
            // frame, where localPosition is measured.
            t->SetLocalPosition(t->localPosition() + t->localRotation() * root);
        }
    }
}

}  // namespace bv
