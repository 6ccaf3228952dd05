// Load-time checks of the hero's and the units' values (see engine/scene/ValueCheck.h).
#include "combat/AttackChecks.h"
#include "combat/HealthSystem.h"
#include "combat/PlayerCombat.h"
#include "engine/scene/ValueCheck.h"

namespace Brawlvane {
namespace {

void CheckHealth(const HealthSystem& h, bv::ValueCheck& check) {
    // A unit with no health dies at its first hit, or is dead before it is hit at all.
    check.Positive("MaxHp", h.MaxHp);
    check.NotNegative("CurrentHp", h.CurrentHp);
}

void CheckPlayerCombat(const PlayerCombat& p, bv::ValueCheck& check) {
    CheckAttacks(p.PunchCombo, "PunchCombo", check);
    CheckAttacks(p.KickCombo, "KickCombo", check);
    CheckAttack(p.PowerData, "PowerData", check);
    CheckAttack(p.JumpKickData, "JumpKickData", check);
    CheckAttack(p.GroundPunchData, "GroundPunchData", check);
    CheckAttack(p.GroundKickData, "GroundKickData", check);
    check.NotNegative("hitRecoveryTime", p.hitRecoveryTime);
    check.NotNegative("KnockdownTimeout", p.KnockdownTimeout);
    check.NotNegative("GroundAttackDistance", p.GroundAttackDistance);
}

}  // namespace

BV_REGISTER_VALUE_CHECK(HealthSystem, &CheckHealth);
BV_REGISTER_VALUE_CHECK(PlayerCombat, &CheckPlayerCombat);

}  // namespace Brawlvane
