/*
 * Polls ComboTracker each frame for the running chain, and reads the best chain once each time its
 * line is enabled.
 */
#include "ui/ComboCounter.h"

#include <string>

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/ComboTracker.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ComboCounter);
BV_REGISTER_COMPONENT(BestComboLine);

namespace {
/// The last part of a chain's time in which the count fades out.
constexpr float kFade = 0.5f;
}  // namespace

void ComboCounter::Start() {
    if (!label) label = GetComponentInChildren<bv::Text>(true);
}

void ComboCounter::Update() {
    bv::Text* text = label.get();
    if (!text) return;
    const float now = bv::Time::time;
    const int chain = ComboTracker::Current(now);
    const int shown = chain >= minShown ? chain : 0;
    // The string is rebuilt only when the number changes; shown_ starts at -1, so the first update
    // writes even a zero and clears any placeholder.
    if (shown != shown_) {
        shown_ = shown;
        text->text = shown > 0 ? std::to_string(shown) + " HITS" : "";
    }
    if (shown > 0) {
        const float left = ComboTracker::Left(now);
        // With 0.2 seconds left the alpha is 0.2 / 0.5 = 0.4.
        text->color.a = left >= kFade ? 1.0f : left / kFade;
    }
}

void BestComboLine::OnEnable() {
    if (!label) label = GetComponent<bv::Text>();
    if (bv::Text* text = label.get()) text->text = std::to_string(ComboTracker::Best());
}

}  // namespace Brawlvane
