/*
 * Plays the entries of AudioList by name: flat sounds as one-shots on the player's own source,
 * positioned sounds and music each on a newly created object. A volume is the product of the
 * entry's volume, the level from GameSettings and the player's AudioVolume, worked out when the
 * sound is started. ApplyMusicVolume works it out again for music already playing. Awake finds the
 * source and the levels that the play methods use.
 */
#include "game/AudioPlayer.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "game/AudioVolume.h"
#include "game/GlobalAudioPlayer.h"
#include "game/TimeToLive.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(AudioPlayer);

namespace {
// The switches are read from the store at every play so a change in the menu applies at once.
bool SwitchOn(const char* key) { return bv::Prefs::GetInt(key, 0) == 1; }

void NoEntry(const std::string& name) { bv::Log::Warning("no sfx found with name: " + name); }
}  // namespace

void AudioPlayer::Fields(bv::FieldVisitor& f) {
    f("AudioList", AudioList)("source", source)("musicSource", musicSource)("gameSettings", gameSettings)(
        "musicVolume", musicVolume)("sfxVolume", sfxVolume);
}

void AudioPlayer::Awake() {
    // The player that woke last is the one reached through GlobalAudioPlayer.
    GlobalAudioPlayer::audioPlayer = this;
    source = GetComponent<bv::AudioSource>();
    gameSettings = bv::Resources::Load<GameSettings>("GameSettings");
    // Without the settings asset, the volumes read through Fields stay in force.
    if (gameSettings) {
        musicVolume = gameSettings->MusicVolume;
        sfxVolume = gameSettings->SFXVolume;
    }
}

bv::AudioClip* AudioPlayer::PickVariant(const AudioItem& item) {
    if (item.clip.empty()) return nullptr;
    // The upper bound has to be exclusive: three clips need an index from 0 to 2.
    return item.clip[static_cast<size_t>(bv::Random::Range(0, static_cast<int>(item.clip.size())))];
}

void AudioPlayer::playSFX(const std::string& name) {
    if (!SwitchOn("KeySound")) return;
    bool found = false;
    for (const AudioItem& item : AudioList) {
        if (item.name != name) continue;
        found = true;
        bv::AudioSource* s = source.get();
        // The entry already counts as found, so a lost source does not log a missing name.
        if (!s) continue;
        s->PlayOneShot(PickVariant(item));
        s->volume = sfxVolume * item.volume * AudioVolume::Get(AudioChannel::Sound);
        s->loop = item.loop;
    }
    if (!found) NoEntry(name);
}

void AudioPlayer::playSFXAtPosition(const std::string& name, const bv::Vector3& position) {
    if (!SwitchOn("KeySound")) return;
    playSFXAtPosition(name, position, transform()->root());
}

void AudioPlayer::playSFXAtPosition(const std::string& name, const bv::Vector3& position,
                                    bv::Transform* parent) {
    if (!SwitchOn("KeySound")) return;
    bool found = false;
    // Taken by non-const reference, because the play time is written back into the entry.
    for (AudioItem& item : AudioList) {
        if (item.name != name) continue;
        found = true;
        // An entry still inside its interval silences this request entirely, later entries included.
        if (bv::Time::time - item.lastTimePlayed < item.MinTimeBetweenCall) return;
        // With an interval of 0.5 and a last play at 10.0, a request at 10.3 is silenced and one
        // at 10.5 plays and moves the mark.
        item.lastTimePlayed = bv::Time::time;
        bv::AudioClip* clip = PickVariant(item);

        bv::SceneObject* obj = bv::SceneObject::Create(name);
        if (parent) obj->transform()->SetParent(parent);
        obj->transform()->SetPosition(position);
        auto* s = obj->AddComponent<bv::AudioSource>();
        // The explicit Play below starts the sound, once the clip, volume and loop are set.
        s->playOnAwake = false;
        s->clip = clip;
        s->spatialBlend = 1.0f;
        s->minDistance = 4.0f;
        s->volume = item.volume * sfxVolume * AudioVolume::Get(AudioChannel::Sound);
        if (bv::AudioSource* own = source.get()) s->outputAudioMixerGroup = own->outputAudioMixerGroup;
        s->loop = item.loop;
        s->Play();
        // A looping sound has no end and a missing clip has no length, so neither gets a
        // TimeToLive; other objects live as long as their clip.
        if (!item.loop && clip) obj->AddComponent<TimeToLive>()->LifeTime = clip->length();
    }
    if (!found) NoEntry(name);
}

void AudioPlayer::playMusic(const std::string& name) {
    bv::SceneObject* obj = bv::SceneObject::Create("Music");
    auto* music = obj->AddComponent<bv::AudioSource>();
    music->playOnAwake = false;
    // From here on Music and ApplyMusicVolume act on this new source, even if no entry matches the
    // name.
    musicSource = music;
    bool found = false;
    for (const AudioItem& item : AudioList) {
        if (item.name != name) continue;
        found = true;
        // With the switch off the music still starts, muted; ApplyMusicVolume can later set both
        // mute and volume anew.
        music->mute = !SwitchOn("KeyMusic");
        // Music takes the first clip, not a random variant.
        if (!item.clip.empty()) music->clip = item.clip.front();
        music->loop = true;
        // Kept so that ApplyMusicVolume can rebuild the product without searching the list again.
        musicItemVolume_ = item.volume;
        music->volume = item.volume * musicVolume * AudioVolume::Get(AudioChannel::Music);
        music->Play();
    }
    if (!found) NoEntry(name);
}

void AudioPlayer::Music(bool on) {
    if (bv::AudioSource* m = musicSource.get()) m->mute = !on;
}

void AudioPlayer::ApplyMusicVolume() {
    bv::AudioSource* m = musicSource.get();
    if (!m) return;
    const float v = AudioVolume::Get(AudioChannel::Music);
    // AudioVolume::Get gives 0 when the switch is off, so this follows the switch as well as the
    // level.
    m->mute = v <= 0.0f;
    m->volume = musicItemVolume_ * musicVolume * v;
}

}  // namespace Brawlvane
