#pragma once
/// What the game does when the phone sends it to the background and brings it back: the fight pauses
/// on its pause screen, sound pauses, every touch, key and on-screen control is let go, preferences are
/// written; coming back resumes sound, leaves the game paused and rebuilds a GL context the system took
/// away, once per loss. Low memory frees what is made again on demand; termination writes the store.
#include <SDL.h>

#include "engine/render/RenderWindow.h"

namespace Brawlvane {

/// One rebuild per lost context. On the phone SDL restores its own context on the way back and reports
/// the loss with SDL_RENDER_DEVICE_RESET, while the game finds its context gone when it makes it
/// current: whichever comes first rebuilds, the other is the same loss.
class ContextLoss {
public:
    /// Back from the background; `usable` whether the game's context could be made current. True: rebuild.
    bool Foreground(bool usable);
    /// SDL reported a reset device. True: rebuild.
    bool DeviceReset();
    /// To the background: a new loss may follow.
    void Background() { foregroundRebuilt_ = false; }

private:
    bool foregroundRebuilt_ = false;
};

class Lifecycle {
public:
    explicit Lifecycle(bv::RenderWindow& window) : window_(window) {}

    /// Acts on an SDL event; true when it was a lifecycle event (or a lost context).
    bool Handle(const SDL_Event& e);
    /// Between entering the background and coming back: nothing may be drawn.
    bool background() const { return background_; }
    /// GL contexts made since the window opened because one was lost.
    int rebuiltContexts() const { return rebuilt_; }

private:
    void EnterBackground();
    void EnterForeground();
    void RebuildContext();
    void FreeMemory();

    bv::RenderWindow& window_;
    bool background_ = false;
    int rebuilt_ = 0;
    ContextLoss loss_;
};

}  // namespace Brawlvane
