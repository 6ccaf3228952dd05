#include "ui/UIHelpText.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ControlBindings.h"
#include "game/InputManager.h"
#include "platform/AppInfo.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UIHelpText);

void UIHelpText::Fields(bv::FieldVisitor& f) {
    f("MenuDisplayTime", MenuDisplayTime)("LerpTime", LerpTime)("inputmanager", inputmanager)(
        "DestroyOnFinish", DestroyOnFinish)("label", label);
}

void UIHelpText::Start() {
    inputmanager = bv::SceneObject::FindObjectOfType<InputManager>();
    if (!label) label = GetComponentInChildren<bv::Text>();
    if (bv::Text* t = label.get()) t->text = ControlBindings::HelpLine();
    StartRoutine(SlideAway(), "SlideAway");
}

void UIHelpText::Update() {
    // The desktop shows the touch controls too, but its players read keys.
    if (InputManager* input = inputmanager.get();
        input && input->UseTouchScreenInput && AppInfo::PlatformCode() == AppInfo::kAndroid)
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
