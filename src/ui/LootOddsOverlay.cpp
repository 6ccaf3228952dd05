/*
 * Update toggles the overlay and, while it is shown, rewrites the label from NearestOdds at
 * intervals of refresh seconds. Show zeroes the next refresh time, so the text appears in the same
 * frame as the key press. The interval is counted in unscaled time, apart from the game clock.
 */
#include "ui/LootOddsOverlay.h"

#include <fmt/format.h>

#include <limits>

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/LootContainer.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(LootOddsOverlay);

std::string LootOddsOverlay::NearestOdds() {
    const bv::SceneObject* hero = bv::SceneObject::FindWithTag("Player");
    const bv::Vector3 from = hero ? hero->transform()->position() : bv::Vector3{};
    const LootContainer* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const LootContainer* c : bv::SceneObject::FindObjectsOfType<LootContainer>()) {
        // Squared distances sort like real ones, so no root is needed; on a tie the container
        // found first stays.
        const float d = (c->transform()->position() - from).sqrMagnitude();
        if (d < best) best = d, nearest = c;
    }
    if (!nearest) return "";
    std::string out = fmt::format("{} odds", nearest->gameObject()->name());
    // One line for each item, with one decimal: 12.34 is listed as 12.3%.
    for (const LootChance& c : nearest->Odds()) out += fmt::format("\n{}  {:.1f}%", c.item, c.percent);
    return out;
}

void LootOddsOverlay::Start() { Show(false); }

void LootOddsOverlay::Show(bool on) {
    shown_ = on;
    nextRefresh_ = 0.0f;
    if (bv::Text* t = text.get()) {
        t->SetEnabled(on);
        if (!on) t->text.clear();
    }
}

void LootOddsOverlay::Update() {
    if (bv::Input::GetKeyDown(bv::KeyCode::O)) Show(!shown_);
    if (!shown_ || bv::Time::unscaledTime < nextRefresh_) return;
    nextRefresh_ = bv::Time::unscaledTime + refresh;
    if (bv::Text* t = text.get()) {
        const std::string odds = NearestOdds();
        t->text = odds.empty() ? "no crate or chest here" : odds;
    }
}

}  // namespace Brawlvane
