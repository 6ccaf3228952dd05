#pragma once
// The freeze of a landed blow: for a few frames the whole fight holds still, so a hit reads as weight. It
// counts frames, not seconds, so a replay freezes on the very same frames. The time scale is parked at a
// tiny value of its own rather than 0, so a pause or a slow motion that starts meanwhile is left alone.
#include <cstdint>

#include "engine/base/RunState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

struct DamageObject;

class HitStop : public bv::Behaviour {
public:
    /// Frames of a blow that leaves hitStop at 0, and of one that knocks down.
    static inline int standardFrames = 3;
    static inline int heavyFrames = 5;
    /// The time scale while frozen: far too small to advance a physics step, and not the pause's 0.
    static constexpr float kFrozenScale = 1e-6f;

    // What this run has frozen: how often, for how many frames, and a digest of the frames it began on.
    static inline int stops = 0;
    static inline int frozenFrames = 0;
    static inline std::uint32_t trace = 0;

    /// The frames this blow freezes the fight for.
    static int FramesFor(const DamageObject& d);
    /// A blow landed: freeze for its frames (a longer freeze already running is kept).
    static void Land(const DamageObject& d);
    static void Freeze(int frames);
    static bool Frozen();
    static void Reset();

    void Update() override;
    void OnDestroy() override;

private:
    static void Thaw();
    static inline bv::Ref<HitStop> clock_;
    static inline int endFrame_ = 0;
    static inline float savedScale_ = 1.0f;
    static inline bool frozen_ = false;
};

inline const bv::RunStateReset kHitStopRun{"HitStop", &HitStop::Reset};

}  // namespace Brawlvane
