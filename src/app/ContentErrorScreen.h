#pragma once
/// What a player's window shows when content breaks mid-run: the fault, naming the file, and the way back
/// to the menu (or out, when the menu is what broke), instead of a frozen screen.
#include <string>

#include "engine/core/Component.h"

namespace Brawlvane {

class ContentErrorScreen : public bv::Behaviour {
public:
    /// Replaces the running scene with the screen; false when even it cannot be built. Without a way
    /// back (a damaged bundle, a broken menu) the button quits.
    static bool Show(const std::string& error, const std::string& menuScene, bool canGoBack);

    void Update() override;

private:
    void Back();
    std::string menu_;
    bool menuBroken_ = false;
};

}  // namespace Brawlvane
