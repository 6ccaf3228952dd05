#pragma once
// A line naming the player's current keys (the pause screen's reminder of the controls), written each
// time it is shown, so a rebinding in the controls panel shows at once.
#include "engine/core/Component.h"

namespace Brawlvane {

class HelpLine : public bv::Behaviour {
public:
    void OnEnable() override;
};

}  // namespace Brawlvane
