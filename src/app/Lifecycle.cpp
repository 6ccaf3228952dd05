#include "app/Lifecycle.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "game/SceneServices.h"
#include "platform/AppLifecycle.h"
#include "ui/UIManager.h"

namespace Brawlvane {

bool Lifecycle::Handle(const SDL_Event& e) {
    // SDL's renderer reports a lost context this way; the GL path gets it from a failed make-current.
    if (e.type == SDL_RENDER_DEVICE_RESET) {
        RebuildContext();
        return true;
    }
    switch (bv::AppEventOf(e)) {
        case bv::AppEvent::WillEnterBackground:
        case bv::AppEvent::DidEnterBackground:
            EnterBackground();
            return true;
        case bv::AppEvent::WillEnterForeground:
            return true;
        case bv::AppEvent::DidEnterForeground:
            EnterForeground();
            return true;
        case bv::AppEvent::LowMemory:
            return true;
        case bv::AppEvent::Terminating:
            // The system may end the process any moment now.
            bv::Prefs::Flush();
            return true;
        case bv::AppEvent::None:
            return false;
    }
    return false;
}

void Lifecycle::EnterBackground() {
    if (background_) return;
    background_ = true;
    if (auto* ui = dynamic_cast<UIManager*>(FindUIManager())) ui->PauseForBackground();
    if (bv::AudioSystem* audio = bv::AudioSystem::Current()) audio->Suspend();
    // A backgrounded app may be killed without another word.
    if (!bv::Prefs::Flush()) bv::Log::Warning("background: preferences not written");
    bv::Log::Info("background: paused");
}

void Lifecycle::EnterForeground() {
    if (!background_) return;
    background_ = false;
    if (bv::AudioSystem* audio = bv::AudioSystem::Current()) audio->Resume();
    if (SDL_GL_MakeCurrent(window_.sdlWindow(), window_.glContext()) != 0) RebuildContext();
    bv::Log::Info("foreground: sound resumed, the game stays paused");
}

void Lifecycle::RebuildContext() {
    // The old names died with the context: forget them (no GL call), then build anew on the next frame.
    SDL_GL_MakeCurrent(window_.sdlWindow(), nullptr);
    if (bv::RenderSystem* render = bv::RenderSystem::Current()) render->ReleaseGraphics();
    std::string error;
    if (!window_.RecreateContext(error)) {
        bv::Log::Error("GL context lost and not rebuilt: {}", error);
        return;
    }
    ++rebuilt_;
    bv::Log::Info("GL context rebuilt");
}

}  // namespace Brawlvane
