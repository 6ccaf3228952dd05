#pragma once
// A pooled copy's tie to its pool: when its time is up it, or a part of it, sleeps instead of being
// destroyed, and the next spawn wakes it whole.
#include <vector>

#include "engine/core/Component.h"

namespace Brawlvane {

class EffectPool;

class PooledEffect : public bv::Component {
public:
    /// The pool and the template this copy came from (cloning a pooled copy leaves them unset).
    bv::Ref<EffectPool> pool;
    const bv::SceneObject* effect = nullptr;

    /// A part's time is up (this object or one below it): the part sleeps, the whole copy goes back to
    /// the pool; without a pool the part is destroyed as an unpooled one would be.
    void Expire(bv::SceneObject* part);
    /// Switches the parts that expired back on and lets everything start again, the object still asleep.
    void Rearm();

private:
    std::vector<bv::Ref<bv::SceneObject>> spentParts_;
};

}  // namespace Brawlvane
