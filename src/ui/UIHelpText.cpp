#include "ui/UIHelpText.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/InputManager.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UIHelpText);

void UIHelpText::Fields(bv::FieldVisitor& f) {
    f("MenuDisplayTime", MenuDisplayTime)("LerpTime", LerpTime)("inputmanager", inputmanager)(
        "DestroyOnFinish", DestroyOnFinish);
}

void UIHelpText::Start() {
    inputmanager = bv::SceneObject::FindObjectOfType<InputManager>();
    StartRoutine(SlideAway(), "SlideAway");
}

void UIHelpText::Update() {
    if (InputManager* input = inputmanager.get(); input && input->UseTouchScreenInput)
        bv::Destroy(gameObject());
}

bv::Routine UIHelpText::SlideAway() {
    co_await bv::Seconds{MenuDisplayTime};
    auto* panel = GetComponent<bv::RectTransform>();
    if (panel) {
        const bv::Vector2 start = panel->anchoredPosition;
        const bv::Vector2 end = start + bv::Vector2(0.0f, panel->rect().height);
        float p = 0.0f;
        while (p < 1.0f) {
            const float eased = std::clamp(p * p * (3.0f - 2.0f * p), 0.0f, 1.0f);
            panel->anchoredPosition = start + (end - start) * eased;
            p += LerpTime > 0.0f ? bv::Time::deltaTime / LerpTime : 1.0f;
            co_await bv::NextFrame{};
        }
    }
    if (DestroyOnFinish) bv::Destroy(gameObject());
}

}  // namespace Brawlvane
