/*
 * Swaps a set of rectangles between two stored placements whenever the screen changes between tall
 * and not tall. Awake records the current placements and canvas match as the landscape set, and
 * Update then compares the screen size with the orientation last applied.
 */
#include "engine/ui/OrientationLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace bv {

BV_REGISTER_COMPONENT(OrientationLayout);

namespace {
void Place(RectTransform* rt, const RectPlacementEntry& e) {
    rt->anchorMin = e.anchorMin;
    rt->anchorMax = e.anchorMax;
    rt->pivot = e.pivot;
    rt->anchoredPosition = e.anchoredPosition;
}
}  // namespace

// The recording must come before Update, which may overwrite these same values with the portrait
// ones at once.
void OrientationLayout::Awake() {
    for (const RectPlacementEntry& e : portrait) {
        // Copying the entry carries its target over, so Apply can treat both lists alike.
        RectPlacementEntry saved = e;
        if (RectTransform* rt = e.target.get()) {
            saved.anchorMin = rt->anchorMin;
            saved.anchorMax = rt->anchorMax;
            saved.pivot = rt->pivot;
            saved.anchoredPosition = rt->anchoredPosition;
        }
        landscape_.push_back(saved);
    }
    if (Canvas* c = gameObject()->GetComponent<Canvas>()) landscapeMatch_ = c->matchWidthOrHeight;
    Update();
}

void OrientationLayout::Update() {
    const EventSystem* ui = EventSystem::Current();
    const Vector2 screen =
        ui ? ui->screenSize() : Vector2{EventSystem::kDefaultWidth, EventSystem::kDefaultHeight};
    const bool tall = screen.y > screen.x;
    // Placements are written only on a change, so edits made in between last until the next
    // switch. A square screen counts as landscape.
    if (tall != portrait_) Apply(tall);
}

void OrientationLayout::Apply(bool tall) {
    portrait_ = tall;
    const std::vector<RectPlacementEntry>& set = tall ? portrait : landscape_;
    for (const RectPlacementEntry& e : set)
        if (RectTransform* rt = e.target.get()) Place(rt, e);
    if (Canvas* c = gameObject()->GetComponent<Canvas>())
        c->matchWidthOrHeight = tall ? portraitMatch : landscapeMatch_;
}

}  // namespace bv
