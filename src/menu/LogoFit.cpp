#include "menu/LogoFit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(LogoFit);

void LogoFit::Fit() {
    const auto* rt = gameObject()->GetComponent<bv::RectTransform>();
    const bv::Transform* parent = transform()->parent();
    if (!rt || !parent || rt->sizeDelta.x <= 0.0f || rt->sizeDelta.y <= 0.0f) return;
    // The parent's rectangle in the units this object is laid out in (its parent's, before its own scale).
    const bv::RectPlacement room = bv::RectTransform::PlacementOf(parent->gameObject());
    if (room.scale.x <= 0.0f || room.scale.y <= 0.0f) return;
    const float s = std::min({room.rect.width / room.scale.x / rt->sizeDelta.x,
                              room.rect.height / room.scale.y / rt->sizeDelta.y, maxScale});
    if (transform()->localScale().x != s) transform()->SetLocalScale({s, s, 1.0f});
}

}  // namespace Brawlvane
