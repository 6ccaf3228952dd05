#pragma once
/// A popup a button opens and closes by name, with no code of its own behind it (a confirmation).
///   {"type": "PopupPanel"}   on the popup;   {"target": "leaveDialog", "method": "Open"}   on a button
#include "engine/core/Component.h"
#include "engine/core/Message.h"

namespace bv {

class PopupPanel : public Behaviour {
public:
    static void Messages(MessageTable<PopupPanel>& m) {
        m.on("Open", &PopupPanel::Open).on("Close", &PopupPanel::Close);
    }
    void Open();
    void Close();
};

}  // namespace bv
