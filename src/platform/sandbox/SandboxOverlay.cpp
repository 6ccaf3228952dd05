/*
 * Builds a full-screen test ad out of engine UI objects and reports how the viewer ended it. Make
 * hands out Present, which creates the object tree and gives its buttons one shared Shown holding
 * the callback and the root. The first click calls End, which destroys the tree and passes on that
 * button's Ending. Current and Control find a live overlay again by object name, so the names used
 * while building are also lookup keys.
 */
#include "platform/sandbox/SandboxOverlay.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace Brawlvane::Sandbox {
namespace {

constexpr const char* kOverlayName = "SandboxAdOverlay";

const char* NetworkName(Network n) {
    // Indexed by the enum's value, so the order must match the declaration of Network, and a new
    // network needs its name at the same index.
    static constexpr const char* kNames[] = {"AdMob", "Audience Network", "ironSource", "Unity Ads",
                                             "Vungle"};
    return kNames[static_cast<int>(n)];
}

const char* FormatName(Format f) {
    static constexpr const char* kNames[] = {"banner", "interstitial", "rewarded video"};
    return kNames[static_cast<int>(f)];
}

using bv::ui::MakeLabel;
using bv::ui::MakeRect;

/// The overlay of one ad: ends exactly once, by the first control clicked.
struct Shown {
    std::function<void(Ending)> done;
    bv::Ref<bv::SceneObject> root;
    void End(Ending e) {
        // Null when the overlay is already gone, for instance on a second call.
        if (auto* r = root.get()) bv::Engine::Get().Destroy(r);
        root = nullptr;
        // The callback is moved out before it runs, so a second End, even one made from inside it,
        // finds nothing to call. Clicking Watch and then Close reports Completed alone.
        if (auto d = std::exchange(done, nullptr)) d(e);
    }
};

bv::Button* AddButton(bv::SceneObject* panel, const char* name, const char* caption, bv::Vector2 min,
                      bv::Vector2 max, bv::Color color, const std::shared_ptr<Shown>& shown, Ending ending) {
    bv::SceneObject* obj = MakeRect(panel, name, min, max);
    obj->AddComponent<bv::Image>()->color = color;
    auto* button = obj->AddComponent<bv::Button>();
    // The buttons keep the ad's ending alive; it goes with the overlay.
    button->onClick.AddListener(button, [shown, ending] { shown->End(ending); });
    MakeLabel(obj, caption, 24, bv::Color(1.0f, 1.0f, 1.0f, 1.0f));
    return button;
}

void Present(const Presentation& p, std::function<void(Ending)> done) {
    auto shown = std::make_shared<Shown>();
    shown->done = std::move(done);

    bv::SceneObject* root = bv::SceneObject::Create(kOverlayName);
    bv::DontDestroyOnLoad(root);  // an ad on screen outlives a scene change behind it
    auto* canvas = root->AddComponent<bv::Canvas>();
    canvas->sortingOrder = SandboxOverlay::kSortingOrder;
    canvas->uiScaleMode = bv::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1280.0f, 720.0f};
    canvas->matchWidthOrHeight = 0.5f;
    shown->root = root;

    bv::SceneObject* backdrop = MakeRect(root, "Backdrop", {0.0f, 0.0f}, {1.0f, 1.0f});
    // Opaque, as a real full-screen ad is: the game must not show through.
    backdrop->AddComponent<bv::Image>()->color = bv::Color(0.08f, 0.09f, 0.12f, 1.0f);

    bv::SceneObject* title = MakeRect(root, "Title", {0.1f, 0.55f}, {0.9f, 0.8f});
    MakeLabel(title, "TEST AD", 72, bv::Color(1.0f, 0.8f, 0.2f, 1.0f))->fontStyle = bv::FontStyle::Bold;
    bv::SceneObject* about = MakeRect(root, "About", {0.1f, 0.38f}, {0.9f, 0.55f});
    MakeLabel(about,
              std::string("A sandboxed ") + NetworkName(p.network) + " " + FormatName(p.format) + " (" +
                  p.adUnit + "), " + (p.personalised ? "personalised" : "not personalised") +
                  ". No real advertisement is shown.",
              26, bv::Color(0.85f, 0.87f, 0.9f, 1.0f));

    // The endings a viewer can choose; closing an interstitial is how it ends normally.
    const bool rewarded = p.format == Format::Rewarded;
    if (rewarded) {
        AddButton(root, "Watch", "Watch to the end", {0.2f, 0.12f}, {0.45f, 0.26f},
                  bv::Color(0.16f, 0.55f, 0.3f), shown, Ending::Completed);
        AddButton(root, "Skip", "Skip", {0.55f, 0.12f}, {0.8f, 0.26f}, bv::Color(0.55f, 0.35f, 0.15f), shown,
                  Ending::Skipped);
    }
    // The X ends a rewarded video as ClosedEarly, which the receiver can tell from the Skipped of
    // the Skip button; on an interstitial the same X means Completed.
    bv::Button* close =
        AddButton(root, "Close", "X", {0.92f, 0.88f}, {0.98f, 0.98f}, bv::Color(0.35f, 0.36f, 0.4f), shown,
                  rewarded ? Ending::ClosedEarly : Ending::Completed);

    // Keys and pad as on the phone: back (Escape, pad B) closes, Return / pad A presses the focused control.
    root->AddComponent<bv::NavigationScope>()->backButton = close;
    bv::SceneObject* ring = MakeRect(root, "Focus", {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* ringImage = ring->AddComponent<bv::Image>();
    std::string missing;  // the game's ring; a plain one where the assets have none
    // The cast gives null both when nothing is found and when the asset is not a sprite, so either
    // case falls back to the built-in ring.
    auto* frameSprite = dynamic_cast<bv::Sprite*>(bv::Resources::LoadAsset("FocusRing", missing));
    ringImage->sprite = frameSprite ? frameSprite : bv::Sprite::Builtin("Ring");
    ringImage->type = bv::ImageType::Sliced;
    // The ring is laid over the focused control and would otherwise take the clicks meant for it.
    ringImage->raycastTarget = false;
    ringImage->color = bv::Color(1.0f, 0.85f, 0.25f, 1.0f);
    auto* nav = root->AddComponent<bv::FocusNavigator>();
    nav->focusFrame = ring->GetComponent<bv::RectTransform>();
    // Return pressed straight away therefore closes the ad; on a rewarded video that is
    // ClosedEarly, not a completed view.
    nav->firstFocus = close;
}

}  // namespace

Presenter SandboxOverlay::Make() { return &Present; }

bv::SceneObject* SandboxOverlay::Current() {
    bv::SceneObject* found = nullptr;
    bv::Engine::Get().ForEachLiveObject([&](bv::SceneObject* o) {
        // Objects marked for destruction can still be listed; skipping them keeps an overlay that
        // was just ended from being reported as current. With several matches the last one visited
        // wins.
        if (!o->destroying() && o->name() == kOverlayName) found = o;
    });
    return found;
}

bv::SceneObject* SandboxOverlay::Control(const char* name) {
    bv::SceneObject* root = Current();
    if (!root) return nullptr;
    // Looks at direct children only, which is where Present puts the controls; the captions
    // beneath them are not searched.
    for (bv::Transform* t : root->transform()->children())
        if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
}

}  // namespace Brawlvane::Sandbox
