#pragma once
// The player's music and sound volumes, 0 to 1, stored beside the on/off switches they refine: 0 is the
// switch off, anything above it the switch on, so a store from before the sliders keeps its meaning.
#include <string_view>

namespace Brawlvane {

enum class AudioChannel { Music, Sound };

struct AudioVolume {
    /// The volume in use: 0 with the switch off, the stored level with it on (full when none is stored).
    static float Get(AudioChannel channel);
    /// Stores the level and the switch (on above 0).
    static void Set(AudioChannel channel, float volume);
    static std::string_view Key(AudioChannel channel);
};

}  // namespace Brawlvane
