#include "game/UnitChecks.h"

#include "game/HealthSystem.h"

namespace Brawlvane {

void CheckAttack(const std::shared_ptr<DamageObject>& attack, const std::string& field,
                 bv::ValueCheck& check) {
    if (!attack) return;
    check.NotNegative(field + ".damage", attack->damage);
    check.NotNegative(field + ".duration", attack->duration);
    check.NotNegative(field + ".comboResetTime", attack->comboResetTime);
    check.NotNegative(field + ".CollSize", attack->CollSize);
}

void CheckAttacks(const std::vector<std::shared_ptr<DamageObject>>& attacks, const std::string& field,
                  bv::ValueCheck& check) {
    for (size_t i = 0; i < attacks.size(); ++i)
        CheckAttack(attacks[i], field + "[" + std::to_string(i) + "]", check);
}

namespace {

void CheckHealth(const HealthSystem& h, bv::ValueCheck& check) {
    // A unit with no health dies at its first hit, or is dead before it is hit at all.
    check.Positive("MaxHp", h.MaxHp);
    check.NotNegative("CurrentHp", h.CurrentHp);
}

}  // namespace

BV_REGISTER_VALUE_CHECK(HealthSystem, &CheckHealth);

}  // namespace Brawlvane
