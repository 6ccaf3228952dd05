/*
 * Runs a level as a chain of arenas driven by enemy deaths. Awake fills each wave's lists from the
 * scene and switches the enemies off; Start then opens wave 0. From there each OnUnitDestroy event
 * reaches onUnitDestroy, which drops loot, moves the progress bar, shortens the wave's lists and
 * either sends more enemies or advances currentWave. Advancing only rearranges the walls, and the
 * next line comes in with a separate StartNewWave call. When no wave has anything left, the
 * LevelComplete routine takes over.
 */
#include "world/EnemyWaveSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/ComboTracker.h"
#include "game/GameMessages.h"
#include "game/LevelResult.h"
#include "game/OrangePickup.h"
#include "game/Weapon.h"
#include "game/WeaponPickup.h"
#include "world/AreaColliderTrigger.h"
#include "world/AreaFence.h"
#include "world/CamSlowMotionDelay.h"
#include "world/CameraFollow.h"
#include "world/EnemyAI.h"
#include "world/HandPointer.h"
#include "world/LevelInit.h"
#include "world/LevelTuning.h"
#include "world/MatCreat.h"
#include "world/ReachWatch.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(EnemyWaveSystem);

using bv::Vector3;

namespace {

constexpr int kMaxReinforcementsAlive = 4;
constexpr float kSentSightDistance = 50.0f;
constexpr float kLevelCompleteFade = 2.0f;

using Enemies = std::vector<bv::Ref<bv::SceneObject>>;

/// The holder's children in child order; a missing holder gives an empty list.
Enemies ChildrenOf(const bv::Ref<bv::Transform>& holder, bool changeSkin) {
    Enemies list;
    bv::Transform* h = holder.get();
    if (!h) return list;
    for (bv::Transform* child : h->children()) {
        if (changeSkin)
            if (auto* skin = child->gameObject()->GetComponent<MatCreat>()) skin->ChangeSkin();
        list.emplace_back(child->gameObject());
    }
    return list;
}

void Deactivate(const Enemies& list) {
    for (const auto& e : list)
        if (bv::SceneObject* o = e.get()) o->SetActive(false);
}

float MainCameraX() {
    bv::Camera* cam = bv::Camera::main();
    return cam ? cam->transform()->position().x : 0.0f;
}

/// Sends an enemy in from off screen: activated, watching the whole arena, at camera x + offset.
void SendIn(bv::SceneObject* o, float offset) {
    o->SetActive(true);
    if (auto* ai = o->GetComponent<EnemyAI>()) {
        ai->sightDistance = kSentSightDistance;
        AreaFence::Release(*ai);
    }
    // Only x is replaced, so the enemy keeps its y and z. With the camera at x = 20 and an offset
    // of -8 it enters at x = 12.
    Vector3 p = o->transform()->position();
    p.x = MainCameraX() + offset;
    o->transform()->SetPosition(p);
}

/// Uniform in [near, far] on one side of the camera, the other side when a coin toss says 0.
float SideOffset(float near, float far) {
    float offset = bv::Random::Range(near, far);
    // The second draw replaces the first on the mirrored range: SideOffset(7, 10) yields 7 to 10
    // on one side or -10 to -7 on the other.
    if (bv::Random::Range(0, 2) == 0) offset = bv::Random::Range(-far, -near);
    return offset;
}

HandPointer* FindHandPointer() { return bv::SceneObject::FindObjectOfType<HandPointer>(); }

}  // namespace

void EnemyWaveSystem::Fields(bv::FieldVisitor& f) {
    f("StartAllEnemyCount", StartAllEnemyCount)("CurrentAllEnemyCount", CurrentAllEnemyCount)(
        "MaxAttackers", MaxAttackers)("EnemyWaves", EnemyWaves)("currentWave", currentWave)(
        "activateSlowMotionOnLastHit", activateSlowMotionOnLastHit)("effectDuration", effectDuration)(
        "loadNewLevel", loadNewLevel)("levelName", levelName)("UI", UI);
}

// ---------------------------------------------------------------------------------------------------------
// Creation and the first frame

void EnemyWaveSystem::Awake() {
    // Every enemy of every wave is still active here, bosses included.
    StartAllEnemyCount = CurrentAllEnemyCount =
        static_cast<float>(bv::SceneObject::FindObjectsOfType<EnemyAI>().size());

    for (EnemyWave& wave : EnemyWaves) {
        wave.EnemyList = ChildrenOf(wave.EnemyListHolder, true);
        wave.EnemySpawnList = ChildrenOf(wave.EnemySpawnListHolder, true);
        wave.EnemySpawnedList.clear();
        wave.BossList = ChildrenOf(wave.BossListHolder, false);
    }

    if (const auto* tuning = GetComponent<LevelTuning>())
        for (const EnemyWave& wave : EnemyWaves)
            for (const Enemies* list : {&wave.EnemyList, &wave.EnemySpawnList, &wave.BossList})
                for (const auto& ref : *list)
                    if (bv::SceneObject* o = ref.get())
                        if (auto* ai = o->GetComponent<EnemyAI>()) tuning->Apply(*ai);

    auto* fence = GetComponent<AreaFence>();
    if (!fence) fence = gameObject()->AddComponent<AreaFence>();
    for (const EnemyWave& wave : EnemyWaves) fence->AddWall(wave.AreaCollider.get());
    if (!GetComponent<ReachWatch>()) gameObject()->AddComponent<ReachWatch>();

    if (!enabled()) return;
    for (const EnemyWave& wave : EnemyWaves) {
        Deactivate(wave.EnemyList);
        Deactivate(wave.EnemySpawnList);
        Deactivate(wave.BossList);
    }
}

void EnemyWaveSystem::OnEnable() {
    // The subscription is keyed by this, and OnDisable removes it by the same key; the lambda
    // holds a bare pointer, so it must not outlive the component.
    EnemyActions::OnUnitDestroy.Add(this, [this](bv::SceneObject* g) { onUnitDestroy(g); });
}

void EnemyWaveSystem::OnDisable() { EnemyActions::OnUnitDestroy.Remove(this); }

void EnemyWaveSystem::Start() {
    ComboTracker::Reset();  // the best chain is the level's
    LevelTally::Start(bv::Time::time);
    // Found before the first SendToUI, which drops its message while UI is null.
    UI = FindUIManager();
    SendToUI("LevelBar", 0.0f);
    currentWave = 0;
    // The order matters: UpdateAreaColliders turns the go-ahead hint on and StartNewWave turns it
    // off at once, so no hint blinks during the first wave.
    UpdateAreaColliders();
    StartNewWave();
}

// ---------------------------------------------------------------------------------------------------------
// Waves and walls

void EnemyWaveSystem::StartNewWave() {
    if (HandPointer* hint = FindHandPointer()) hint->DeActivateHandPointer();
    if (currentWave < 0 || currentWave >= static_cast<int>(EnemyWaves.size())) return;
    const EnemyWave& wave = EnemyWaves[static_cast<size_t>(currentWave)];
    for (const auto& e : wave.EnemyList)
        if (bv::SceneObject* o = e.get()) o->SetActive(true);
    // The new enemies register on their first frame; the tactics are dealt once they have.
    Invoke("SetEnemyTactics", 0.1f);
    bv::Log::Info("Wave {} started: {}", currentWave + 1, wave.WaveName);
    if (onWaveStart.HasSubscribers()) onWaveStart.Invoke(currentWave);
}

void EnemyWaveSystem::UpdateAreaColliders() {
    const int count = static_cast<int>(EnemyWaves.size());
    // With currentWave 1, wave 0's wall becomes a trigger that knows this controller, and wave 1's
    // wall is activated and handed to the camera. At 0 there is no earlier wall to open.
    if (currentWave > 0 && currentWave - 1 < count) {
        if (bv::BoxCollider* wall = EnemyWaves[static_cast<size_t>(currentWave - 1)].AreaCollider.get()) {
            wall->SetEnabled(true);
            wall->SetIsTrigger(true);
            wall->gameObject()->AddComponent<AreaColliderTrigger>()->EnemyWaveSystem = this;
        }
    }
    bv::BoxCollider* current = currentWave >= 0 && currentWave < count
                                   ? EnemyWaves[static_cast<size_t>(currentWave)].AreaCollider.get()
                                   : nullptr;
    if (current) current->gameObject()->SetActive(true);
    if (auto* follow = bv::SceneObject::FindObjectOfType<CameraFollow>())
        follow->CurrentAreaCollider = current;
    if (HandPointer* hint = FindHandPointer()) hint->ActivateHandPointer();
}

void EnemyWaveSystem::SetEnemyTactics() { EnemyManager::SetEnemyTactics(); }

// ---------------------------------------------------------------------------------------------------------
// Kills

void EnemyWaveSystem::onUnitDestroy(bv::SceneObject* g) {
    // Counted before the range check, so a kill after the last wave still enters the tally while
    // it drops no loot and leaves the bar alone.
    LevelTally::Kill();
    if (currentWave >= static_cast<int>(EnemyWaves.size())) return;

    DropLoot(g);

    CurrentAllEnemyCount -= 1.0f;
    // The bar shows the beaten share in percent: 20 enemies at the start and 15 left give (20 -
    // 15) * 100 / 20 = 25. The check keeps a level that counted no enemies from dividing by zero.
    if (StartAllEnemyCount > 0.0f)
        SendToUI("LevelBar", (StartAllEnemyCount - CurrentAllEnemyCount) * 100.0f / StartAllEnemyCount);

    EnemyWave& wave = EnemyWaves[static_cast<size_t>(currentWave)];
    // Must come before waveComplete and the two Send calls below, since each of them judges by
    // what is left in the lists.
    wave.RemoveEnemyFromWave(g);

    if (wave.waveComplete()) {
        bv::Log::Info("Wave {} cleared: {}", currentWave + 1, wave.WaveName);
        currentWave += 1;
        if (allWavesCompleted())
            StartRoutine(LevelComplete(), "LevelComplete");
        else
            UpdateAreaColliders();
        return;
    }

    SendReinforcements(wave);
    SendBosses(wave);
}

void EnemyWaveSystem::DropLoot(bv::SceneObject* g) {
    auto* ai = g ? g->GetComponent<EnemyAI>() : nullptr;
    if (!ai) return;
    if (bv::SceneObject* weapon = ai->holdedWeapon.get()) weapon->SetActive(false);

    const Vector3 at = g->transform()->position();
    if (ai->spawnItem) {
        bv::SceneObject* item = bv::Instantiate(ai->spawnItem, at, bv::Quaternion::identity());
        // Only a positive owerWriteTimeToUse replaces the weapon's durability; 0 leaves the
        // pickup's own value.
        if (ai->owerWriteTimeToUse > 0)
            if (auto* pickup = item->GetComponent<WeaponPickup>(); pickup && pickup->weapon)
                pickup->weapon->durability = static_cast<float>(ai->owerWriteTimeToUse);
        const float x = bv::Random::Range(-2.5f, 2.5f);
        const float z = bv::Random::Range(-2.5f, 2.5f);
        if (auto* body = item->GetComponent<bv::Rigidbody>()) body->SetVelocity({x, 8.0f, z});
    }

    // Both bounds count: an orangeCount of 5 with 3 entries in oranges releases 3. The coins
    // already exist and are switched on and moved here, unlike spawnItem, which is instantiated.
    for (int i = 0; i < ai->orangeCount && i < static_cast<int>(ai->oranges.size()); ++i) {
        bv::SceneObject* coin = ai->oranges[static_cast<size_t>(i)].get();
        if (!coin) continue;
        if (auto* pickup = coin->GetComponent<OrangePickup>()) {
            pickup->UI = UI;
            // The effect plays where the coin is collected, not under the flying coin.
            if (bv::SceneObject* effect = pickup->pickupEffect.get())
                effect->transform()->SetParent(nullptr, true);
        }
        coin->SetActive(true);
        coin->transform()->SetPosition(at);
        const float x = bv::Random::Range(-2.0f, 2.0f);
        const float z = bv::Random::Range(-2.0f, 2.0f);
        if (auto* body = coin->GetComponent<bv::Rigidbody>()) body->SetVelocity({x, 6.0f, z});
    }
}

void EnemyWaveSystem::SendReinforcements(EnemyWave& wave) {
    // The upper bound is exclusive: a spawnMaxCount of 4 gives 1 to 3 tries, and the default 2
    // gives exactly 1.
    const int n = bv::Random::Range(1, wave.spawnMaxCount);
    // At least one try is needed: only a kill leads here, so with the first line gone and nobody
    // sent there would be no enemy left to trigger the next call.
    const int tries = n < 1 ? 1 : n;
    for (int i = 0; i < tries; ++i) {
        // The conditions are tested anew on each try because a successful one moves an entry: with
        // 3 sent enemies alive and 2 tries, the first brings them to 4 and the second does
        // nothing.
        if (!wave.IsEnemyListEmpty() || wave.EnemySpawnList.empty() ||
            static_cast<int>(wave.EnemySpawnedList.size()) >= kMaxReinforcementsAlive)
            continue;
        const int pick = bv::Random::Range(0, static_cast<int>(wave.EnemySpawnList.size()));
        // Copied out before the erase, which shifts later entries into its place. Moving it to
        // EnemySpawnedList keeps IsEnemySpawnListEmpty false, and so the bosses away, until this
        // enemy is beaten too.
        bv::Ref<bv::SceneObject> e = wave.EnemySpawnList[static_cast<size_t>(pick)];
        wave.EnemySpawnList.erase(wave.EnemySpawnList.begin() + pick);
        wave.EnemySpawnedList.push_back(e);
        if (bv::SceneObject* o = e.get()) SendIn(o, SideOffset(7.0f, 10.0f));
    }
}

void EnemyWaveSystem::SendBosses(EnemyWave& wave) {
    if (!wave.IsEnemyListEmpty() || !wave.IsEnemySpawnListEmpty()) return;
    for (const auto& b : wave.BossList)
        if (bv::SceneObject* o = b.get()) SendIn(o, SideOffset(10.0f, 15.0f));
}

// Looks at all waves rather than at currentWave, so any wave that still holds an enemy keeps
// LevelComplete from starting. A wave whose lists were empty from the start counts as beaten.
bool EnemyWaveSystem::allWavesCompleted() const {
    int complete = 0;
    for (const EnemyWave& wave : EnemyWaves)
        if (wave.waveComplete()) ++complete;
    return complete == static_cast<int>(EnemyWaves.size());
}

// ---------------------------------------------------------------------------------------------------------
// The end of the level

bv::Routine EnemyWaveSystem::LevelComplete() {
    levelCompleted_ = true;
    bv::Log::Info("Level complete");
    if (onLevelComplete.HasSubscribers()) onLevelComplete.Invoke();
    SendToUI("ShowFinish");

    if (activateSlowMotionOnLastHit) {
        bv::Camera* cam = bv::Camera::main();
        // Slow motion and its wait are both skipped when the camera is missing or carries no
        // CamSlowMotionDelay. With the default effectDuration and a UI, the waits of this routine
        // add up to 1.5 + 1 + 2 = 4.5 seconds.
        if (auto* slow = cam ? cam->GetComponent<CamSlowMotionDelay>() : nullptr) {
            slow->StartSlowMotionDelay(effectDuration);
            co_await bv::Seconds{effectDuration};
        }
    }
    co_await bv::Seconds{1.0f};
    if (UI) {
        for (bv::Component* c : UI->GetComponentsInChildren<bv::Component>(true))
            // The results are a screen of this level: nothing loads behind the veil.
            if (c->typeName() == "UIFader")
                c->gameObject()->SendMessage(GameMessage::Dim, kLevelCompleteFade);
        // The wait matches the duration sent to the fader, so the players are removed only after
        // the dimming has had its time.
        co_await bv::Seconds{kLevelCompleteFade};
    }
    for (bv::SceneObject* player : bv::SceneObject::FindGameObjectsWithTag("Player")) bv::Destroy(player);

    if (!loadNewLevel) {
        SendToUI(GameMessage::DisableAllScreens);
        SendToUI(GameMessage::ShowMenu, std::string("LevelComplete"));
    } else if (!levelName.empty()) {
        bv::SceneManager::LoadScene(levelName);
    }
}

void EnemyWaveSystem::SendToUI(const char* message, const bv::MessageArg& arg) const {
    // Messages are dropped silently in a scene without a UI manager, so callers need no check of
    // their own.
    if (bv::Component* ui = UI.get()) ui->gameObject()->SendMessage(message, arg);
}

}  // namespace Brawlvane
