#pragma once
// The menu's way into a level: the Play button fades out and then loads the level scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "ui/UIFader.h"

namespace Brawlvane {

class LevelStartButton : public bv::Behaviour {
public:
    std::string loadSceneName = "Level1";
    bv::Ref<UIFader> fader;
    float fadeDuration = 1.3f;

    void Fields(bv::FieldVisitor& f) override {
        f("loadSceneName", loadSceneName)("fader", fader)("fadeDuration", fadeDuration);
    }
    static void Messages(bv::MessageTable<LevelStartButton>& m) {
        m.on("GotoScene", &LevelStartButton::GotoScene).on("LoadLevel", &LevelStartButton::LoadLevel);
    }

    /// Play: fades out, then loads loadSceneName. A second press while fading does nothing more.
    void GotoScene();
    void LoadLevel();

private:
    bool starting_ = false;
};

}  // namespace Brawlvane
