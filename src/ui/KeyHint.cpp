#include "ui/KeyHint.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "platform/AppInfo.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(KeyHint);

void KeyHint::Fields(bv::FieldVisitor& f) { f("action", action)("movement", movement)("text", text); }

void KeyHint::Start() {
    if (!text) text = GetComponent<bv::Text>();
}

std::string KeyHint::Caption() const {
    const bv::InputSystem* input = bv::InputSystem::Current();
    const bool pad = input && input->padCount() > 0;
    // A phone has neither keys nor, usually, a pad: the control's own picture is the hint.
    if (!pad && AppInfo::PlatformCode() == AppInfo::kAndroid) return {};
    const ControlDevice device = pad ? ControlDevice::Pad : ControlDevice::Keyboard;
    if (!movement) return ControlBindings::KeyName(ControlBindings::Key(action, device));
    if (pad) return "D-pad";
    using A = ControlAction;
    const auto k = [](A a) { return ControlBindings::Key(a, ControlDevice::Keyboard); };
    if (k(A::Left) == bv::KeyCode::LeftArrow && k(A::Right) == bv::KeyCode::RightArrow &&
        k(A::Up) == bv::KeyCode::UpArrow && k(A::Down) == bv::KeyCode::DownArrow)
        return "Arrows";
    return ControlBindings::KeyName(k(A::Up)) + ControlBindings::KeyName(k(A::Left)) +
           ControlBindings::KeyName(k(A::Down)) + ControlBindings::KeyName(k(A::Right));
}

void KeyHint::Update() {
    bv::Text* label = text.get();
    if (!label) return;
    // The caption depends only on the bindings in the store and whether a pad is in: asked again only
    // when one of those changed, so a steady frame reads nothing.
    const bv::InputSystem* input = bv::InputSystem::Current();
    const int pads = input ? static_cast<int>(input->padCount()) : 0;
    if (pads == askedPads_ && bv::Prefs::Revision() == askedRevision_) return;
    askedPads_ = pads;
    askedRevision_ = bv::Prefs::Revision();
    std::string caption = Caption();
    if (caption == shown_) return;
    shown_ = std::move(caption);
    label->text = shown_;
}

}  // namespace Brawlvane
