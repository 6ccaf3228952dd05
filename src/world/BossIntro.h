#pragma once
// A boss level's introduction: a wide shot of the arena, then a close shot of the boss, under a
// full-screen image that fades away; the playable level waits inactive until the shots are over. It plays
// once per run: a restart, or another boss level, goes straight to play.
#include "engine/base/RunState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace bv {
class Image;
class SceneObject;
}  // namespace bv

namespace Brawlvane {

class BossIntro : public bv::Behaviour {
public:
    /// FadeIn clears the image, FadeOut makes it opaque.
    enum FADE { FadeIn = 0, FadeOut = 1 };

    bv::Ref<bv::Image> img;
    bv::Ref<bv::SceneObject> intro1;
    bv::Ref<bv::SceneObject> intro2;
    bv::Ref<bv::SceneObject> gamePlay;
    float timeIntro1 = 2.0f;
    float timeIntro2 = 8.0f;
    /// The intro has not been shown yet in this run.
    static inline bool isLoadIntro = true;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
    void Update() override { SwitchView(); }

    /// Fades the image after StartDelay seconds; nothing without an image or for another direction.
    void Fade(int fadeDir, float fadeDuration, float StartDelay);
    /// Moves the intro on by one frame: first shot, second shot, then play.
    void SwitchView();

private:
    bv::Routine FadeRoutine(float From, float To, float Duration, float StartDelay, bool DisableOnFinish);
    /// Keeps the HUD and the on-screen controls off the shots; the UI may open them after the intro's start.
    void HidePlayScreens();
    void Finish();

    bool hidPlayScreens_ = false;
};

// The intro plays once per run: a new run (engine) shows it again.
inline const bv::RunStateReset kBossIntroRun{"BossIntro", [] { BossIntro::isLoadIntro = true; }};

}  // namespace Brawlvane
