#pragma once
// One clickable hero portrait of the portrait selection screen: its border shows hover and choice; a
// click makes its hero the one the level spawns.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/PointerEvents.h"
#include "game/CharacterStats.h"

namespace bv {
class Image;
class Sprite;
}  // namespace bv

namespace Brawlvane {

class UICharSelectionPortrait : public bv::Behaviour,
                                public bv::IPointerEnterHandler,
                                public bv::IPointerExitHandler,
                                public bv::IPointerClickHandler {
public:
    bv::Template PlayerPrefab;
    bv::Ref<bv::Image> Border;
    bv::Color BorderColorDefault{0.3f, 0.3f, 0.35f, 1.0f};
    bv::Color BorderColorOver{0.8f, 0.8f, 0.85f, 1.0f};
    bv::Color BorderColorHighlight{1.0f, 0.78f, 0.2f, 1.0f};
    std::string PlaySFXOnClick;
    bool Selected = false;
    bv::Sprite* HUDPortrait = nullptr;
    /// The hero's record: a hero still to be bought in the menu cannot be chosen here, and a chosen one
    /// brings its name and upgraded stats along.
    PlayerName hero;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;

    void OnPointerEnter(bv::PointerEventData& e) override;
    void OnPointerExit(bv::PointerEventData& e) override;
    void OnPointerClick(bv::PointerEventData& e) override;
    /// The click: this portrait becomes the only selected one and its hero is handed to the level.
    /// False for a hero not yet bought.
    bool Choose();
    bool locked() const { return locked_; }

private:
    void Paint(const bv::Color& c);
    bool locked_ = false;
};

}  // namespace Brawlvane
