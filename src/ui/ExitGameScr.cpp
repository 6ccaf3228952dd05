/*
 * Routes the back key, which goes to an open popup first, then to a shown back button, and last to
 * the quit dialog. The dialog's own active state is the only record of its being open, and
 * currentTimeScale is meaningful while it is.
 */
#include "ui/ExitGameScr.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FocusNavigator.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ExitGameScr);

void ExitGameScr::Awake() {
    if (bv::SceneObject* m = _menu.get()) m->SetActive(false);
}

bool ExitGameScr::open() const {
    const bv::SceneObject* m = _menu.get();
    return m && m->activeSelf();
}

void ExitGameScr::Update() {
    // A popup that took this press as its own "back" keeps it.
    const bool back = bv::Input::GetKeyDown(bv::KeyCode::Escape) ||
                      (padBack && bv::Input::GetKeyDown(bv::KeyCode::JoystickButton1));
    if (!back || bv::NavigationScope::BackOwnerOpen() || bv::NavigationScope::BackClaimed()) return;
    // Claimed before acting, so other code that checks BackClaimed leaves this press alone.
    bv::NavigationScope::ClaimBack();
    // With the dialog already open the buttons are passed over, and back closes it.
    if (!open())
        for (const bv::Ref<bv::Button>& ref : backButtons) {
            bv::Button* b = ref.get();
            if (!b || !b->gameObject()->activeInHierarchy() || !b->IsInteractable()) continue;
            b->onClick.Invoke();
            return;
        }
    OpenCloseMenu();
}

void ExitGameScr::OnDestroy() {
    // Leaving the scene with the dialog open must not leave the next scene frozen.
    if (open()) bv::Time::timeScale = currentTimeScale;
}

void ExitGameScr::OpenCloseMenu() {
    bv::SceneObject* m = _menu.get();
    if (!m) return;
    if (!m->activeSelf()) {
        // Saved before the clock stops: a game running at 0.5 returns to 0.5, not to 1.
        currentTimeScale = bv::Time::timeScale;
        m->SetActive(true);
        bv::Time::timeScale = 0.0f;
    } else {
        m->SetActive(false);
        bv::Time::timeScale = currentTimeScale;
    }
}

void ExitGameScr::ExitGame() {
    bv::Log::Debug("ExitGame");
    bv::Application::Quit();
}

}  // namespace Brawlvane
