#pragma once
// The key (or pad button) under an on-screen control, so a desktop player learns the controls from the
// screen; it follows the player's bindings and switches to the pad's names while a pad is connected.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ControlBindings.h"

namespace bv {
class Text;
}

namespace Brawlvane {

class KeyHint : public bv::Behaviour {
public:
    ControlAction action = ControlAction::Punch;
    /// Names the four movement keys together ("Arrows") instead of one action's key.
    bool movement = false;
    /// The label written to; the object's own Text when unset.
    bv::Ref<bv::Text> text;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// What the hint says now: "" on a phone without keys or pad, else the key's or button's name.
    std::string Caption() const;

private:
    std::string shown_;
    int askedPads_ = -1;  // no count yet: the first Update always asks
    std::uint64_t askedRevision_ = 0;
};

}  // namespace Brawlvane
