/*
 * Measures the shown touch controls every frame and publishes the screen shares they cover through
 * the static ScreenMargins.
 */
#include "ui/ControlsMargin.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ScreenMargins.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ControlsMargin);

void ControlsMargin::LateUpdate() {
    const bv::Vector2 screen = bv::EventSystem::Ensure().screenSize();
    // Without a screen size the divisions below have no meaning, so the last margins stay.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    float left = 0.0f, right = 0.0f, bottom = 0.0f;
    // What a thumb presses: every shown graphic that takes touches (the stick's base, the buttons).
    for (bv::Graphic* g : GetComponentsInChildren<bv::Graphic>()) {
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        const auto* rt = g->gameObject()->GetComponent<bv::RectTransform>();
        if (!rt) continue;
        const bv::Rect r = rt->screenRect();
        // The centre picks the side: on a 1000 wide screen, a button from 800 to 950 counts as
        // right and covers (1000 - 800) / 1000 = 0.2.
        if (r.center().x < screen.x * 0.5f)
            left = std::max(left, r.xMax() / screen.x);
        else
            right = std::max(right, (screen.x - r.xMin()) / screen.x);
        bottom = std::max(bottom, r.yMax() / screen.y);
    }
    ScreenMargins::left = std::clamp(left, 0.0f, 0.5f);
    ScreenMargins::right = std::clamp(right, 0.0f, 0.5f);
    ScreenMargins::bottom = std::clamp(bottom, 0.0f, 1.0f);
}

// LateUpdate no longer runs once disabled, so the last measured margins would otherwise stay in
// force.
void ControlsMargin::OnDisable() { ScreenMargins::Reset(); }

}  // namespace Brawlvane
