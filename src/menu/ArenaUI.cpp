/*
 * Builds the arena row in Start and wires its buttons. BuildRow takes the button width from the
 * placeholder, clears the row, creates a button per entry of kArenaNames and then sizes the row to
 * fit them. The stored "Arena" number decides through IsOpen which buttons can be pressed, and
 * ShowLock writes the rule on the closed ones. A press goes straight to LoadArenaLevel with the
 * scene name bound at build time.
 */
#include "menu/ArenaUI.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/CacheUtils.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ArenaUI);

void ArenaUI::Fields(bv::FieldVisitor& f) {
    f("arenaPanel", arenaPanel)("closeArenaBtn", closeArenaBtn)("buttonFrafab", buttonFrafab)(
        "posContainer", posContainer)("itemWidth", itemWidth);
}

void ArenaUI::Start() {
    if (bv::Button* close = closeArenaBtn.get()) {
        // Earlier listeners go first, so that ClosePopup is the one action left on the button.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(this, [this] { ClosePopup(); });
    }
    if (bv::RectTransform* row = posContainer.get()) BuildRow(*row);
}

void ArenaUI::BuildRow(bv::RectTransform& row) {
    // The first child is a placeholder that gives the button width; whatever else is there goes.
    std::vector<bv::Transform*> old = row.transform()->children();
    // The vector is a copy of the child list, so detaching children inside the loop does not shift
    // the entries still to come.
    for (size_t i = 0; i < old.size(); ++i) {
        if (i == 0) {
            if (auto* placeholder = old[i]->gameObject()->GetComponent<bv::RectTransform>())
                itemWidth = placeholder->rect().width;
            bv::Destroy(old[i]->gameObject());
        }
        old[i]->SetParent(nullptr, false);
    }

    // Progress is read once per build. With 2 stored, indexes 0 to 2 (Arena1 to Arena3) are open,
    // and index 3 shows "Win Arena 2", from OpenedBy(3).
    const int stored = CacheUtils::GetInt("Arena");
    for (size_t i = 0; i < kArenaNames.size(); ++i) {
        if (!buttonFrafab) break;
        bv::SceneObject* b = bv::Instantiate(buttonFrafab, row.transform());
        const std::string scene = "Arena" + std::to_string(i + 1);
        b->SetName(scene);
        if (!b->transform()->children().empty())
            if (auto* label = b->transform()->children()[0]->gameObject()->GetComponent<bv::Text>())
                label->text = std::string(kArenaNames[i]);
        // The badge shows the arena's boss, drawn from its model (PortraitBoss<Name>).
        if (bv::Transform* badge = b->transform()->Find("Badge"))
            if (auto* image = badge->gameObject()->GetComponent<bv::Image>())
                if (auto* face =
                        bv::Resources::Load<bv::Sprite>("PortraitBoss" + std::string(kArenaNames[i]))) {
                    image->sprite = face;
                    image->color = bv::Color::white();
                }
        const bool open = IsOpen(static_cast<int>(i), stored);
        if (auto* button = b->GetComponent<bv::Button>()) {
            // The scene name is captured by value because the listener outlives this pass of the
            // loop.
            button->onClick.AddListener(this, [this, scene] { LoadArenaLevel(scene); });
            button->interactable = open;
        }
        ShowLock(*b, open ? 0 : OpenedBy(static_cast<int>(i)));
    }
    const auto* layout = row.gameObject()->GetComponent<bv::HorizontalLayoutGroup>();
    const float spacing = layout ? layout->spacing : 0.0f;
    // One gap before each button and one after the last: spacing 20 and item width 200 give 20 +
    // 220 * 10 = 2220.
    const float width = spacing + (spacing + itemWidth) * static_cast<float>(kArenaNames.size());
    row.SetSizeWithCurrentAnchors({width, row.rect().height});
}

void ArenaUI::ShowLock(bv::SceneObject& button, int openedBy) {
    bv::SceneObject* lock = nullptr;
    for (bv::Transform* t : button.transform()->children())
        if (t->gameObject()->name() == "Locked") lock = t->gameObject();
    if (!lock) return;
    lock->SetActive(openedBy > 0);
    if (openedBy <= 0) return;
    for (bv::Text* rule : lock->GetComponentsInChildren<bv::Text>())
        rule->text = "Win Arena " + std::to_string(openedBy);
}

void ArenaUI::ClosePopup() {
    if (bv::SceneObject* panel = arenaPanel.get()) panel->SetActive(false);
}

void ArenaUI::LoadArenaLevel(const std::string& sceneName) {
    bv::Log::Debug("arena: " + sceneName);
    bv::SceneManager::LoadScene(sceneName);
}

}  // namespace Brawlvane
