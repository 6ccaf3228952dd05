#pragma once
// The menu's first-open initialisation and its audio check.
#include <functional>

#include "engine/base/RunState.h"

namespace Brawlvane {

/// Runs once per store: when GameOpenFirst is not set, calls copyWeaponRecords (which copies every
/// weapon's upgrade records into its pickup), logs "ACTIVE" (info) and sets GameOpenFirst.
/// Returns true when this was the first open.
bool RunFirstOpen(const std::function<void()>& copyWeaponRecords);

/// Whether RunFirstOpen found a fresh store in this run (the launch may have run it before the menu), until
/// the menu has shown the first launch's hint.
struct FirstOpenRun {
    static inline bool fresh = false;
    static void Reset() { fresh = false; }
};
inline const bv::RunStateReset kFirstOpenRun{"FirstOpenRun", &FirstOpenRun::Reset};

/// The music and sound switches as the menu shows them.
struct AudioSwitches {
    bool music = false;
    bool sound = false;
};

/// On the first open the saved switches are flipped (a fresh store: both turn on) and saved; on later
/// opens they are only read.
AudioSwitches CheckMenuAudio(bool firstOpen);

}  // namespace Brawlvane
