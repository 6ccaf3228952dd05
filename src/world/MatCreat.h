#pragma once
// Gives an enemy model one of several skins at random, so a wave of the same enemy does not look cloned.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Brawlvane {

class MatCreat : public bv::Behaviour {
public:
    /// The renderer whose material is replaced.
    bv::Ref<bv::MeshRenderer> skinChange;
    /// The skins to choose from.
    std::vector<bv::Material*> mat;
    /// Index of the skin chosen last.
    int count = 0;

    void Fields(bv::FieldVisitor& f) override { f("skinChange", skinChange)("mat", mat)("count", count); }

    /// A random skin from mat; nothing without a renderer, and the renderer keeps its own without skins.
    void ChangeSkin();
};

}  // namespace Brawlvane
