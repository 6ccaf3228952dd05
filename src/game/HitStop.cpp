#include "game/HitStop.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/UnitModel.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(HitStop);

int HitStop::FramesFor(const DamageObject& d) {
    if (d.hitStop < 0) return 0;
    if (d.hitStop > 0) return d.hitStop;
    return d.knockDown ? heavyFrames : standardFrames;
}

void HitStop::Land(const DamageObject& d) { Freeze(FramesFor(d)); }

void HitStop::Freeze(int frames) {
    if (frames <= 0) return;
    // The freeze ends from a component's frame; one lives in the scene for that.
    if (!clock_) {
        bv::SceneObject* o = bv::SceneObject::Create("HitStop");
        clock_ = o->AddComponent<HitStop>();
    }
    const int end = bv::Time::frameCount + frames;
    if (frozen_) {
        if (end <= endFrame_) return;
        frozenFrames += end - endFrame_;
        endFrame_ = end;
        return;
    }
    // A paused game has nothing to freeze.
    if (bv::Time::timeScale == 0.0f) return;
    frozen_ = true;
    savedScale_ = bv::Time::timeScale;
    bv::Time::timeScale = kFrozenScale;
    endFrame_ = end;
    ++stops;
    frozenFrames += frames;
    trace = trace * 31u + static_cast<std::uint32_t>(bv::Time::frameCount) * 7u +
            static_cast<std::uint32_t>(frames);
}

bool HitStop::Frozen() { return frozen_; }

void HitStop::Thaw() {
    if (!frozen_) return;
    frozen_ = false;
    // Someone else set the clock meanwhile (a pause, a slow motion, a screen): theirs stands.
    if (bv::Time::timeScale == kFrozenScale) bv::Time::timeScale = savedScale_;
}

void HitStop::Update() {
    if (frozen_ && bv::Time::frameCount >= endFrame_) Thaw();
}

void HitStop::OnDestroy() {
    if (clock_.get() == this) {
        Thaw();
        clock_ = nullptr;
    }
}

void HitStop::Reset() {
    clock_ = nullptr;
    frozen_ = false;
    endFrame_ = 0;
    savedScale_ = 1.0f;
    stops = frozenFrames = 0;
    trace = 0;
}

}  // namespace Brawlvane
