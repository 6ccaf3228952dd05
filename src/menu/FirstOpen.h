#pragma once
// The menu's first-open initialisation and its audio check.
#include <functional>

namespace Brawlvane {

/// Runs once per store: when GameOpenFirst is not set, calls copyWeaponRecords (which copies every
/// weapon's upgrade records into its pickup), logs "ACTIVE" (info) and sets GameOpenFirst.
/// Returns true when this was the first open.
bool RunFirstOpen(const std::function<void()>& copyWeaponRecords);

/// The music and sound switches as the menu shows them.
struct AudioSwitches {
    bool music = false;
    bool sound = false;
};

/// On the first open the saved switches are flipped (a fresh store: both turn on) and saved; on later
/// opens they are only read.
AudioSwitches CheckMenuAudio(bool firstOpen);

}  // namespace Brawlvane
