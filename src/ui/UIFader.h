#pragma once
// The full-screen veil of the in-level UI: fades the level in after a screen change and out before a
// scene change, with a loading indicator while it moves.
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/GameMessages.h"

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
    /// Other game parts fade by name with the duration only: "FadeOut" 0.7, "FadeIn" 1; "Dim" closes the
    /// veil before another screen of the same level (results, game over), where nothing loads.
    static void Messages(bv::MessageTable<UIFader>& m) {
        m.on(GameMessage::FadeOut, &UIFader::FadeOutFor)
            .on("FadeIn", &UIFader::FadeInFor)
            .on(GameMessage::Dim, &UIFader::DimFor);
    }

    /// Starts a fade after `delay` seconds (unscaled, so a paused game fades too); a fade still running is
    /// replaced. A direction
    /// other than FadeIn or FadeOut, or no veil image, does nothing. The loading indicator shows while a
    /// FadeOut runs, unless `loadingLabel` is false.
    void Fade(int direction, float duration, float delay) {
        Fade(direction, duration, delay, direction == FadeOut);
    }
    void Fade(int direction, float duration, float delay, bool loadingLabel);
    void FadeOutFor(float duration) { Fade(FadeOut, duration, 0.0f); }
    void FadeInFor(float duration) { Fade(FadeIn, duration, 0.0f); }
    void DimFor(float duration) { Fade(FadeOut, duration, 0.0f, false); }
    bool fading() const { return IsRoutineRunning("Fade"); }

private:
    bv::Routine FadeRoutine(int direction, float duration, float delay, bool loadingLabel);
    void SetAlpha(float alpha);
};

}  // namespace Brawlvane
