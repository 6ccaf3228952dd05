#include "engine/ui/UiBuild.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bv::ui {

SceneObject* MakeRect(SceneObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax) {
    // In the parent's scene: a part built under a UI kept across loads must not go with the old scene.
    SceneObject* obj = SceneObject::Create(name, parent->scene());
    obj->transform()->SetParent(parent->transform(), false);
    auto* r = obj->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = {0.0f, 0.0f};
    return obj;
}

Text* MakeLabel(SceneObject* parent, const std::string& text, int size, Color color) {
    SceneObject* obj = MakeRect(parent, "Label", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto* t = obj->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

}  // namespace bv::ui
