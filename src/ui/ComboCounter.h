#pragma once
// The HUD's combo count: "N HITS" while the hero's chain of landed blows runs (from the second blow on),
// fading out as its time runs down; and the results screen's line with the level's best chain.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

namespace bv {
class Text;
}

namespace Brawlvane {

class ComboCounter : public bv::Behaviour {
public:
    bv::Ref<bv::Text> label;
    /// Chains shorter than this are not shown.
    int minShown = 2;

    void Fields(bv::FieldVisitor& f) override { f("label", label)("minShown", minShown); }
    void Start() override;
    void Update() override;

private:
    int shown_ = -1;
};

/// Writes the level's best chain into its text when the results screen opens.
class BestComboLine : public bv::Behaviour {
public:
    bv::Ref<bv::Text> label;

    void Fields(bv::FieldVisitor& f) override { f("label", label); }
    void OnEnable() override;
};

}  // namespace Brawlvane
