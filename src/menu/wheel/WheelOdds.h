#pragma once
// The free-gift panel's odds list: each piece's chance in percent, from the weights the wheel's pick uses.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"

namespace bv {
class SceneObject;
class Text;
}  // namespace bv

namespace Brawlvane {

class PickerWheel;

class WheelOdds : public bv::Behaviour {
public:
    bv::Ref<PickerWheel> pickerWheel;
    /// Shown and hidden by the info button.
    bv::Ref<bv::SceneObject> panel;
    /// One line per piece.
    bv::Ref<bv::Text> list;

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<WheelOdds>& m);

    /// Opens the list (filled from the wheel as it is now) or closes it.
    void Toggle();
    /// The lines the list shows.
    std::string Lines() const;
};

}  // namespace Brawlvane
