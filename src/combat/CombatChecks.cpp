// Load-time checks of the hero's combat values (see engine/scene/ValueCheck.h).
#include "combat/PlayerCombat.h"
#include "engine/scene/ValueCheck.h"
#include "game/UnitChecks.h"

namespace Brawlvane {
namespace {

// The combo chains go through CheckAttacks as whole lists, the single attacks through CheckAttack
// one by one. The quoted names repeat the member names, so a renamed member needs its string
// changed too.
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

// The check has internal linkage, so this registration is what makes it reachable from outside.
BV_REGISTER_VALUE_CHECK(PlayerCombat, &CheckPlayerCombat);

}  // namespace Brawlvane
