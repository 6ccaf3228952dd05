/*
 * Prints where a run stands at the moment of the call, as lines of key=value pairs on stdout: the
 * scene with its clock and object count, the hit-stop counters, and the object tagged "Player". It
 * reads state and changes none. Without a player the last line is left out.
 */
#include "app/RunReport.h"

#include <cstdio>

#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "game/HealthSystem.h"
#include "game/HitStop.h"
#include "game/UnitState.h"

namespace Brawlvane {

void PrintRunReport(bv::Engine& engine) {
    std::printf("RUN scene=%s frames=%d time=%.2f objects=%zu\n",
                bv::SceneManager::GetActiveSceneName().c_str(), bv::Time::frameCount,
                static_cast<double>(bv::Time::time), engine.activeScene().objects().size());
    std::printf("HITSTOP stops=%d frames=%d trace=%08x\n", HitStop::stops, HitStop::frozenFrames,
                HitStop::trace);
    bv::SceneObject* hero = bv::SceneObject::FindWithTag("Player");
    if (!hero) return;
    const bv::Vector3 p = hero->transform()->position();
    const auto* state = hero->GetComponent<UnitState>();
    const auto* health = hero->GetComponent<HealthSystem>();
    // A hero without a HealthSystem prints hp=-1, which keeps it apart from one at 0.
    std::printf("PLAYER name=%s position=(%.2f, %.2f, %.2f) state=%s hp=%d\n", hero->name().c_str(),
                static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
                state ? bv::EnumName(state->currentState) : "none", health ? health->CurrentHp : -1);
    std::fflush(stdout);
}

}  // namespace Brawlvane
