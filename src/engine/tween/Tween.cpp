/*
 * Each factory function adds an entry to the engine's scheduler and returns a handle that holds
 * only an id, so every later handle call looks the entry up again and does nothing once it is gone
 * or dead. OnAfterTimers steps the entries: it counts down the delay, captures the start value,
 * applies the eased value and completes at the end. Ending a tween only marks its entry dead. The
 * sweep that closes OnAfterTimers frees entries and drops their ids, so pointers and indices stay
 * good while callbacks run.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace bv {

// ------------------------------------------------------------------------------------------- handle

namespace {
// Uses Find, not Get, so asking about a handle never creates the scheduler. Id 0, the default
// handle, matches nothing because ids start at 1. Dead entries stay in the map until the next
// sweep, hence the extra test.
TweenSystem::Entry* Live(std::uint64_t id) {
    TweenSystem* s = TweenSystem::Find();
    TweenSystem::Entry* e = s ? s->Lookup(id) : nullptr;
    return e && !e->dead ? e : nullptr;
}
}  // namespace

bool TweenHandle::active() const { return Live(id_) != nullptr; }

// The curve is read at each step, so a change mid-run keeps the elapsed time and may make the
// value jump.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* e = Live(id_)) e->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Has no effect once the start value has been captured. Before that it replaces whatever is
    // left of the wait.
    if (auto* e = Live(id_); e && !e->started) e->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto* e = Live(id_)) e->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* e = Live(id_)) e->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetLink(const Lifetime* owner) {
    if (auto* e = Live(id_)) {
        e->linkObject = owner;
        // The entry shares the token, so its alive flag can still be read after the owner has been
        // freed. A null owner removes the link.
        e->link = owner ? owner->life() : nullptr;
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (auto* e = Live(id_)) TweenSystem::Get().Kill(*e, complete);
}

// ------------------------------------------------------------------------------------------ factory

namespace {
// Only Value tweens may lack a target, since they write through their setter. For the other kinds
// a null target leads to an empty handle, on which chained calls do nothing.
TweenSystem::Entry* Make(TweenSystem::Kind kind, Transform* target, float duration, Ease ease) {
    if (!target && kind != TweenSystem::Kind::Value) {
        Log::Warning("Tween: no target to tween");
        return nullptr;
    }
    return &TweenSystem::Get().Add(kind, target, duration, ease);
}
}  // namespace

TweenHandle Tween::Move(Transform* target, const Vector3& to, float duration, Ease ease) {
    auto* e = Make(TweenSystem::Kind::Move, target, duration, ease);
    if (!e) return {};
    // Setting the goal after Add is in time, because an entry is not stepped in the frame that
    // created it.
    e->toV = to;
    return TweenHandle(e->id);
}

TweenHandle Tween::MoveLocal(Transform* target, const Vector3& to, float duration, Ease ease) {
    auto* e = Make(TweenSystem::Kind::MoveLocal, target, duration, ease);
    if (!e) return {};
    e->toV = to;
    return TweenHandle(e->id);
}

TweenHandle Tween::Scale(Transform* target, const Vector3& to, float duration, Ease ease) {
    auto* e = Make(TweenSystem::Kind::Scale, target, duration, ease);
    if (!e) return {};
    e->toV = to;
    return TweenHandle(e->id);
}

TweenHandle Tween::Rotate(Transform* target, const Quaternion& to, float duration, Ease ease) {
    auto* e = Make(TweenSystem::Kind::Rotate, target, duration, ease);
    if (!e) return {};
    e->toQ = to;
    return TweenHandle(e->id);
}

TweenHandle Tween::RotateBy(Transform* target, const Vector3& axis, float degrees, float duration,
                            Ease ease) {
    auto* e = Make(TweenSystem::Kind::RotateBy, target, duration, ease);
    if (!e) return {};
    e->axis = axis;
    e->degrees = degrees;
    return TweenHandle(e->id);
}

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> setter, Ease ease) {
    auto* e = Make(TweenSystem::Kind::Value, nullptr, duration, ease);
    // No null check is needed: Make returns null only for the kinds that require a target.
    e->fromF = from;
    e->toF = to;
    e->setter = std::move(setter);
    return TweenHandle(e->id);
}

int Tween::Kill(const Transform* target, bool complete) {
    TweenSystem* s = TweenSystem::Find();
    return s && target ? s->KillTarget(target, complete) : 0;
}

bool Tween::IsTweening(const Transform* target) {
    TweenSystem* s = TweenSystem::Find();
    return s && target && s->HasTarget(target);
}

int Tween::ActiveCount() {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->activeCount() : 0;
}

// ------------------------------------------------------------------------------------------- system

TweenSystem* TweenSystem::Find() {
    Engine* engine = Engine::TryGet();
    return engine ? engine->GetSystem<TweenSystem>() : nullptr;
}

TweenSystem& TweenSystem::Get() {
    if (TweenSystem* s = Find()) return *s;
    return *Engine::Get().AddSystem(std::make_unique<TweenSystem>());
}

TweenSystem::Entry& TweenSystem::Add(Kind kind, Transform* target, float duration, Ease ease) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->kind = kind;
    e->target = target;
    // A Ref reads null both when no target was given and when the target has died; this flag lets
    // TargetGone tell the two apart.
    e->hasTarget = target != nullptr;
    e->duration = std::max(0.0f, duration);
    e->ease = ease;
    e->createdFrame = Time::frameCount;
    // The entry lives on the heap under a unique_ptr, so this pointer and the returned reference
    // survive growth of entries_.
    Entry* raw = e.get();
    byId_[raw->id] = raw;
    entries_.push_back(std::move(e));
    return *raw;
}

TweenSystem::Entry* TweenSystem::Lookup(std::uint64_t id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool TweenSystem::TargetGone(const Entry& e) const {
    if (e.hasTarget && !e.target.get()) return true;
    return e.link && !e.link->alive;
}

void TweenSystem::Kill(Entry& e, bool complete) {
    if (e.dead) return;
    if (complete && !TargetGone(e)) {
        // Apply interpolates from the start value even at 1, and RotateBy builds its end from it,
        // so a tween that never began must capture first. If the target is gone, the tween just
        // dies without its callback.
        if (!e.started) Capture(e);
        Apply(e, 1.0f);
        Complete(e);
        return;
    }
    e.dead = true;
}

int TweenSystem::KillTarget(const Transform* target, bool complete) {
    int n = 0;
    // By index: a completion callback may start new tweens.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (!e->dead && e->hasTarget && e->target.get() == target) {
            Kill(*e, complete);
            ++n;
        }
    }
    return n;
}

bool TweenSystem::HasTarget(const Transform* target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->dead && e->hasTarget && e->target.get() == target; });
}

// Leaves out entries whose target or owner has died but which no step has marked dead yet.
int TweenSystem::activeCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [this](const auto& e) { return !e->dead && !TargetGone(*e); }));
}

// Runs when the wait is over, so the tween starts from wherever the target is by then. Callers
// check TargetGone first, as t is used unchecked.
void TweenSystem::Capture(Entry& e) {
    e.started = true;
    Transform* t = e.target.get();
    switch (e.kind) {
        case Kind::Move:
            e.fromV = t->position();
            break;
        case Kind::MoveLocal:
            e.fromV = t->localPosition();
            break;
        case Kind::Scale:
            e.fromV = t->localScale();
            break;
        case Kind::Rotate:
            e.fromQ = t->rotation();
            break;
        case Kind::RotateBy:
            e.fromQ = t->localRotation();
            break;
        case Kind::Value:
            break;
    }
}

// The unclamped forms let a curve overshoot: from 0 to 10, an eased value of 1.1 gives 11.
void TweenSystem::Apply(Entry& e, float eased) {
    Transform* t = e.target.get();
    switch (e.kind) {
        case Kind::Move:
            t->SetPosition(Vector3::LerpUnclamped(e.fromV, e.toV, eased));
            break;
        case Kind::MoveLocal:
            t->SetLocalPosition(Vector3::LerpUnclamped(e.fromV, e.toV, eased));
            break;
        case Kind::Scale:
            t->SetLocalScale(Vector3::LerpUnclamped(e.fromV, e.toV, eased));
            break;
        case Kind::Rotate:
            t->SetRotation(Quaternion::SlerpUnclamped(e.fromQ, e.toQ, eased));
            break;
        case Kind::RotateBy:
            // Scales the angle instead of blending two rotations, which would lose whole turns:
            // 720 degrees at 0.25 is a half turn, though start and end look the same.
            t->SetLocalRotation(e.fromQ * Quaternion::AngleAxis(e.degrees * eased, e.axis));
            break;
        case Kind::Value:
            if (e.setter) e.setter(e.fromF + (e.toF - e.fromF) * eased);
            break;
    }
}

void TweenSystem::Complete(Entry& e) {
    // Marked before the callback runs, so a Kill from inside it cannot complete the tween a second
    // time.
    e.dead = true;
    // Moved out first: the callback may start tweens (growing the list) or kill this one's target.
    std::function<void()> done = std::move(e.onComplete);
    e.onComplete = nullptr;
    if (done) done();
}

void TweenSystem::OnAfterTimers() {
    const int frame = Time::frameCount;
    const size_t n = entries_.size();  // tweens started by callbacks below wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead || e->createdFrame == frame) continue;
        if (TargetGone(*e)) {
            e->dead = true;
            continue;
        }
        float dt = e->unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
        if (e->delay > 0.0f) {
            // The overshoot carries into the run: with 0.01 s left and a 0.016 s frame, delay
            // becomes -0.006 and the tween starts with 0.006 s elapsed.
            e->delay -= dt;
            if (e->delay > 0.0f) continue;
            dt = -e->delay;  // the part of this frame past the wait
            e->delay = 0.0f;
        }
        if (!e->started) Capture(*e);
        e->elapsed += dt;
        // A zero duration would divide by zero, so it counts as finished on its first step.
        const float t = e->duration <= 0.0f ? 1.0f : std::min(1.0f, e->elapsed / e->duration);
        // The last step bypasses the curve, so the goal is met exactly whatever the curve returns
        // at 1.
        Apply(*e, t >= 1.0f ? 1.0f : Easing::Evaluate(e->ease, t));
        if (t >= 1.0f) Complete(*e);
    }
    // The id leaves the map together with the entry; otherwise Lookup would hand out a freed
    // pointer.
    std::erase_if(entries_, [this](const std::unique_ptr<Entry>& e) {
        if (!e->dead) return false;
        byId_.erase(e->id);
        return true;
    });
}

void TweenSystem::OnObjectDestroyed(SceneObject* obj) {
    // The object is torn down now and freed later this stage; its tweens end here, uncompleted.
    for (auto& e : entries_) {
        if (e->dead) continue;
        Transform* t = e->target.get();
        bool gone = e->hasTarget && (!t || t->gameObject() == obj);
        // An owner that is already dead is left to TargetGone, since its address may belong to
        // something else by now. A living owner can be the object itself or one of its components,
        // so both are compared.
        if (!gone && e->linkObject && e->link && e->link->alive) {
            gone = e->linkObject == obj;
            for (const auto& c : obj->components())
                if (static_cast<const Lifetime*>(c.get()) == e->linkObject) gone = true;
        }
        if (gone) e->dead = true;
    }
}

}  // namespace bv
