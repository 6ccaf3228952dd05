// The scene's audio player: the saved switches, entries sharing a name, positioned sound objects and
// their minimum interval, music muting, missing names, the facade, and the shipped template.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "game/AudioPlayer.h"
#include "game/GameSettings.h"
#include "game/GlobalAudioPlayer.h"
#include "game/PlaySFXOnStart.h"
#include "game/TimeToLive.h"

namespace {

using Brawlvane::AudioItem;
using Brawlvane::AudioPlayer;
using Brawlvane::GlobalAudioPlayer;

// Exercises the sound player with generated clips and a null audio output, so results are read
// from sources, scene objects and the log. Flat requests become one-shots on the player's own
// source, while positioned requests and music create scene objects carrying their own source. Game
// time only moves when a test runs frames, and that is what ends sounds and lets minimum intervals
// expire. The sound and music switches come from the stored preferences, which the fixture turns
// on before each test.
std::unique_ptr<bv::AudioClip> Tone(const char* name, float seconds) {
    // The cast drops a partial sample: 0.25 s gives 5512.5, so 5512 samples are made. The samples
    // hold a constant 0.5, since the tests look at length and identity, not at what is heard.
    return bv::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 22050.0f), 0.5f),
                                 22050);
}

// The entry holds a plain pointer to the clip, so the caller's unique_ptr must outlive the player
// that uses it.
AudioItem Item(const char* name, bv::AudioClip* clip, float volume = 1.0f, float minTime = 0.0f,
               bool loop = false) {
    AudioItem i;
    i.name = name;
    i.volume = volume;
    i.MinTimeBetweenCall = minTime;
    i.loop = loop;
    i.clip = {clip};
    return i;
}

class AudioPlayerTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSystem(
            std::make_unique<bv::AudioSystem>(bv::AudioSystem::Options{bv::AudioSystem::Output::Null}));
        auto settings = std::make_unique<Brawlvane::GameSettings>();
        // The two volumes differ so that a product shows which one was applied: 0.6 times 0.5 for
        // music cannot be mistaken for 0.6 times 0.8.
        settings->MusicVolume = 0.5f;
        settings->SFXVolume = 0.8f;
        bv::Resources::Add("GameSettings", std::move(settings));
        // Both switches are written explicitly because an absent sound key counts as off.
        bv::Prefs::SetInt("KeySound", 1);
        bv::Prefs::SetInt("KeyMusic", 1);
    }

    // The AudioSource goes on first, so it is already there when the AudioPlayer is added to the
    // same object. The list is filled in after that, before any request is made.
    AudioPlayer* MakePlayer(std::vector<AudioItem> items, const char* group = "SFX") {
        bv::SceneObject* obj = bv::SceneObject::Create("AudioPlayer");
        auto* own = obj->AddComponent<bv::AudioSource>();
        own->outputAudioMixerGroup = group;
        auto* p = obj->AddComponent<AudioPlayer>();
        p->AudioList = std::move(items);
        return p;
    }

    /// Live sound objects of that name.
    std::vector<bv::SceneObject*> Sounds(const std::string& name) const {
        // Objects already marked for removal are left out, so a count covers only sounds that will
        // still exist after the frame.
        std::vector<bv::SceneObject*> out;
        for (const auto& o : engine->activeScene().objects())
            if (o->name() == name && !o->destroying()) out.push_back(o.get());
        return out;
    }

    /// Lets game time pass beyond every minimum interval counted from time 0.
    void PassTime(float seconds) { Frames(static_cast<int>(seconds * 60.0f) + 1); }

    // The lengths differ so that elapsed time tells which sound has ended: after 0.3 s the first
    // is over and the second is not.
    std::unique_ptr<bv::AudioClip> hit = Tone("HitA", 0.25f);
    std::unique_ptr<bv::AudioClip> hit2 = Tone("HitB", 0.4f);
    std::unique_ptr<bv::AudioClip> song = Tone("Song", 2.0f);
};

}  // namespace

TEST_F(AudioPlayerTest, OnlyASoundSwitchOfExactlyOnePlays) {
    AudioPlayer* p = MakePlayer({Item("Hit", hit.get())});
    struct Case {
        const char* what;
        int value;  // < 0: key absent
        bool plays;
    };
    // The playing case stands last because one player serves them all: a sound it starts would
    // still be counted in a later case that expects none.
    for (Case c : {Case{"absent", -1, false}, Case{"0", 0, false}, Case{"2", 2, false}, Case{"1", 1, true}}) {
        if (c.value < 0)
            bv::Prefs::DeleteKey("KeySound");
        else
            bv::Prefs::SetInt("KeySound", c.value);
        p->playSFX("Hit");
        p->playSFXAtPosition("Hit", {1, 0, 0});
        EXPECT_EQ(p->source->oneShotCount(), c.plays ? 1 : 0) << c.what;
        EXPECT_EQ(Sounds("Hit").size(), c.plays ? 1u : 0u) << c.what;
    }
}

TEST_F(AudioPlayerTest, FlatRequestPlaysEveryEntryOfTheNameOnItsOwnSource) {
    // The unrelated entry sits between the two matches, so the search has to go on past the first
    // match and past a different name.
    AudioPlayer* p =
        MakePlayer({Item("Hit", hit.get(), 0.5f), Item("Other", song.get()), Item("Hit", hit2.get(), 1.0f)});
    EXPECT_FLOAT_EQ(p->sfxVolume, 0.8f);
    EXPECT_FLOAT_EQ(p->musicVolume, 0.5f);
    p->playSFX("Hit");
    EXPECT_EQ(p->source->playingClips(), (std::vector<const bv::AudioClip*>{hit.get(), hit2.get()}));
    // The first entry alone would have left 0.5 * 0.8 = 0.4 here.
    EXPECT_FLOAT_EQ(p->source->volume, 0.8f * 1.0f);  // the last entry's volume is left on the source
    EXPECT_TRUE(Sounds("Hit").empty());
}

TEST_F(AudioPlayerTest, PositionedRequestMakesOneShortLivedObjectPerEntry) {
    AudioPlayer* p = MakePlayer({Item("Hit", hit.get(), 0.5f), Item("Hit", hit2.get(), 1.0f)});
    bv::SceneObject* parent = bv::SceneObject::Create("Enemy");
    parent->transform()->SetPosition({5, 0, 0});
    p->playSFXAtPosition("Hit", {4, 1, 2}, parent->transform());

    const auto sounds = Sounds("Hit");
    ASSERT_EQ(sounds.size(), 2u);
    const bv::AudioClip* clips[] = {hit.get(), hit2.get()};
    // Entry volume times the saved effects volume: 0.4 and 0.8.
    const float volumes[] = {0.5f * 0.8f, 1.0f * 0.8f};
    for (size_t i = 0; i < 2; ++i) {
        bv::SceneObject* o = sounds[i];
        EXPECT_EQ(o->transform()->parent(), parent->transform());
        // The requested point is a world position: the parent at x = 5 does not push the sound to
        // 9.
        EXPECT_EQ(o->transform()->position(), bv::Vector3(4, 1, 2));
        auto* s = o->GetComponent<bv::AudioSource>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->clip, clips[i]);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
        EXPECT_FLOAT_EQ(s->minDistance, 4.0f);
        EXPECT_FLOAT_EQ(s->volume, volumes[i]);
        EXPECT_EQ(s->outputAudioMixerGroup, "SFX");
        auto* ttl = o->GetComponent<Brawlvane::TimeToLive>();
        ASSERT_NE(ttl, nullptr);
        EXPECT_FLOAT_EQ(ttl->LifeTime, clips[i]->length());
    }
    // Each object goes when its own clip ends.
    PassTime(0.3f);
    // PassTime(0.3) runs 19 frames, about 0.32 s: past the 0.25 s clip but short of the 0.4 s one.
    EXPECT_EQ(Sounds("Hit").size(), 1u);
    // Ten more frames bring the total to about 0.48 s, beyond the second clip as well.
    PassTime(0.15f);
    EXPECT_TRUE(Sounds("Hit").empty());

    // Without a parent the sound goes under the root of the player's own object.
    p->playSFXAtPosition("Hit", {0, 0, 0});
    ASSERT_EQ(Sounds("Hit").size(), 2u);
    // The player has no parent here, so the root of its hierarchy is the player's own transform.
    EXPECT_EQ(Sounds("Hit")[0]->transform()->parent(), p->transform());
}

TEST_F(AudioPlayerTest, MinimumIntervalOfTheFirstEntrySilencesTheWholeRequest) {
    // Only the first entry carries an interval, 0.5 s; the second would be free to play if entries
    // were judged one by one.
    AudioPlayer* p = MakePlayer({Item("Step", hit.get(), 1.0f, 0.5f), Item("Step", hit2.get())});
    bv::LogCapture log;
    // The last play counts from game time 0, so the interval holds from the start too.
    p->playSFXAtPosition("Step", {});
    EXPECT_TRUE(Sounds("Step").empty());

    PassTime(0.5f);
    p->playSFXAtPosition("Step", {});
    EXPECT_EQ(Sounds("Step").size(), 2u);
    // A play stamps the current game time on the entry, and the next request is measured from that
    // stamp.
    EXPECT_FLOAT_EQ(p->AudioList[0].lastTimePlayed, bv::Time::time);

    // Six frames are about 0.1 s, inside the interval and also shorter than both clips. The first
    // pair is therefore still alive, and a count of two means that nothing was added.
    Frames(6);
    p->playSFXAtPosition("Step", {});  // inside the first entry's interval: neither entry plays
    EXPECT_EQ(Sounds("Step").size(), 2u);
    // A request held back by the interval is not reported as an unknown name.
    EXPECT_EQ(log.Count("no sfx found"), 0);

    PassTime(0.5f);
    p->playSFXAtPosition("Step", {});
    EXPECT_EQ(Sounds("Step").size(), 2u);  // the first pair has ended, a new pair plays

    // Flat sounds ignore the interval.
    p->playSFX("Step");
    p->playSFX("Step");
    // Two requests times two entries make four. The positioned plays above ran on their own
    // sources and do not count here.
    EXPECT_EQ(p->source->oneShotCount(), 4);
}

TEST_F(AudioPlayerTest, LoopingPositionedSoundStaysUntilItsParentGoes) {
    AudioPlayer* p = MakePlayer({Item("Fire", hit.get(), 1.0f, 0.0f, true)});
    bv::SceneObject* torch = bv::SceneObject::Create("Torch");
    p->playSFXAtPosition("Fire", {}, torch->transform());
    ASSERT_EQ(Sounds("Fire").size(), 1u);
    bv::SceneObject* sound = Sounds("Fire")[0];
    EXPECT_EQ(sound->GetComponent<Brawlvane::TimeToLive>(), nullptr);
    EXPECT_TRUE(sound->GetComponent<bv::AudioSource>()->loop);
    // Three seconds are twelve lengths of the 0.25 s clip, so a sound with a lifetime would be
    // long gone.
    PassTime(3.0f);
    ASSERT_EQ(Sounds("Fire").size(), 1u);
    EXPECT_TRUE(sound->GetComponent<bv::AudioSource>()->isPlaying());
    // Removing the parent is what ends a looping sound, as the child goes with it; the frame lets
    // the removal take place.
    bv::Destroy(torch);
    Frames(1);
    EXPECT_TRUE(Sounds("Fire").empty());
}

TEST_F(AudioPlayerTest, MusicFollowsTheMusicSwitch) {
    auto intro = Tone("Intro", 1.0f);
    AudioItem music = Item("Music", song.get(), 0.6f);
    music.clip.push_back(intro.get());  // only the first variant is used for music
    AudioPlayer* p = MakePlayer({music});

    p->playMusic("Music");
    bv::AudioSource* first = p->musicSource.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Music");
    EXPECT_EQ(first->clip, song.get());
    EXPECT_TRUE(first->loop);
    // The music volume of 0.5 applies here, giving 0.3, not the effects volume.
    EXPECT_FLOAT_EQ(first->volume, 0.6f * 0.5f);
    EXPECT_FALSE(first->mute);
    // The song lasts 2 s, so still playing after 3 s shows that it really repeats.
    PassTime(3.0f);
    EXPECT_TRUE(first->isPlaying());

    // The menu's switch mutes the playing music at once; it keeps playing silently.
    bv::Prefs::SetInt("KeyMusic", 0);
    p->Music(false);
    EXPECT_TRUE(first->mute);
    EXPECT_TRUE(first->isPlaying());
    // The stored switch is still 0 at this point: the call follows its argument and does not read
    // the preference.
    p->Music(true);
    EXPECT_FALSE(first->mute);

    // Music started while the switch is off starts muted, on a new source.
    p->playMusic("Music");
    bv::AudioSource* second = p->musicSource.get();
    ASSERT_NE(second, first);
    // KeyMusic has stayed 0 since the switch above, and a newly started source takes its mute
    // state from there.
    EXPECT_TRUE(second->mute);
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioPlayerTest, MissingNamesAreLoggedEmptyNamesAndMissingPlayersIgnored) {
    AudioPlayer* p = MakePlayer({Item("Hit", hit.get())});
    bv::LogCapture log;
    p->playSFX("Nope");
    p->playSFXAtPosition("Nope", {});
    // One line for the flat request and one for the positioned one.
    EXPECT_EQ(log.Count("no sfx found with name: Nope"), 2);

    log.Clear();
    GlobalAudioPlayer::PlaySFX("");
    GlobalAudioPlayer::PlaySFXAtPosition("", {});
    GlobalAudioPlayer::PlaySFXAtPosition("", {}, p->transform());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(p->source->oneShotCount(), 0);

    // The facade must notice that its player is gone. The frame completes the removal first, and
    // the calls after it must neither play nor log.
    bv::Destroy(p->gameObject());
    Frames(1);
    GlobalAudioPlayer::PlaySFX("Hit");
    GlobalAudioPlayer::PlaySFXAtPosition("Hit", {});
    EXPECT_TRUE(Sounds("Hit").empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioPlayerTest, FacadeUsesThePlayerCreatedLast) {
    AudioPlayer* a = MakePlayer({Item("Hit", hit.get())});
    AudioPlayer* b = MakePlayer({Item("Hit", hit.get())});
    GlobalAudioPlayer::PlaySFX("Hit");
    EXPECT_EQ(a->source->oneShotCount(), 0);
    EXPECT_EQ(b->source->oneShotCount(), 1);
}

TEST_F(AudioPlayerTest, PlaySFXOnStartPlaysUnderItsOwnObject) {
    MakePlayer({Item("Bang", hit.get())});
    bv::SceneObject* obj = bv::SceneObject::Create("Barrel");
    obj->transform()->SetPosition({1, 2, 3});
    obj->AddComponent<Brawlvane::PlaySFXOnStart>()->sfx = "Bang";
    // Adding the component plays nothing yet, which leaves time to set sfx; the sound starts with
    // the first frame.
    EXPECT_TRUE(Sounds("Bang").empty());
    Frames(1);
    ASSERT_EQ(Sounds("Bang").size(), 1u);
    EXPECT_EQ(Sounds("Bang")[0]->transform()->parent(), obj->transform());
    EXPECT_EQ(Sounds("Bang")[0]->transform()->position(), bv::Vector3(1, 2, 3));
}

TEST_F(AudioPlayerTest, ShippedTemplateHoldsEverySoundTheGameNames) {
    bv::Resources::SetAssetRoot(BV_DEFAULT_ASSET_DIR);
    bv::Template t = bv::Resources::LoadTemplate("AudioPlayer");
    ASSERT_TRUE(t);
    bv::SceneObject* obj = bv::Instantiate(t);
    auto* p = obj->GetComponent<AudioPlayer>();
    ASSERT_NE(p, nullptr);
    // Creating the template's copy is enough to make it the facade's player.
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer.get(), p);
    ASSERT_NE(p->source.get(), nullptr);

    for (const AudioItem& item : p->AudioList) {
        EXPECT_FALSE(item.clip.empty()) << item.name;
        for (bv::AudioClip* c : item.clip) EXPECT_NE(c, nullptr) << item.name;
    }
    // Names the game's code passes as literals.
    bv::LogCapture log;
    // Each unknown name would log a line, so the single count after the loop covers every name in
    // the list.
    for (const char* name : {"FootStep", "Drop", "CharSelect", "ButtonStart", "Tick2", "DefendHit",
                             "EnemyDeath", "EnemyGroundPunchHit", "CrateHit", "1EarthQuake", "Bat"})
        p->playSFX(name);
    p->playMusic("Music");
    EXPECT_EQ(log.Count("no sfx found"), 0);
    EXPECT_TRUE(p->musicSource->isPlaying());
}
