/*
 * Takes a coin from its drop to its payment. Enabling it picks a rest time and gathers the tagged
 * heroes; LateUpdate counts the rest down and starts flights toward heroes in reach, and the first
 * landing calls AddOrange. Several flights can overlap, so isOnAdd keeps the payment single.
 */
#include "game/OrangePickup.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tween.h"
#include "game/GameMessages.h"
#include "game/GlobalAudioPlayer.h"
#include "game/SceneServices.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(OrangePickup);

void OrangePickup::Fields(bv::FieldVisitor& f) {
    f("pickupSFX", pickupSFX)("pickupEffect", pickupEffect)("pickUpRange", pickUpRange)("UI", UI)("isOnAdd",
                                                                                                  isOnAdd);
}

void OrangePickup::OnEnable() {
    // Drawn anew on each enable, so coins dropped together need not become collectable together.
    timeEat = bv::Random::Range(1.0f, 3.0f);
    Players.clear();
    // The search runs only here, so an object tagged later is missed until the next enable.
    for (bv::SceneObject* p : bv::SceneObject::FindGameObjectsWithTag("Player")) Players.emplace_back(p);
}

void OrangePickup::OnDisable() {
    // A hidden coin stops flying; flights still under way would only move it while nobody sees it.
    bv::Tween::Kill(transform());
}

void OrangePickup::LateUpdate() {
    timeEat -= bv::Time::deltaTime;
    for (const auto& ref : Players) {
        bv::SceneObject* player = ref.get();
        if (!player || timeEat > 0.0f) continue;
        // The limit itself is out of reach: with the default range of 1, a hero exactly 1 away
        // starts no flight.
        if (bv::Vector3::Distance(player->transform()->position(), transform()->position()) >= pickUpRange)
            continue;
        // A new flight every frame in reach; the first one to land pays.
        bv::Ref<bv::SceneObject> target = player;
        // The end point is fixed when the flight starts, one unit above the hero's position; later
        // flights aim at wherever he has moved since.
        bv::Tween::Move(transform(), player->transform()->position() + bv::Vector3(0, 1, 0), kFlightSeconds)
            .SetLink(this)
            .OnComplete([this, target] {
                if (isOnAdd) return;
                AddOrange(target.get());
                isOnAdd = true;
            });
    }
}

void OrangePickup::AddOrange(bv::SceneObject* /*player*/) {
    if (auto* effect = pickupEffect.get()) {
        effect->SetActive(true);
        effect->transform()->SetPosition(transform()->position());
    }
    if (!pickupSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(pickupSFX, transform()->position());
    if (!UI) UI = FindUIManager();
    // The UI manager answers "PickCoins" by counting one coin.
    if (auto* ui = UI.get())
        ui->gameObject()->SendMessage(GameMessage::PickCoins);
    else
        bv::Log::Warning("OrangePickup: no UI manager to count the coin");
    gameObject()->SetActive(false);
}

}  // namespace Brawlvane
