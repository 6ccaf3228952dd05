#pragma once
// The full-screen veil of the in-level UI: fades the level in after a screen change and out before a
// scene change, with a loading indicator while it moves.
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace bv {
class Image;
class SceneObject;
}  // namespace bv

namespace Brawlvane {

class UIFader : public bv::Behaviour {
public:
    /// FadeIn clears the veil, FadeOut makes it opaque.
    enum FADE { FadeIn = 0, FadeOut = 1 };

    bv::Ref<bv::Image> img;
    bv::Ref<bv::SceneObject> loading;

    void Fields(bv::FieldVisitor& f) override;
    /// Other game parts fade by name with the duration only: "FadeOut" 0.7, "FadeIn" 1.
    static void Messages(bv::MessageTable<UIFader>& m) {
        m.on("FadeOut", &UIFader::FadeOutFor).on("FadeIn", &UIFader::FadeInFor);
    }

    /// Starts a fade after `delay` seconds of game time; a fade still running is replaced. A direction
    /// other than FadeIn or FadeOut, or no veil image, does nothing.
    void Fade(int direction, float duration, float delay);
    void FadeOutFor(float duration) { Fade(FadeOut, duration, 0.0f); }
    void FadeInFor(float duration) { Fade(FadeIn, duration, 0.0f); }
    bool fading() const { return IsRoutineRunning("Fade"); }

private:
    bv::Routine FadeRoutine(int direction, float duration, float delay);
    void SetAlpha(float alpha);
};

}  // namespace Brawlvane
