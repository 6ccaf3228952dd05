#pragma once
/// Tweens: a transform moved, scaled or turned toward a goal over time along an easing curve, or any float
/// driven through a setter. They advance once a frame after the routines (FrameStage::Timers), start at
/// the frame after the one that made them, and report completion once. A tween dies with its target (and
/// with the optional owner it is linked to): a destroyed object's tweens stop without completing and never
/// touch it again.
#include <cstdint>
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"

namespace bv {

class Lifetime;
class Transform;

/// A handle to one tween; stays valid (and inert) after the tween ended or was killed.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}

    /// Still running (waiting out its delay counts).
    bool active() const;
    std::uint64_t id() const { return id_; }

    TweenHandle& SetEase(Ease ease);
    /// Seconds to wait before starting; the start value is taken when the wait ends.
    TweenHandle& SetDelay(float seconds);
    /// Runs on unscaled time (pause menus, slow motion).
    TweenHandle& SetUnscaled(bool unscaled = true);
    /// Called once when the tween reaches its end; never after a kill without completion.
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Also dies with owner (the component whose callback it carries, say).
    TweenHandle& SetLink(const Lifetime* owner);
    /// Stops it; complete = jump to the end value and report completion.
    void Kill(bool complete = false);

private:
    std::uint64_t id_ = 0;
};

class Tween {
public:
    /// World position to `to`.
    static TweenHandle Move(Transform* target, const Vector3& to, float duration, Ease ease = Ease::OutQuad);
    static TweenHandle MoveLocal(Transform* target, const Vector3& to, float duration,
                                 Ease ease = Ease::OutQuad);
    /// Local scale to `to`.
    static TweenHandle Scale(Transform* target, const Vector3& to, float duration, Ease ease = Ease::OutQuad);
    /// World rotation to `to` along the shorter arc.
    static TweenHandle Rotate(Transform* target, const Quaternion& to, float duration,
                              Ease ease = Ease::OutQuad);
    /// Turns by `degrees` about a local axis, any number of turns (spins).
    static TweenHandle RotateBy(Transform* target, const Vector3& axis, float degrees, float duration,
                                Ease ease = Ease::Linear);
    /// from..to through setter; link it to the object the setter writes into.
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter,
                             Ease ease = Ease::Linear);

    /// Kills every tween on target; returns how many.
    static int Kill(const Transform* target, bool complete = false);
    static bool IsTweening(const Transform* target);
    /// Running tweens of the current engine.
    static int ActiveCount();
};

}  // namespace bv
