#pragma once
/// Load-time checks shared by the units: attack records (DamageObject) for the components that list
/// them; HealthSystem registers its own check here too.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ValueCheck.h"
#include "game/UnitModel.h"

namespace Brawlvane {

/// Warns about negative durations, sizes and damage of one attack; field is its place ("PunchCombo[1]").
void CheckAttack(const std::shared_ptr<DamageObject>& attack, const std::string& field,
                 bv::ValueCheck& check);
void CheckAttacks(const std::vector<std::shared_ptr<DamageObject>>& attacks, const std::string& field,
                  bv::ValueCheck& check);

}  // namespace Brawlvane
