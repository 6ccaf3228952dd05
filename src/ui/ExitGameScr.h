#pragma once
// The quit dialog on Escape (the phone's back key): opening it stops the game clock, closing it puts
// back the time scale that was running before. In a level the back key pauses and resumes instead, as
// players expect; the quit dialog stays for the screens without such a button.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"

namespace Brawlvane {

class ExitGameScr : public bv::Behaviour {
public:
    bv::Ref<bv::SceneObject> _menu;
    float currentTimeScale = 1.0f;
    /// The back key presses the first of these that is shown (the pause screen's resume, the HUD's pause
    /// button); with none shown it opens the quit dialog.
    std::vector<bv::Ref<bv::Button>> backButtons;
    /// The pad's B is the back key too (the menu; in a level B guards).
    bool padBack = false;

    void Fields(bv::FieldVisitor& f) override {
        f("_menu", _menu)("currentTimeScale", currentTimeScale)("backButtons", backButtons);
        f("padBack", padBack);
    }
    static void Messages(bv::MessageTable<ExitGameScr>& m) {
        m.on("OpenCloseMenu", &ExitGameScr::OpenCloseMenu).on("ExitGame", &ExitGameScr::ExitGame);
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OpenCloseMenu();
    void ExitGame();
    bool open() const;
};

}  // namespace Brawlvane
