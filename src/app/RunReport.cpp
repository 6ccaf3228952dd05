#include "app/RunReport.h"

#include <cstdio>

#include "app/Autoplay.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "game/HealthSystem.h"
#include "game/UnitState.h"
#include "world/LootStats.h"

namespace Brawlvane {

void PrintRunReport(bv::Engine& engine) {
    std::printf("RUN scene=%s frames=%d time=%.2f objects=%zu\n",
                bv::SceneManager::GetActiveSceneName().c_str(), bv::Time::frameCount,
                static_cast<double>(bv::Time::time), engine.activeScene().objects().size());
    bv::SceneObject* hero = bv::SceneObject::FindWithTag("Player");
    if (!hero) return;
    const bv::Vector3 p = hero->transform()->position();
    const auto* state = hero->GetComponent<UnitState>();
    const auto* health = hero->GetComponent<HealthSystem>();
    std::printf("PLAYER name=%s position=(%.2f, %.2f, %.2f) state=%s hp=%d\n", hero->name().c_str(),
                static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
                state ? bv::EnumName(state->currentState) : "none", health ? health->CurrentHp : -1);
    std::fflush(stdout);
}

void PrintAutoplaySummary(const AutoplayBot& bot) {
    std::printf("SUMMARY scene=%s outcome=%s frames=%d kills=%d coins=%d hp=%d crates=%d\n",
                bv::SceneManager::GetActiveSceneName().c_str(), AutoplayOutcomeName(bot.outcome()),
                bot.frames(), bot.kills(), bot.coins(), bot.hp(), LootStats::Opened());
    std::fflush(stdout);
}

}  // namespace Brawlvane
