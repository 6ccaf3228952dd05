#pragma once
// Debug overlay: the O key lists the odds of the crate or chest nearest the hero, from the same weights
// its draw uses; O again hides it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Brawlvane {

class LootOddsOverlay : public bv::Behaviour {
public:
    bv::Ref<bv::Text> text;
    /// Seconds between refreshes while shown (the nearest container changes as the hero walks).
    float refresh = 0.25f;

    void Fields(bv::FieldVisitor& f) override { f("text", text)("refresh", refresh); }
    void Start() override;
    void Update() override;

    bool shown() const { return shown_; }
    /// What the overlay lists for the container nearest the hero now ("" when there is none).
    static std::string NearestOdds();

private:
    void Show(bool on);
    bool shown_ = false;
    float nextRefresh_ = 0.0f;
};

}  // namespace Brawlvane
