#pragma once
// The quit dialog on Escape (the phone's back key): opening it stops the game clock, closing it puts
// back the time scale that was running before.
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class ExitGameScr : public bv::Behaviour {
public:
    bv::Ref<bv::SceneObject> _menu;
    float currentTimeScale = 1.0f;

    void Fields(bv::FieldVisitor& f) override { f("_menu", _menu)("currentTimeScale", currentTimeScale); }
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
