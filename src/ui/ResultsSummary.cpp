/*
 * OnEnable takes one snapshot with Now and uses it for the labels, the star rank and the stored
 * best, so they agree. The snapshot gathers the level tally, the combo tracker and the hero's
 * health.
 */
#include "ui/ResultsSummary.h"

#include <cmath>
#include <string>

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/ComboTracker.h"
#include "game/HealthSystem.h"
#include "world/LevelInit.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ResultsSummary);

namespace {

void Show(const bv::Ref<bv::Text>& ref, const std::string& s) {
    if (bv::Text* t = ref.get()) t->text = s;
}

}  // namespace

LevelResult ResultsSummary::Now() {
    LevelResult r;
    r.seconds = LevelTally::Seconds(bv::Time::time);
    r.kills = LevelTally::Kills();
    r.bestCombo = ComboTracker::Best();
    // Without a hero or its HealthSystem, r.health keeps the default of LevelResult.
    if (bv::SceneObject* hero = bv::SceneObject::FindWithTag("Player"))
        if (const auto* health = hero->GetComponent<HealthSystem>()) r.health = health->Percentage();
    return r;
}

void ResultsSummary::OnEnable() {
    const LevelResult r = Now();
    const int stars = StarRank(r);
    Show(timeText, ClockText(r.seconds));
    Show(killsText, std::to_string(r.kills));
    // Health is a fraction, rounded to a whole percent: 0.456 shows as 46%.
    Show(healthText, std::to_string(static_cast<int>(std::lround(r.health * 100.0f))) + "%");
    Show(starsText, StarText(stars));

    const bv::SceneObject* obj = bv::SceneObject::Find("LevelInit");
    const LevelInit* level = obj ? obj->GetComponent<LevelInit>() : nullptr;
    // The best is kept under the level's scene name, so without a level nothing is stored and the
    // line is blanked.
    if (!level) {
        Show(bestText, "");
        return;
    }
    const LevelBest best = KeepBest(level->SceneName(), r);
    Show(bestText, best.improved ? std::string("NEW BEST!")
                                 : "Best " + StarText(best.stars) + "  " + ClockText(best.seconds));
}

}  // namespace Brawlvane
