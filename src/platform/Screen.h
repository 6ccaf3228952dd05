#pragma once
/// Screen: the display settings the game asks of the platform.
namespace Brawlvane {

class Screen {
public:
    /// Keeps the screen from sleeping (or lets it sleep again) while the game runs.
    static void SetNeverSleep(bool never);
    static bool neverSleep();
};

}  // namespace Brawlvane
