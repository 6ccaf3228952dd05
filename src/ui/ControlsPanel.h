#pragma once
// The controls panel: every action with its keyboard key and pad button. Pressing a binding waits for the
// next key or button and rebinds to it; a key another action uses is refused with a message; Escape
// cancels the wait; Reset puts every default back. Rows are built from the action list at start.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ControlBindings.h"

namespace bv {
class Button;
class SceneObject;
class Text;
}  // namespace bv

namespace Brawlvane {

class ControlsPanel : public bv::Behaviour {
public:
    /// Where the rows go; this object when unset.
    bv::Ref<bv::SceneObject> rows;
    /// The line that answers each rebinding.
    bv::Ref<bv::Text> message;

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<ControlsPanel>& m) {
        m.on("Open", &ControlsPanel::Open)
            .on("Close", &ControlsPanel::Close)
            .on("ResetToDefaults", &ControlsPanel::ResetToDefaults);
    }
    void Start() override;
    void Update() override;

    /// Shows the panel (the settings' Controls button).
    void Open();
    /// Hides it, dropping a wait for a key.
    void Close();

    /// Waits for the next key (keyboard) or button (pad) for action: what a binding's button does.
    void Listen(ControlAction action, ControlDevice device);
    /// Every binding back to its default.
    void ResetToDefaults();
    /// Binds as if the player pressed key while listening (the panel's own step, and tests').
    void Take(bv::KeyCode key);
    bool listening() const { return listening_.has_value(); }
    /// The binding button of an action and device (named "<Action>Key" / "<Action>Pad").
    bv::Button* BindingButton(ControlAction action, ControlDevice device) const;

private:
    struct Slot {
        ControlAction action;
        ControlDevice device;
        bv::Ref<bv::Button> button;
        bv::Ref<bv::Text> caption;
    };
    void Build();
    void Refresh();
    void Say(const std::string& text);
    /// The panel's popup scope keeps the keys from navigation while a key is awaited.
    void HoldKeys(bool hold);

    std::vector<Slot> slots_;
    std::optional<Slot> listening_;
    int listenFrame_ = -1;
};

}  // namespace Brawlvane
