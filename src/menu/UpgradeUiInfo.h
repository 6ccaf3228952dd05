#pragma once
// One stat row of the menu's hero or weapon panel: value, next price, an optional bar and the upgrade
// button.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Brawlvane {

struct UpgradeUiInfo {
    /// The row named "SpawnRate" shows a "%" behind its value.
    std::string name;
    bv::Ref<bv::Text> value;
    bv::Ref<bv::Text> price;
    bv::Ref<bv::Slider> fillBar;
    bv::Ref<bv::SceneObject> btn;

    /// Fills the row; the button is shown when rowActive and clickable only below the maximum.
    void CreatUi(float current, float maximum, int nextPrice, bool rowActive);
    void ActiveButton(bool flag);

    void Fields(bv::FieldVisitor& f) {
        f("name", name)("value", value)("price", price)("fillBar", fillBar)("btn", btn);
    }
};

/// The stat value as the row shows it: up to two decimals, no trailing zeros.
std::string FormatStat(float value);

}  // namespace Brawlvane
