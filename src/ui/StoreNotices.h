#pragma once
// Tells the player on screen what happened to the save: a file set aside, a busy or unwritable store,
// another instance of the game holding it. Notices are toasts from the "Message" template.
#include <deque>
#include <string>

#include "engine/core/Component.h"

namespace Brawlvane {

class StoreNotices : public bv::Behaviour {
public:
    /// The one notice board of the run, kept across scene loads.
    static StoreNotices* AtLaunch();

    /// Shows the store's notices one after another; a standing warning again in every new scene.
    void Update() override;

private:
    std::deque<std::string> queue_;
    float nextAt_ = 0.0f;
    std::string warnedInScene_;
};

}  // namespace Brawlvane
