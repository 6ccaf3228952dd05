/*
 * Writes the key hints into a label, waits, then moves the panel up by its own height while it
 * fades. Start records the panel's position and the alpha of each graphic, and Update works out
 * the exit from those values and the time shown. Both leave through Finish, which destroys or
 * hides the object.
 */
#include "ui/UIHelpText.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ControlBindings.h"
#include "game/InputManager.h"
#include "platform/AppInfo.h"
#include "world/LevelInit.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UIHelpText);

void UIHelpText::Fields(bv::FieldVisitor& f) {
    f("MenuDisplayTime", MenuDisplayTime)("LerpTime", LerpTime)("inputmanager", inputmanager)(
        "DestroyOnFinish", DestroyOnFinish)("label", label)("untilLevel", untilLevel);
}

void UIHelpText::Start() {
    inputmanager = bv::SceneObject::FindObjectOfType<InputManager>();
    if (!label) label = GetComponentInChildren<bv::Text>();
    if (bv::Text* t = label.get()) t->text = ControlBindings::HelpLine();
    if (auto* panel = GetComponent<bv::RectTransform>()) start_ = panel->anchoredPosition;
    // Each graphic fades from its own alpha, so one that starts half transparent does not flash to
    // full.
    for (bv::Graphic* g : GetComponentsInChildren<bv::Graphic>()) alphas_.emplace_back(g, g->color.a);
    started_ = true;
    const bv::SceneObject* init = bv::SceneObject::Find("LevelInit");
    const LevelInit* level = init ? init->GetComponent<LevelInit>() : nullptr;
    if (level && level->NameMap != "Level") Finish();  // an arena: its players came through the story
    // With the default of 3, level 3 still shows the panel and level 4 closes it. Without a
    // LevelInit neither test applies and it stays.
    if (level && level->NameMap == "Level" && level->level > untilLevel) Finish();
}

void UIHelpText::Update() {
    // The desktop shows the touch controls too, but its players read keys.
    if (InputManager* input = inputmanager.get();
        input && input->UseTouchScreenInput && AppInfo::PlatformCode() == AppInfo::kAndroid)
        return Finish();
    if (!started_) return;
    shown_ += bv::Time::deltaTime;
    if (shown_ < MenuDisplayTime) return;
    const float p = LerpTime > 0.0f ? std::clamp((shown_ - MenuDisplayTime) / LerpTime, 0.0f, 1.0f) : 1.0f;
    // Eases in and out: with the default times, 7.5 seconds gives p = 0.25 and eased = 0.0625 *
    // 2.5, about 0.16 of the way.
    const float eased = p * p * (3.0f - 2.0f * p);
    if (auto* panel = GetComponent<bv::RectTransform>())
        panel->anchoredPosition = start_ + bv::Vector2(0.0f, panel->rect().height * eased);
    for (auto& [graphic, alpha] : alphas_)
        if (bv::Graphic* g = graphic.get()) g->color.a = alpha * (1.0f - eased);
    if (p >= 1.0f) Finish();
}

void UIHelpText::Finish() {
    if (DestroyOnFinish)
        bv::Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}

}  // namespace Brawlvane
