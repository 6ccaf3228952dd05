#pragma once
// Lets any code play a named sound without holding the scene's audio player.
#include <string>

#include "engine/base/RunState.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace bv {
class Transform;
}

namespace Brawlvane {

class AudioPlayer;

class GlobalAudioPlayer {
public:
    /// The audio player that registered itself last; reads null once it is destroyed.
    static inline bv::Ref<AudioPlayer> audioPlayer;

    /// Empty names and a missing player are ignored without a word.
    static void PlaySFX(const std::string& name);
    static void PlaySFXAtPosition(const std::string& name, const bv::Vector3& position);
    static void PlaySFXAtPosition(const std::string& name, const bv::Vector3& position,
                                  bv::Transform* parent);
};

inline const bv::RunStateReset kGlobalAudioPlayerRun{"GlobalAudioPlayer",
                                                     [] { GlobalAudioPlayer::audioPlayer = {}; }};

}  // namespace Brawlvane
