/*
 * Steps the registered components through a frame and passes clip events to the components of the
 * animated object. Components may join or leave from handlers that run while OnAnimate walks the
 * lists; iterating_ then makes removal clear a slot, because shifting the elements would make the
 * walk skip one. An animator's Advance can lead back here through FireEvents and Deliver.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <array>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"

namespace bv {
namespace {
AnimationSystem* g_system = nullptr;

MessageArg ArgOf(const AnimationEvent& e) {
    switch (e.arg) {
        case AnimationEvent::Arg::Float:
            return e.floatParameter;
        case AnimationEvent::Arg::String:
            return e.stringParameter;
        case AnimationEvent::Arg::None:
            break;
    }
    return {};
}
}  // namespace

AnimationSystem::AnimationSystem() { g_system = this; }

AnimationSystem::~AnimationSystem() {
    // A newer system may have taken the pointer already, and it must survive the end of this one.
    if (g_system == this) g_system = nullptr;
}

AnimationSystem& AnimationSystem::Ensure() {
    // The constructor sets g_system, so the next call finds the system added below.
    if (g_system) return *g_system;
    return *Engine::Get().AddSystem(std::make_unique<AnimationSystem>());
}

AnimationSystem* AnimationSystem::Current() { return g_system; }

template <typename T>
void AnimationSystem::Drop(std::vector<T*>& list, T* item, bool iterating) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // While the stage walks the lists a slot is only cleared; the walk compacts afterwards.
    if (iterating)
        *it = nullptr;
    else
        list.erase(it);
}

void AnimationSystem::Remove(Animator* a) { Drop(animators_, a, iterating_); }
void AnimationSystem::Remove(Animation* a) { Drop(animations_, a, iterating_); }
void AnimationSystem::Remove(ParticleSystem* p) { Drop(particles_, p, iterating_); }

int AnimationSystem::animatorCount() const {
    // Slots cleared during a walk are null and must not count.
    return static_cast<int>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::OnAnimate(float dt) {
    // Only the call that found the flag clear resets it and compacts; a nested call would
    // otherwise move elements under the outer walk.
    const bool outer = !iterating_;
    iterating_ = true;
    // One view for the whole stage: an animator whose parts lie outside it poses nothing this frame.
    std::array<Plane, 6> planes{};
    const Camera* camera = Camera::main();
    if (camera) planes = camera->FrustumPlanes();
    // Components enabled during the walk start with the next frame.
    for (size_t i = 0, n = animators_.size(); i < n; ++i)
        if (Animator* a = animators_[i]) {
            // Culling comes first because Pose, reached from Advance, reads its result. With no
            // main camera the null planes leave the animator unculled.
            a->UpdateCulling(camera ? planes.data() : nullptr);
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : dt);
        }
    // An index with the size taken up front survives a handler's push_back, which may move the
    // vector's storage.
    for (size_t i = 0, n = animations_.size(); i < n; ++i)
        if (Animation* a = animations_[i]) a->Advance(dt);
    for (size_t i = 0, n = particles_.size(); i < n; ++i)
        if (ParticleSystem* p = particles_[i]) p->Simulate(dt);
    if (outer) {
        iterating_ = false;
        std::erase(animators_, nullptr);
        std::erase(animations_, nullptr);
        std::erase(particles_, nullptr);
    }
}

void AnimationSystem::Deliver(SceneObject* target, const AnimationClip& clip, const AnimationEvent& e) {
    bool declared = false;
    for (const auto& c : target->components())
        if (c->type().messages->Find(e.function)) {
            declared = true;
            break;
        }
    if (!declared) {
        // Logged once: a clip plays every frame, and one missing handler must not flood the log.
        AnimationSystem* s = Current();
        // emplace reports false when this clip and method pair is already in the set.
        if (s && !s->missing_.emplace(&clip, e.function).second) return;
        Log::Warning("animation event {} of clip {}: no component on {} has a method {}", e.function,
                     clip.name, target->name(), e.function);
        return;
    }
    target->SendMessage(e.function, ArgOf(e));
}

}  // namespace bv
