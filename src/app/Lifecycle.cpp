#include "app/Lifecycle.h"

#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/EffectPool.h"
#include "game/SceneServices.h"
#include "platform/AppLifecycle.h"
#include "ui/UIManager.h"

namespace Brawlvane {

bool ContextLoss::Foreground(bool usable) {
    foregroundRebuilt_ = !usable;
    return !usable;
}

bool ContextLoss::DeviceReset() {
    // The loss a failed make-current found and rebuilt already.
    if (std::exchange(foregroundRebuilt_, false)) return false;
    return true;
}

bool Lifecycle::Handle(const SDL_Event& e) {
    if (e.type == SDL_RENDER_DEVICE_RESET) {
        if (loss_.DeviceReset())
            RebuildContext();
        else
            bv::Log::Info("GL context: SDL's reset is the loss rebuilt already");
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
            FreeMemory();
            return true;
        case bv::AppEvent::Terminating:
            // The system may end the process any moment now.
            if (!bv::Prefs::Flush()) bv::Log::Warning("terminating: preferences not written");
            return true;
        case bv::AppEvent::None:
            return false;
    }
    return false;
}

void Lifecycle::EnterBackground() {
    if (background_) return;
    background_ = true;
    loss_.Background();
    if (auto* ui = dynamic_cast<UIManager*>(FindUIManager())) ui->PauseForBackground();
    // Fingers and keys lifted while away are never reported: nothing stays held on the way back.
    if (bv::InputSystem* input = bv::InputSystem::Current()) input->QueueReleaseEverything();
    if (bv::AudioSystem* audio = bv::AudioSystem::Current()) audio->Suspend();
    // A backgrounded app may be killed without another word.
    if (!bv::Prefs::Flush()) bv::Log::Warning("background: preferences not written");
    bv::Log::Info("background: paused");
}

void Lifecycle::EnterForeground() {
    if (!background_) return;
    background_ = false;
    if (bv::AudioSystem* audio = bv::AudioSystem::Current()) audio->Resume();
    if (loss_.Foreground(SDL_GL_MakeCurrent(window_.sdlWindow(), window_.glContext()) == 0)) RebuildContext();
    bv::Log::Info("foreground: sound resumed, the game stays paused");
}

void Lifecycle::FreeMemory() {
    // Only what is made again on demand: synthesised samples, sleeping pooled effects, baked glyphs.
    const std::size_t sound = bv::AudioClips::ReleaseSynthesised();
    const int effects = EffectPool::ReleaseSleeping();
    bv::EventSystem* ui = bv::EventSystem::Current();
    const std::size_t text = ui ? ui->ReleaseGlyphCaches() : 0;
    bv::Log::Info("low memory: freed {} KiB of synthesised sound, {} pooled effects, {} KiB of baked text",
                  sound / 1024, effects, text / 1024);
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
