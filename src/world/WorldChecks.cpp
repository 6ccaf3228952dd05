// Load-time checks of enemies and waves (see engine/scene/ValueCheck.h).
#include "engine/scene/ValueCheck.h"
#include "game/UnitChecks.h"
#include "world/EnemyAI.h"
#include "world/EnemyWaveSystem.h"

namespace Brawlvane {
namespace {

// More attackers than any wave holds means every enemy attacks at once; fewer than one, none ever does.
constexpr int kMostAttackers = 100;

void CheckWaves(const EnemyWaveSystem& w, bv::ValueCheck& check) {
    check.InRange("MaxAttackers", w.MaxAttackers, 1, kMostAttackers);
}

void CheckEnemy(const EnemyActions& e, bv::ValueCheck& check) {
    CheckAttacks(e.AttackList, "AttackList", check);
    check.NotNegative("hitRecoveryTime", e.hitRecoveryTime);
    check.NotNegative("standUpTime", e.standUpTime);
    check.NotNegative("attackRangeDistance", e.attackRangeDistance);
    check.NotNegative("closeRangeDistance", e.closeRangeDistance);
    check.NotNegative("midRangeDistance", e.midRangeDistance);
    check.NotNegative("farRangeDistance", e.farRangeDistance);
    check.NotNegative("sightDistance", e.sightDistance);
}

}  // namespace

BV_REGISTER_VALUE_CHECK(EnemyWaveSystem, &CheckWaves);
BV_REGISTER_VALUE_CHECK(
    EnemyAI, +[](const EnemyAI& e, bv::ValueCheck& check) { CheckEnemy(e, check); });

}  // namespace Brawlvane
