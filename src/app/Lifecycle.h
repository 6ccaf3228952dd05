#pragma once
/// What the game does when the phone sends it to the background and brings it back: the fight pauses
/// on its pause screen, sound pauses, preferences are written; coming back resumes sound, leaves the
/// game paused and rebuilds a GL context the system took away.
#include <SDL.h>

#include "engine/render/RenderWindow.h"

namespace Brawlvane {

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

    bv::RenderWindow& window_;
    bool background_ = false;
    int rebuilt_ = 0;
};

}  // namespace Brawlvane
