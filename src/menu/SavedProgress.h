#pragma once
// What the menu hands a level, made from the store when a run starts, whatever scene it starts in: a
// fresh store gets the first-open defaults (weapon records, sound and music on), and the saved hero with
// its upgrades, the weapons' unlocks and upgrades and the equipped weapon reach the level.

namespace Brawlvane::SavedProgress {

/// Runs before the first scene loads. Returns whether this launch was the store's first open.
bool AtLaunch();

}  // namespace Brawlvane::SavedProgress
