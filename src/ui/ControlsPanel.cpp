/*
 * Builds a table of binding buttons from the action list and runs the wait for a new key. A press
 * on a binding calls Listen, which stores the awaited slot in listening_; Update polls for a key
 * on later frames and hands it to Take, which ends the wait and rebinds or cancels. The bindings
 * themselves live in ControlBindings, and Refresh redraws the captions from there after each
 * change. Navigation keys are held for as long as a slot is awaited, so each way out of the wait
 * must release them.
 */
#include "ui/ControlsPanel.h"

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace Brawlvane {
namespace {

using bv::ui::MakeLabel;
using bv::ui::MakeRect;

const bv::Color kText(1.0f, 1.0f, 1.0f, 1.0f);
const bv::Color kKey(0.22f, 0.25f, 0.32f, 1.0f);
const bv::Color kWaiting(0.75f, 0.55f, 0.15f, 1.0f);

// A range test, which relies on the mouse codes from Mouse0 to Mouse2 being consecutive.
bool IsMouse(bv::KeyCode k) { return k >= bv::KeyCode::Mouse0 && k <= bv::KeyCode::Mouse2; }

// The key or button pressed this frame, if any (mouse buttons are the panel's own clicks).
std::optional<bv::KeyCode> PressedKey() {
    const bv::InputSystem* input = bv::InputSystem::Current();
    if (!input || !input->anyKeyDown()) return std::nullopt;
    // If several keys go down in the same frame, the first in the name table's order wins.
    for (const auto& [key, name] : bv::EnumNames<bv::KeyCode>::values)
        if (key != bv::KeyCode::None && !IsMouse(key) && input->GetKeyDown(key)) return key;
    return std::nullopt;
}

}  // namespace

BV_REGISTER_COMPONENT(ControlsPanel);

void ControlsPanel::Fields(bv::FieldVisitor& f) { f("rows", rows)("message", message); }

void ControlsPanel::Start() {
    Build();
    Refresh();
}

void ControlsPanel::Build() {
    bv::SceneObject* parent = rows ? rows.get() : gameObject();
    const auto& actions = ControlBindings::Actions();
    // One extra share is for the header. With 9 actions each row is 0.1 high: the header spans 0.9
    // to 1.0, the first action 0.8 to 0.9 and the last 0.0 to 0.1.
    const float rowHeight = 1.0f / static_cast<float>(actions.size() + 1);
    auto top = [&](std::size_t i) { return 1.0f - rowHeight * static_cast<float>(i); };

    bv::SceneObject* header = MakeRect(parent, "Header", {0.0f, top(1)}, {1.0f, top(0)});
    MakeLabel(MakeRect(header, "Keyboard", {0.42f, 0.0f}, {0.7f, 1.0f}), "KEYBOARD", 20, kText);
    MakeLabel(MakeRect(header, "Pad", {0.72f, 0.0f}, {1.0f, 1.0f}), "PAD", 20, kText);

    for (std::size_t i = 0; i < actions.size(); ++i) {
        const ControlAction action = actions[i];
        const std::string name = bv::EnumName(action);
        bv::SceneObject* row =
            MakeRect(parent, (name + "Row").c_str(), {0.0f, top(i + 2)}, {1.0f, top(i + 1)});
        bv::Text* label = MakeLabel(MakeRect(row, "Action", {0.0f, 0.0f}, {0.4f, 1.0f}),
                                    std::string(ControlBindings::Label(action)), 22, kText);
        label->alignment = bv::TextAnchor::MiddleLeft;
        for (ControlDevice device : {ControlDevice::Keyboard, ControlDevice::Pad}) {
            const bool keys = device == ControlDevice::Keyboard;
            bv::SceneObject* cell = MakeRect(row, (name + (keys ? "Key" : "Pad")).c_str(),
                                             {keys ? 0.42f : 0.72f, 0.08f}, {keys ? 0.7f : 1.0f, 0.92f});
            cell->AddComponent<bv::Image>()->color = kKey;
            auto* button = cell->AddComponent<bv::Button>();
            // The action and device are captured by value, as the loop variables are gone by the
            // time of a click.
            button->onClick.AddListener(this, [this, action, device] { Listen(action, device); });
            slots_.push_back({action, device, button, MakeLabel(cell, "", 20, kText)});
        }
    }
}

void ControlsPanel::Refresh() {
    for (Slot& s : slots_) {
        // At most one slot matches, so starting a wait on another binding also puts the earlier
        // one's caption and colour back.
        const bool waiting = listening_ && listening_->action == s.action && listening_->device == s.device;
        if (bv::Text* t = s.caption.get())
            t->text = waiting ? (s.device == ControlDevice::Pad ? "press a button" : "press a key")
                              : ControlBindings::KeyName(ControlBindings::Key(s.action, s.device));
        if (bv::Button* b = s.button.get())
            if (auto* img = b->GetComponent<bv::Image>()) img->color = waiting ? kWaiting : kKey;
    }
}

void ControlsPanel::Say(const std::string& text) {
    if (bv::Text* t = message.get()) t->text = text;
}

void ControlsPanel::HoldKeys(bool hold) {
    if (auto* scope = GetComponent<bv::NavigationScope>()) scope->HoldKeys(hold);
}

void ControlsPanel::Listen(ControlAction action, ControlDevice device) {
    for (const Slot& s : slots_)
        if (s.action == action && s.device == device) listening_ = s;
    // The Return that pressed this binding is not its new key.
    listenFrame_ = bv::Time::frameCount;
    // Held only if a slot was found, so a panel with no rows built yet does not lock navigation.
    HoldKeys(listening_.has_value());
    Say(device == ControlDevice::Pad ? "Press a pad button (Escape cancels)"
                                     : "Press a key (Escape cancels)");
    Refresh();
}

void ControlsPanel::Take(bv::KeyCode key) {
    if (!listening_) return;
    // Copied before the reset, which destroys the stored slot that is still needed for the
    // rebinding.
    const Slot slot = *listening_;
    listening_.reset();
    HoldKeys(false);
    // Escape is caught before Rebind, so it cannot be bound from this panel.
    if (key == bv::KeyCode::Escape) {
        Say("Unchanged");
    } else {
        // The message is shown whether or not the key was accepted; the Refresh below then shows
        // the binding actually in force.
        Say(ControlBindings::Rebind(slot.action, slot.device, key).message);
    }
    Refresh();
}

void ControlsPanel::ResetToDefaults() {
    listening_.reset();
    HoldKeys(false);
    ControlBindings::ResetToDefaults();
    Say("Default controls");
    Refresh();
}

void ControlsPanel::Open() {
    gameObject()->SetActive(true);
    // Close drops a wait without redrawing, so a caption could still ask for a key. Before Start
    // there are no slots and this does nothing.
    Refresh();
}

void ControlsPanel::Close() {
    listening_.reset();
    HoldKeys(false);
    Say("");
    gameObject()->SetActive(false);
}

void ControlsPanel::Update() {
    // Polling starts one frame after Listen, once the press that began the wait is no longer new.
    if (!listening_ || listenFrame_ == bv::Time::frameCount) return;
    if (auto key = PressedKey()) Take(*key);
}

// Gives null when no slot matches, as before Start has built the rows.
bv::Button* ControlsPanel::BindingButton(ControlAction action, ControlDevice device) const {
    for (const Slot& s : slots_)
        if (s.action == action && s.device == device) return s.button.get();
    return nullptr;
}

}  // namespace Brawlvane
