#pragma once
// Lets the clips of an intro play sounds: an animation event "Sound" with the sound's name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Message.h"

namespace Brawlvane {

class SoundBossIntro : public bv::Behaviour {
public:
    static void Messages(bv::MessageTable<SoundBossIntro>& m) { m.on("Sound", &SoundBossIntro::Sound); }
    void Sound(const std::string& name);
};

}  // namespace Brawlvane
