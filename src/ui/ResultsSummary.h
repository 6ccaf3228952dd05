#pragma once
// The results screen's account of the won level: time, kills, health left and the star rank, with the
// level's best from the store (the best combo has its own line, BestComboLine). Folds the win into the
// stored best when the screen opens.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "game/LevelResult.h"

namespace bv {
class Text;
}

namespace Brawlvane {

class ResultsSummary : public bv::Behaviour {
public:
    bv::Ref<bv::Text> timeText;
    bv::Ref<bv::Text> killsText;
    bv::Ref<bv::Text> healthText;
    bv::Ref<bv::Text> starsText;
    bv::Ref<bv::Text> bestText;

    void Fields(bv::FieldVisitor& f) override {
        f("timeText", timeText)("killsText", killsText)("healthText", healthText)("starsText", starsText)(
            "bestText", bestText);
    }
    void OnEnable() override;

    /// The level as it stands now.
    static LevelResult Now();
};

}  // namespace Brawlvane
