#pragma once
// The menu's music and sound icons. Written against any image type with a `sprite` slot so it works
// with the UI toolkit's Image and Sprite; the menu uses AudioUiFor<bv::Image, bv::Sprite>.
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

template <typename Image, typename Sprite>
struct AudioUiFor {
    bv::Ref<Image> imgMusic;
    bv::Ref<Image> imgSound;
    Sprite* muiscOn = nullptr;
    Sprite* muiscOff = nullptr;
    Sprite* soundOn = nullptr;
    Sprite* soundOff = nullptr;

    void MusicImage(bool on) {
        if (Image* img = imgMusic.get()) img->sprite = on ? muiscOn : muiscOff;
    }
    void SoundImage(bool on) {
        if (Image* img = imgSound.get()) img->sprite = on ? soundOn : soundOff;
    }

    void Fields(bv::FieldVisitor& f) {
        f("imgMusic", imgMusic)("imgSound", imgSound)("muiscOn", muiscOn)("muiscOff", muiscOff)(
            "soundOn", soundOn)("soundOff", soundOff);
    }
};

}  // namespace Brawlvane
