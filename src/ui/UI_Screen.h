#pragma once
// One named screen of the in-level UI: the object shown and hidden under that name.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

struct UI_Screen {
    std::string UI_Name;
    bv::Ref<bv::SceneObject> UI_Gameobject;

    void Fields(bv::FieldVisitor& f) { f("UI_Name", UI_Name)("UI_Gameobject", UI_Gameobject); }
};

}  // namespace Brawlvane
