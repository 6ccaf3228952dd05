#pragma once
// The scene's named sounds: flat interface sounds on the player's own source, positioned sounds on
// short-lived objects, and the music loop. Obeys the saved sound and music switches.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/GameSettings.h"

namespace Brawlvane {

/// One named sound; several entries may share a name and all of them play.
struct AudioItem {
    std::string name;
    float volume = 1.0f;
    /// Minimum game-time seconds between two positioned plays of this entry.
    float MinTimeBetweenCall = 0.0f;
    bool loop = false;
    /// Variants; one is picked at random per play.
    std::vector<bv::AudioClip*> clip;
    /// Game time of the last positioned play.
    float lastTimePlayed = 0.0f;

    void Fields(bv::FieldVisitor& f) {
        f("name", name)("volume", volume)("MinTimeBetweenCall", MinTimeBetweenCall)("loop", loop)(
            "clip", clip)("lastTimePlayed", lastTimePlayed);
    }
};

class AudioPlayer : public bv::Behaviour {
public:
    std::vector<AudioItem> AudioList;
    /// The player's own source: flat sounds play on it and positioned ones copy its mixer group.
    bv::Ref<bv::AudioSource> source;
    bv::Ref<bv::AudioSource> musicSource;
    GameSettings* gameSettings = nullptr;
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;

    void Awake() override;

    void playSFX(const std::string& name);
    void playSFXAtPosition(const std::string& name, const bv::Vector3& position, bv::Transform* parent);
    /// Under the root of the player's own object.
    void playSFXAtPosition(const std::string& name, const bv::Vector3& position);
    /// Starts a new "Music" object with the named entries, muted when music is switched off.
    void playMusic(const std::string& name);
    /// Mutes or unmutes the music started last.
    void Music(bool on);
    /// The playing music follows the stored music volume (the settings' slider).
    void ApplyMusicVolume();

    void Fields(bv::FieldVisitor& f) override;

private:
    float musicItemVolume_ = 1.0f;
    static bv::AudioClip* PickVariant(const AudioItem& item);
};

}  // namespace Brawlvane
