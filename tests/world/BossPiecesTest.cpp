// The pieces around a boss fight: the push volume, the bat swarm trigger and the two-shot intro that
// plays once per run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EnemyWorld.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "game/AudioPlayer.h"
#include "world/BatEfx.h"
#include "world/BossIntro.h"
#include "world/BossPush.h"

namespace {

using Brawlvane::BatEfx;
using Brawlvane::BossIntro;
using Brawlvane::BossPush;

// Moves a hero in and out of trigger volumes and runs a boss intro on the clock, checking what
// each piece does and how often. The base fixture builds the push volume and a hero that stays
// where it is put; blows that land are read from player->blows. BatEfxTest adds a silent audio
// system and counts screeches as scene objects, and BossIntroTest builds the two shots, the veil
// and the inactive level by hand. The static BossIntro::isLoadIntro carries over from one built
// level to the next.
class BossPiecesTest : public bvtest::EnemyWorld {
protected:
    /// A volume at the origin, a metre wide, with the hero somewhere else.
    BossPush* PushVolume(int damage) {
        bv::SceneObject* o = bv::SceneObject::Create("Push");
        o->SetLayer(Layer("Trigger"));
        o->AddComponent<bv::BoxCollider>()->SetSize({1, 2, 2});
        auto* push = o->AddComponent<BossPush>();
        push->damage->damage = damage;
        return push;
    }
    // The body is kinematic and has no gravity, so the hero changes place through MoveTo and does
    // not fall, although these tests lay no ground.
    bv::SceneObject* MovingHero(const bv::Vector3& at) {
        bv::SceneObject* hero = Player(at)->gameObject();
        auto* body = hero->AddComponent<bv::Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        return hero;
    }
    // Sets the position outright, with no path between. The three frames give physics time to
    // notice the new overlap and call the trigger hooks before the caller looks.
    void MoveTo(bv::SceneObject* o, const bv::Vector3& at) {
        o->transform()->SetPosition(at);
        Frames(3);
    }
};

TEST_F(BossPiecesTest, APushStrikesOncePerEntry) {
    BossPush* push = PushVolume(7);
    bv::SceneObject* hero = MovingHero({5, 0, 0});
    Frames(2);
    // PushVolume leaves the collider as an ordinary box, so it must be BossPush itself that turned
    // it into a trigger.
    EXPECT_TRUE(push->GetComponent<bv::BoxCollider>()->isTrigger());

    MoveTo(hero, {0, 0, 0});
    Frames(30);  // standing inside: still the one blow
    ASSERT_EQ(player->blows.size(), 1u);
    // Reads the first blow safely only because the ASSERT above has already stopped the test on an
    // empty list.
    EXPECT_EQ(player->blows[0]->damage, 7);

    MoveTo(hero, {0.2f, 0, 0.1f});  // moving about inside is no new entry
    EXPECT_EQ(player->blows.size(), 1u);

    MoveTo(hero, {5, 0, 0});
    // Leaving does not strike, but it ends the visit, so the next entry counts as a new one.
    EXPECT_EQ(player->blows.size(), 1u);
    MoveTo(hero, {0, 0, 0});
    EXPECT_EQ(player->blows.size(), 2u);
}

TEST_F(BossPiecesTest, APushStrikesOnlyThePlayer) {
    PushVolume(3);
    bv::SceneObject* other = MovingHero({5, 0, 0});
    // MovingHero tags its object as the player. Changing the tag leaves the blow recorder in
    // place, so an unwanted hit would still be seen in player->blows.
    other->SetTag("Enemy");
    MoveTo(other, {0, 0, 0});
    EXPECT_TRUE(player->blows.empty());
}

class BatEfxTest : public BossPiecesTest {
protected:
    void SetUp() override {
        BossPiecesTest::SetUp();
        // The Null output lets clips start and end without a sound device on the test machine.
        engine->AddSystem(
            std::make_unique<bv::AudioSystem>(bv::AudioSystem::Options{bv::AudioSystem::Output::Null}));
        bv::Prefs::SetInt("KeySound", 1);
        bv::SceneObject* audio = bv::SceneObject::Create("AudioPlayer");
        audio->AddComponent<bv::AudioSource>();
        auto* p = audio->AddComponent<Brawlvane::AudioPlayer>();
        Brawlvane::AudioItem bat;
        // The name ties three things together: the sound the swarm asks for, this list entry and
        // the object that Screeches() counts.
        bat.name = "Bat";
        bat.clip = {screech.get()};
        p->AudioList = {bat};
        Frames(1);
    }
    // A sound being played shows up as a scene object named after its list entry. Objects already
    // marked for destruction are left out, and the trigger is called "Bats", so it is not counted
    // by mistake.
    int Screeches() const {
        int n = 0;
        for (const auto& o : engine->activeScene().objects())
            if (o->name() == "Bat" && !o->destroying()) ++n;
        return n;
    }
    // 22050 * 4 samples at 22050 a second make four seconds, so the first screech is still there
    // when the hero passes a second time and an extra one would raise the count to 2.
    std::unique_ptr<bv::AudioClip> screech =
        bv::AudioClip::Create("Screech", std::vector<float>(22050 * 4, 0.5f), 22050);
};

TEST_F(BatEfxTest, TheSwarmStartsOnceWhileItFlies) {
    // The batch spans the whole build, so playOnAwake is off and the swarm is linked to BatEfx
    // before the finished trigger goes live.
    engine->BeginBatch();
    bv::SceneObject* trigger = bv::SceneObject::Create("Bats");
    trigger->SetLayer(Layer("Trigger"));
    auto* box = trigger->AddComponent<bv::BoxCollider>();
    box->SetSize({1, 2, 2});
    box->SetIsTrigger(true);
    auto* swarm = trigger->AddComponent<bv::ParticleSystem>();
    swarm->playOnAwake = false;
    swarm->looping = false;
    // One second of emission plus 1.5 s of particle life means that the last bat is gone after 2.5
    // s, inside the three seconds waited further down.
    swarm->duration = 1.0f;
    swarm->startLifetime = 1.5f;
    trigger->AddComponent<BatEfx>()->batefx = swarm;
    engine->EndBatch();
    bv::SceneObject* hero = MovingHero({5, 0, 0});
    Frames(2);
    EXPECT_FALSE(swarm->isPlaying());

    MoveTo(hero, {0, 0, 0});
    EXPECT_TRUE(swarm->isPlaying());
    EXPECT_EQ(Screeches(), 1);

    MoveTo(hero, {5, 0, 0});  // through again while the bats still fly
    MoveTo(hero, {0, 0, 0});
    EXPECT_EQ(Screeches(), 1);

    MoveTo(hero, {5, 0, 0});
    Seconds(3.0f);  // the swarm has flown off (and the first screech has ended)
    ASSERT_FALSE(swarm->isPlaying());
    MoveTo(hero, {0, 0, 0});
    // The swarm was asserted to be stopped just before this entry, so playing now proves a second
    // start.
    EXPECT_TRUE(swarm->isPlaying());
    EXPECT_GE(Screeches(), 1);
}

class BossIntroTest : public BossPiecesTest {
protected:
    struct Level {
        BossIntro* intro;
        bv::SceneObject* shot1;
        bv::SceneObject* shot2;
        bv::SceneObject* play;
        bv::Image* veil;
    };
    /// The objects of a boss level as its scene has them: the shots and the level, the latter inactive.
    Level Make() {
        engine->BeginBatch();
        Level l{};
        l.play = bv::SceneObject::Create("GamePlay");
        l.play->SetActive(false);
        bv::SceneObject* root = bv::SceneObject::Create("BossIntro");
        l.shot1 = bv::SceneObject::Create("Intro1");
        l.shot1->transform()->SetParent(root->transform(), false);
        l.shot2 = bv::SceneObject::Create("Intro2");
        l.shot2->transform()->SetParent(root->transform(), false);
        l.shot2->SetActive(false);
        bv::SceneObject* veil = bv::SceneObject::Create("Fade");
        // The veil hangs under the intro's root, so switching the root off at the end hides it as
        // well.
        veil->transform()->SetParent(root->transform(), false);
        l.veil = veil->AddComponent<bv::Image>();
        // Three different colour values make it visible if a fade touches more than the alpha.
        l.veil->color = bv::Color(0.1f, 0.2f, 0.3f, 1.0f);
        l.intro = root->AddComponent<BossIntro>();
        l.intro->img = l.veil;
        l.intro->intro1 = l.shot1;
        l.intro->intro2 = l.shot2;
        l.intro->gamePlay = l.play;
        l.intro->timeIntro1 = 2.0f;
        l.intro->timeIntro2 = 3.0f;
        engine->EndBatch();
        return l;
    }
};

TEST_F(BossIntroTest, TwoShotsThenPlayAndAReloadGoesStraightToPlay) {
    // The checks fall at about 0.5, 1.5, 2.5 and 5.6 s. The opening fade is half done at the first
    // and finished at the second; the first shot ends at 2 s and the second at 2 + 3 = 5 s.
    Level l = Make();
    Seconds(0.5f);
    EXPECT_TRUE(l.shot1->activeSelf());
    EXPECT_FALSE(l.play->activeSelf());
    EXPECT_TRUE(l.veil->enabled());
    EXPECT_GT(l.veil->color.a, 0.3f);
    EXPECT_LT(l.veil->color.a, 0.7f);
    EXPECT_FLOAT_EQ(l.veil->color.b, 0.3f);

    Seconds(1.0f);  // the fade is over: the veil is clear and off
    EXPECT_FALSE(l.veil->enabled());
    EXPECT_FLOAT_EQ(l.veil->color.a, 0.0f);

    Seconds(1.0f);  // past the first shot
    EXPECT_FALSE(l.shot1->activeSelf());
    EXPECT_TRUE(l.shot2->activeSelf());
    EXPECT_FALSE(l.play->activeSelf());
    // The flag still stands during the second shot, so it falls with the start of play and not
    // with the first cut.
    EXPECT_TRUE(BossIntro::isLoadIntro);

    Seconds(3.1f);
    EXPECT_FALSE(l.shot2->activeSelf());
    EXPECT_TRUE(l.play->activeSelf());
    EXPECT_FALSE(l.intro->gameObject()->activeSelf());
    EXPECT_FALSE(BossIntro::isLoadIntro);

    // The level again (a restart, or the next boss level): play from the first frame, the veil gone with
    // the intro.
    Level again = Make();
    Frames(1);
    EXPECT_TRUE(again.play->activeSelf());
    EXPECT_FALSE(again.intro->gameObject()->activeSelf());
    EXPECT_FALSE(again.veil->gameObject()->activeInHierarchy());
    // Waits longer than the opening fade takes, to catch an intro that comes back late.
    Seconds(1.5f);
    EXPECT_FALSE(again.intro->gameObject()->activeSelf());
}

TEST_F(BossIntroTest, FadesHonourTheirDirectionDelayAndAZeroDuration) {
    Level l = Make();
    // Holds the first shot for longer than the whole test, about 4 s, so no cut or start of play
    // disturbs the fades requested below.
    l.intro->timeIntro1 = 100.0f;
    Seconds(1.5f);
    // The arguments are direction, duration and delay. A duration of zero goes straight to the end
    // value, here a fully opaque veil, and must not divide by zero on the way.
    l.intro->Fade(BossIntro::FadeOut, 0.0f, 0.0f);
    Frames(2);
    EXPECT_TRUE(l.veil->enabled());
    EXPECT_FLOAT_EQ(l.veil->color.a, 1.0f);

    // The delay of 1 s comes first and then the fade of 0.5 s, so it ends at 1.5 s: the veil is
    // untouched at 0.9 s, and clear and switched off at 1.7 s.
    l.intro->Fade(BossIntro::FadeIn, 0.5f, 1.0f);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(l.veil->color.a, 1.0f);  // still waiting
    Seconds(0.8f);
    EXPECT_FALSE(l.veil->enabled());

    l.intro->Fade(7, 0.5f, 0.0f);  // not a direction: nothing
    Seconds(1.0f);
    EXPECT_FALSE(l.veil->enabled());
    EXPECT_FLOAT_EQ(l.veil->color.a, 0.0f);
}

}  // namespace
