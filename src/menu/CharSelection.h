#pragma once
// The portrait selection screen: clickable hero portraits, moved through with the stick or arrows, and
// a Continue that fades out into the next scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Fields.h"
#include "game/UnitModel.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class UICharSelectionPortrait;
class UIFader;

class CharSelection : public bv::Behaviour {
public:
    bv::Ref<bv::SceneObject> ContinueButton;
    std::string ContinueButtonSFXOnClick;
    std::string loadLevelOnExit = "Game";
    bool rightButtonDown = false;
    bool leftButtonDown = false;
    std::vector<bv::Ref<UICharSelectionPortrait>> portraits;
    /// The screen's own veil; without one the scene's UI manager's is used.
    bv::Ref<UIFader> fader;

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<CharSelection>& m) {
        m.on("OnContinue", &CharSelection::OnContinue).on("LoadExitScene", &CharSelection::LoadExitScene);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void ShowContinue();
    /// Continue: its sound, then with a UI manager in the scene a fade and the next scene.
    void OnContinue();
    void OnInputEvent(bv::Vector2 dir);
    void OnCombatInputEvent(INPUTACTION action);
    /// The portrait selected now, or -1.
    int SelectedIndex() const;

private:
    void LoadExitScene();
    bool leaving_ = false;
};

}  // namespace Brawlvane
