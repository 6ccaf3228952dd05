/*
 * Runs the hero selection screen from input to scene change. Stick events step through the
 * portraits gathered in Start, while combat input, Return, Escape and pad B all end in OnContinue.
 * That starts the fade and schedules LoadExitScene, with leaving_ holding off further presses in
 * between. Input is subscribed in OnEnable and dropped in OnDisable, so a disabled screen does not
 * react to it.
 */
#include "menu/CharSelection.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/GlobalAudioPlayer.h"
#include "game/InputManager.h"
#include "menu/UICharSelectionPortrait.h"
#include "ui/UIFader.h"
#include "ui/UIManager.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(CharSelection);

namespace {
constexpr float kFadeOut = 0.3f;
// Longer than the fade, so the screen stays covered for about 0.2 s before the next scene is
// loaded.
constexpr float kLoadDelay = 0.5f;
}  // namespace

void CharSelection::Fields(bv::FieldVisitor& f) {
    f("ContinueButton", ContinueButton)("ContinueButtonSFXOnClick", ContinueButtonSFXOnClick);
    f("loadLevelOnExit", loadLevelOnExit)("rightButtonDown", rightButtonDown)("leftButtonDown",
                                                                              leftButtonDown);
    f("fader", fader);
}

void CharSelection::OnEnable() {
    InputManager::onInputEvent.Add(this, [this](bv::Vector2 d) { OnInputEvent(d); });
    InputManager::onCombatInputEvent.Add(this, [this](INPUTACTION a) { OnCombatInputEvent(a); });
    // The button stays hidden until ShowContinue is called.
    if (bv::SceneObject* b = ContinueButton.get()) b->SetActive(false);
}

void CharSelection::OnDisable() {
    InputManager::onInputEvent.Remove(this);
    InputManager::onCombatInputEvent.Remove(this);
}

void CharSelection::Start() {
    portraits.clear();
    for (UICharSelectionPortrait* p : GetComponentsInChildren<UICharSelectionPortrait>())
        portraits.emplace_back(p);
    auto* input = bv::SceneObject::FindObjectOfType<InputManager>();
    // With keyboard or joypad a starting portrait is needed to step from; otherwise nothing is
    // chosen here.
    if (input && (input->UseKeyboardInput || input->UseJoypadInput) && !portraits.empty())
        if (UICharSelectionPortrait* first = portraits.front().get()) first->Choose();
}

void CharSelection::Update() {
    // Return takes the chosen hero; back (Escape, pad B) leaves the same way, to the menu.
    if (bv::Input::GetKeyDown(bv::KeyCode::Return) || bv::Input::GetKeyDown(bv::KeyCode::Escape) ||
        bv::Input::GetKeyDown(bv::KeyCode::JoystickButton1))
        OnContinue();
}

void CharSelection::ShowContinue() {
    if (bv::SceneObject* b = ContinueButton.get()) b->SetActive(true);
}

int CharSelection::SelectedIndex() const {
    for (std::size_t i = 0; i < portraits.size(); ++i)
        if (portraits[i] && portraits[i]->Selected) return static_cast<int>(i);
    return -1;
}

void CharSelection::OnInputEvent(bv::Vector2 dir) {
    // One step per push: the flag holds until the stick comes back to the middle. No wrap-around.
    const int selected = SelectedIndex();
    // With nothing selected (-1) a push left does nothing and a push right chooses portrait 0.
    // With four portraits and the last (3) selected, a push right fails 4 < 4 and the choice
    // stays.
    if (dir.x < 0 && !leftButtonDown) {
        leftButtonDown = true;
        if (selected > 0 && portraits[selected - 1]) portraits[selected - 1]->Choose();
    }
    if (dir.x > 0 && !rightButtonDown) {
        rightButtonDown = true;
        if (selected + 1 < static_cast<int>(portraits.size()) && portraits[selected + 1])
            portraits[selected + 1]->Choose();
    }
    if (dir.x == 0) leftButtonDown = rightButtonDown = false;
}

void CharSelection::OnCombatInputEvent(INPUTACTION) { OnContinue(); }

void CharSelection::OnContinue() {
    // One key press can arrive both through Update and as a combat event; the second call ends
    // here.
    if (leaving_) return;
    GlobalAudioPlayer::PlaySFX(ContinueButtonSFXOnClick);
    UIFader* veil = fader.get();
    if (!veil)
        if (auto* ui = bv::SceneObject::FindObjectOfType<UIManager>()) veil = ui->UI_fader.get();
    // Without a veil the screen stays, and as leaving_ is still false a later press tries again.
    if (!veil) return;
    leaving_ = true;
    veil->Fade(UIFader::FadeOut, kFadeOut, 0.0f);
    // Invoke finds the method by this string, so it must match the name registered in Messages.
    Invoke("LoadExitScene", kLoadDelay);
}

void CharSelection::LoadExitScene() {
    leaving_ = false;
    if (loadLevelOnExit.empty()) {
        bv::Log::Warning("please define a level to load on character selection screen exit");
        return;
    }
    bv::SceneManager::LoadScene(loadLevelOnExit);
}

}  // namespace Brawlvane
