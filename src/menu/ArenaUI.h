#pragma once
// The menu's arena chooser: a row of ten buttons named after the arenas' bosses, open as far as the
// stored arena progress allows; a button loads its arena at once.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"

namespace bv {
class Button;
class RectTransform;
class SceneObject;
}  // namespace bv

namespace Brawlvane {

class ArenaUI : public bv::Behaviour {
public:
    /// The arenas in order; arena i + 1 is the scene "Arena" + (i + 1).
    static constexpr std::array<std::string_view, 10> kArenaNames = {
        "Vergil", "Comstock", "Vortex", "Carrier", "Tabuu", "Malus", "Primagen", "Majora", "Krusha", "Ender"};

    bv::Ref<bv::SceneObject> arenaPanel;
    bv::Ref<bv::Button> closeArenaBtn;
    /// One arena button; its first child carries the label.
    bv::Template buttonFrafab;
    /// The row the buttons go in.
    bv::Ref<bv::RectTransform> posContainer;
    float itemWidth = 0.0f;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;

    void ClosePopup();
    /// Loads the arena of that scene name straight away.
    void LoadArenaLevel(const std::string& sceneName);
    /// Whether the button at index is open with this stored arena progress.
    static bool IsOpen(int index, int stored) { return stored >= index; }
    /// The arena (numbered from 1) whose win opens the button at index: the first that stores enough.
    static int OpenedBy(int index) { return index > 1 ? index - 1 : 1; }

private:
    void BuildRow(bv::RectTransform& row);
    /// The button's "Locked" child with the rule, shown when openedBy names an arena (0: open).
    static void ShowLock(bv::SceneObject& button, int openedBy);
};

}  // namespace Brawlvane
