/*
 * Turns a stat's numbers into the texts, bar and button state of one row, skipping any widget that
 * is not set.
 */
#include "menu/UpgradeUiInfo.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/WeaponState.h"

namespace Brawlvane {

// 2.50 becomes "2.5" and 100.00 becomes "100": the zeros stop at the point, so those of the whole
// part stay.
std::string FormatStat(float value) {
    std::string s = fmt::format("{:.2f}", value);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 is printed as "-0.00" and trimmed to "-0".
    if (s == "-0") s = "0";
    return s;
}

void UpgradeUiInfo::CreatUi(float current, float maximum, int nextPrice, bool rowActive) {
    if (bv::Text* t = value.get())
        t->text = FormatStat(current) + (name == WeaponName::kSpawnRateStat ? "%" : "");
    if (bv::Text* t = price.get()) t->text = current == maximum ? "MAX" : std::to_string(nextPrice);
    if (bv::Slider* bar = fillBar.get()) {
        // The range is set before the value that is measured against it.
        bar->maxValue = maximum;
        bar->SetValueWithoutNotify(current);
    }
    ActiveButton(rowActive);
    if (bv::SceneObject* b = btn.get())
        if (auto* button = b->GetComponent<bv::Button>()) button->interactable = current != maximum;
}

void UpgradeUiInfo::ActiveButton(bool flag) {
    if (bv::SceneObject* b = btn.get()) b->SetActive(flag);
}

}  // namespace Brawlvane
