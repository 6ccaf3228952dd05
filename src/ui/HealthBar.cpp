#include "ui/HealthBar.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GlobalPlayerData.h"
#include "game/HealthSystem.h"
#include "world/EnemyActions.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(HealthBar);

namespace {
constexpr float kHideAfterDeath = 2.0f;
}

void HealthBar::Fields(bv::FieldVisitor& f) {
    f("nameField", nameField)("HpSlider", HpSlider)("isPlayer", isPlayer);
}

void HealthBar::OnEnable() {
    HealthSystem::onHealthChange.Add(this, [this](float p, bv::SceneObject* unit) { UpdateHealth(p, unit); });
}

void HealthBar::OnDisable() { HealthSystem::onHealthChange.Remove(this); }

void HealthBar::Start() { ShowFill(isPlayer); }

void HealthBar::ShowFill(bool show) {
    if (bv::Image* fill = HpSlider.get()) fill->gameObject()->SetActive(show);
}

void HealthBar::UpdateHealth(float percentage, bv::SceneObject* unit) {
    if (!unit) return;
    if (isPlayer) {
        if (!unit->CompareTag("Player")) return;
        if (bv::Image* fill = HpSlider.get()) fill->SetFillAmount(percentage);
        if (bv::Text* label = nameField.get()) label->text = GlobalPlayerData::name;
        return;
    }
    if (!unit->CompareTag("Enemy")) return;
    // An enemy at full health is not in the fight yet (every enemy reports its health when it comes in);
    // the bar takes up an enemy once it has been hit, and then follows it.
    if (percentage >= 1.0f && unit != engaged_.get()) return;
    engaged_ = unit;
    engagedDown_ = percentage == 0.0f;
    ShowFill(true);
    if (bv::Image* fill = HpSlider.get()) fill->SetFillAmount(percentage);
    if (bv::Text* label = nameField.get()) {
        const auto* enemy = unit->GetComponent<EnemyActions>();
        label->text = enemy ? enemy->enemyName : std::string();
    }
    if (percentage == 0.0f) Invoke("HideOnDestroy", kHideAfterDeath);
}

void HealthBar::HideOnDestroy() {
    // Another enemy hit since this one went down keeps the bar.
    if (!engagedDown_) return;
    engaged_ = nullptr;
    ShowFill(false);
    if (bv::Text* label = nameField.get()) label->text.clear();
}

}  // namespace Brawlvane
