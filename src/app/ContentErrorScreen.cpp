/*
 * Swaps the running scene for an error message built from an embedded JSON layout, with one button
 * that either returns to the menu or quits. Show loads the layout, attaches the component to its
 * root object and settles once, in menuBroken_, which way out applies. The button's click and the
 * Return and Escape keys all end in Back, which acts on that flag. The object names in the layout
 * must match the path strings used in Show, so rename both together.
 */
#include "app/ContentErrorScreen.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Brawlvane {

namespace {

// Built from text here, not from the game's files: whatever content broke, this screen still loads.
// Plain colours only, no sprites.
const char* const kLayout = R"([
  {"name": "ErrorCamera", "components": [{"type": "Camera"}]},
  {"name": "ContentError", "components": [{"type": "RectTransform"},
    {"type": "Canvas", "sortingOrder": 100, "uiScaleMode": "ScaleWithScreenSize",
     "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
   "children": [
    {"name": "Shade", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
       "sizeDelta": [0, 0]}, {"type": "Image", "color": [0.08, 0.08, 0.1, 1]}]},
    {"name": "Title", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
       "pivot": [0.5, 1], "anchoredPosition": [0, -90], "sizeDelta": [1000, 60]},
       {"type": "Text", "text": "THE GAME'S FILES ARE DAMAGED", "fontSize": 40, "fontStyle": "Bold",
        "alignment": "MiddleCenter", "color": [1, 0.8, 0.3, 1]}]},
    {"name": "Detail", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
       "anchoredPosition": [0, 40], "sizeDelta": [1000, 300]},
       {"type": "Text", "fontSize": 22, "alignment": "MiddleCenter", "horizontalOverflow": "Wrap",
        "color": [1, 1, 1, 1]}]},
    {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
       "pivot": [0.5, 0], "anchoredPosition": [0, 80], "sizeDelta": [360, 80]},
       {"type": "Image", "color": [0.25, 0.45, 0.9, 1]}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
       "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "fontSize": 30, "fontStyle": "Bold", "alignment": "MiddleCenter",
        "color": [1, 1, 1, 1]}]}]}]}
])";

// Long messages (paths, nested template errors) are cut for the screen; the log has them whole.
constexpr size_t kShownChars = 600;

// A path that finds no object, or an object without a Text, is skipped silently, so a mistyped
// path shows only as a missing message or label.
void SetText(const char* path, const std::string& text) {
    if (bv::SceneObject* o = bv::SceneObject::Find(path))
        if (auto* t = o->GetComponent<bv::Text>()) t->text = text;
}

}  // namespace

bool ContentErrorScreen::Show(const std::string& error, const std::string& menuScene, bool canGoBack) {
    bv::Engine& engine = bv::Engine::Get();
    // The scene is replaced before the layout is parsed, and a false return does not put the
    // former one back.
    bv::Scene& scene = engine.ReplaceActiveScene("ContentError");
    std::string why;
    if (!bv::SceneLoader::LoadObjects(bv::Json::parse(kLayout), scene, "ContentErrorScreen", why)) {
        bv::Log::Error("the error screen does not load: {}", why);
        return false;
    }
    bv::SceneObject* root = bv::SceneObject::Find("ContentError");
    auto* screen = root ? root->AddComponent<ContentErrorScreen>() : nullptr;
    if (!screen) return false;
    screen->menu_ = menuScene;
    // The way back is closed when the caller says so, or when the error names the menu by its
    // scene path or by its name in double quotes. For a menu called Main, an error containing
    // "Main" in quotes turns the button to QUIT; the bare word does not.
    screen->menuBroken_ = !canGoBack ||
                          error.find(bv::SceneManager::ScenePath(menuScene)) != std::string::npos ||
                          error.find("\"" + menuScene + "\"") != std::string::npos;
    // An error of exactly 600 chars is shown whole; one of 601 becomes its first 600 plus three
    // dots.
    SetText("ContentError/Detail", error.size() > kShownChars ? error.substr(0, kShownChars) + "..." : error);
    SetText("ContentError/Back/Label", screen->menuBroken_ ? "QUIT" : "BACK TO MENU");
    // The lambda keeps a bare pointer to the screen, so the listener must not fire once the
    // component is gone.
    if (bv::SceneObject* back = bv::SceneObject::Find("ContentError/Back"))
        if (auto* button = back->GetComponent<bv::Button>())
            button->onClick.AddListener(screen, [screen] { screen->Back(); });
    return true;
}

void ContentErrorScreen::Update() {
    // The keys do not depend on the button, so the screen can still be left if Show found no Back
    // object to wire.
    if (bv::Input::GetKeyDown(bv::KeyCode::Return) || bv::Input::GetKeyDown(bv::KeyCode::Escape)) Back();
}

void ContentErrorScreen::Back() {
    if (menuBroken_) {
        bv::Application::Quit();
        return;
    }
    // The next fault, if the player meets it again, is shown again.
    bv::Resources::ClearContentError();
    bv::SceneManager::LoadScene(menu_);
}

}  // namespace Brawlvane
