#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>

#include "app/UpgradeRule.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/CharacterStats.h"
#include "game/InputManager.h"
#include "menu/FadeIn.h"
#include "world/EnemyAI.h"
#include "world/EnemyWaveSystem.h"
#include "world/LevelInit.h"

namespace Brawlvane {

namespace {

// A player takes a moment to read a screen before pressing; the bot waits as long.
constexpr int kReadFrames = 30;
// Buttons are looked for now and then while a screen is up.
constexpr int kButtonLookEvery = 10;
// A press that led nowhere (the scene did not change) is tried again after this long.
constexpr int kPressRetryFrames = 600;
constexpr const char* kPlayButton = "PlayButton";
// The results screen's way back to the menu.
constexpr const char* kMenuButton = "Menu";

std::string EnemyLabel(bv::SceneObject* enemy) {
    auto* ai = enemy ? enemy->GetComponent<EnemyAI>() : nullptr;
    if (ai && !ai->enemyName.empty()) return ai->enemyName + " (" + enemy->name() + ")";
    return enemy ? enemy->name() : std::string("?");
}

bv::Button* FindButton(const char* name) {
    for (bv::Button* b : bv::SceneObject::FindObjectsOfType<bv::Button>())
        if (b->gameObject()->name() == name && b->IsInteractable()) return b;
    return nullptr;
}

}  // namespace

const char* BotIntentName(BotIntent intent) {
    static constexpr const char* kNames[] = {"Wait",         "WalkOn",      "Approach", "Attack",
                                             "GroundAttack", "Guard",       "Evade",    "JumpKick",
                                             "GetWeapon",    "GetHealth",   "GetCoins", "BreakCrate",
                                             "Lure",         "PressButton", "Done"};
    static_assert(std::size(kNames) == static_cast<size_t>(BotIntent::Done) + 1, "a name for every intent");
    return kNames[static_cast<int>(intent)];
}

const char* BotStyleName(BotStyle style) {
    static constexpr const char* kNames[] = {"expert", "guard", "masher", "turtle"};
    static_assert(std::size(kNames) == static_cast<size_t>(BotStyle::Turtle) + 1, "a name for every style");
    return kNames[static_cast<int>(style)];
}

bool ParseBotStyle(const std::string& name, BotStyle& style) {
    for (BotStyle s : {BotStyle::Expert, BotStyle::Guard, BotStyle::Masher, BotStyle::Turtle})
        if (name == BotStyleName(s)) {
            style = s;
            return true;
        }
    return false;
}

AutoplayBot::AutoplayBot(Settings settings)
    : settings_(settings),
      rng_(settings.seed ^ 0x5eedb07u),
      sight_(settings.reactionSeconds, settings.seed),
      watch_(std::make_unique<LevelWatch>(settings.printEvents)) {
    EnemyActions::OnUnitDestroy.Add(this, [this](bv::SceneObject* g) { OnKill(g); });
    EnemyWaveSystem::onWaveStart.Add(this, [this](int w) { OnWaveStart(w); });
    bv::SceneManager::sceneLoaded.Add(this, [this](const std::string&) {
        attemptHandled_ = false;
        pressed_.clear();
        pendingPress_.clear();
        screenFrames_ = 0;
        shopDone_ = false;
        shopPress_.clear();
        keysBound_ = false;
        ResetFightMemory();
    });
}

AutoplayBot::~AutoplayBot() {
    EnemyActions::OnUnitDestroy.Remove(this);
    EnemyWaveSystem::onWaveStart.Remove(this);
    bv::SceneManager::sceneLoaded.Remove(this);
}

bool AutoplayBot::Chance(float p) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < p; }

void AutoplayBot::Event(const std::string& text) const {
    if (!settings_.printEvents) return;
    std::printf("BOT frame=%d %s\n", bv::Time::frameCount, text.c_str());
    std::fflush(stdout);
}

void AutoplayBot::OnKill(bv::SceneObject* enemy) {
    if (finished() || !watch_ || !watch_->inLevel()) return;
    Event("kill name=" + EnemyLabel(enemy) + " kills=" + std::to_string(watch_->attempt().kills));
}

void AutoplayBot::OnWaveStart(int wave) {
    if (finished()) return;
    Event("wave started index=" + std::to_string(wave + 1));
}

void AutoplayBot::Stop(AutoplayOutcome outcome, const char* line) {
    if (finished()) return;
    outcome_ = outcome;
    intent_ = BotIntent::Done;
    Event(line);
    ReleaseAll();
}

void AutoplayBot::GiveUp() {
    if (finished()) return;
    if (watch_) watch_->CloseOpenAttempt();
    Stop(AutoplayOutcome::Timeout, "timeout");
}

// ---------------------------------------------------------------------------------------------------------
// Keys

void AutoplayBot::BindKeys() {
    // The keys the scene's input manager listens to: the same ones its on-screen buttons press.
    InputManager defaults;
    const InputManager* im = bv::SceneObject::FindObjectOfType<InputManager>();
    if (!im) im = &defaults;
    left_.code = im->Left;
    right_.code = im->Right;
    up_.code = im->Up;
    down_.code = im->Down;
    punch_.code = im->PunchKey;
    kick_.code = im->KickKey;
    defend_.code = im->DefendKey;
    jump_.code = im->JumpKey;
    power_.code = im->PowerSkillKey;
    keysBound_ = true;
}

void AutoplayBot::Tap(Key& k) {
    k.wanted = true;
    k.tap = true;
}

void AutoplayBot::Apply() {
    for (Key* k : {&left_, &right_, &up_, &down_, &punch_, &kick_, &defend_, &jump_, &power_}) {
        if (k->code == bv::KeyCode::None) continue;
        if (k->held && (k->tap || !k->wanted)) {
            // A tap needs a fresh press: let go this frame, press again at the next decision.
            bv::TouchControls::ReleaseVirtualKey(k->code);
            k->held = false;
        } else if (k->wanted && !k->held) {
            bv::TouchControls::PressVirtualKey(k->code);
            k->held = true;
        }
        k->wanted = false;
        k->tap = false;
    }
}

void AutoplayBot::ReleaseAll() {
    for (Key* k : {&left_, &right_, &up_, &down_, &punch_, &kick_, &defend_, &jump_, &power_}) {
        if (k->held) bv::TouchControls::ReleaseVirtualKey(k->code);
        k->held = k->wanted = k->tap = false;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The run: levels, screens and the menu

void AutoplayBot::OnFrameBegin() {
    if (!pendingPress_.empty()) PressPending();
}

void AutoplayBot::OnCleanup() {
    if (finished()) return;
    ++frames_;
    watch_->OnCleanup();
    if (watch_->attempting()) {
        Play();
        return;
    }
    Flow();
}

void AutoplayBot::Flow() {
    ReleaseAll();
    intent_ = BotIntent::PressButton;
    if (watch_->inLevel()) {
        if (!attemptHandled_) OnAttemptDecided();
        if (finished()) return;
        const bool won = watch_->attempt().outcome == AutoplayOutcome::Complete;
        // The story's coins are spent in the menu; the menu's Play goes on with the story only.
        const LevelInit* level = watch_->level();
        const bool story = !level || level->NameMap == "Level";
        PressWhenReady(!won ? "Restart" : story ? kMenuButton : "Next");
        return;
    }
    // The menu (the splash before it has no button and goes on by itself).
    if (Shop()) return;
    PressWhenReady(kPlayButton);
}

void AutoplayBot::OnAttemptDecided() {
    attemptHandled_ = true;
    const LevelAttempt& a = watch_->attempt();
    const LevelInit* level = watch_->level();
    if (a.outcome == AutoplayOutcome::Complete) {
        Event("level complete");
        lossesHere_ = 0;
        ++levelsPlayed_;
        if (level && level->lastLevel) return Stop(AutoplayOutcome::Complete, "campaign complete");
        if (settings_.levels > 0 && levelsPlayed_ >= settings_.levels)
            return Stop(AutoplayOutcome::Complete, "levels played");
        return;
    }
    Event(a.hp <= 0 ? "game over" : "attempt over");
    if (lossScene_ != a.scene) lossScene_ = a.scene, lossesHere_ = 0;
    if (++lossesHere_ > settings_.restarts) Stop(AutoplayOutcome::GameOver, "stopped after losses");
}

bool AutoplayBot::PressWhenReady(const char* name) {
    ++screenFrames_;
    if (!pendingPress_.empty()) return false;
    if (pressed_ == name && screenFrames_ < kPressRetryFrames) return false;
    if (screenFrames_ % kButtonLookEvery != 0) return false;
    if (!FindButton(name)) {
        screenFrames_ = std::min(screenFrames_, kReadFrames - 1);
        return false;
    }
    if (screenFrames_ < kReadFrames) return false;
    pendingPress_ = name;
    return true;
}

bool AutoplayBot::Shop() {
    const FadeIn* menu = bv::SceneObject::FindObjectOfType<FadeIn>();
    if (!menu || shopDone_ || menu->starting()) return false;
    if (!pendingPress_.empty()) return true;
    if (!shopPress_.empty() && pressed_ == shopPress_) {
        // The last press landed: it bought, or the menu refused it and the shopping ends.
        if (menu->coinsIndex >= coinsAtPress_) {
            Event("upgrade refused button=" + shopPress_);
            shopDone_ = true;
            return false;
        }
        pressed_.clear();  // the same button may be pressed again
    }
    shopPress_.clear();
    const CharacterStats* hero = menu->shownHero();
    const int next =
        hero && menu->heroPanelShown() ? ChooseUpgrade(hero->playerNames.upgradeInfos, menu->coinsIndex) : -1;
    if (next < 0) {
        shopDone_ = true;
        return false;
    }
    const CharacterUpgradeInfo& stat = hero->playerNames.upgradeInfos[static_cast<std::size_t>(next)];
    const std::string button = "Upgrade" + stat._name;
    if (PressWhenReady(button.c_str())) {
        shopPress_ = button;
        coinsAtPress_ = menu->coinsIndex;
        Event("upgrade stat=" + stat._name + " to=" + std::to_string(stat._coutUpgrade + 1) +
              " cost=" + std::to_string(UpgradeCost(stat)) + " coins=" + std::to_string(menu->coinsIndex));
    }
    return true;
}

void AutoplayBot::PressPending() {
    const std::string name = std::exchange(pendingPress_, {});
    bv::Button* button = FindButton(name.c_str());
    // Through the event system, as a finger would: nothing happens while a fading veil still covers it.
    if (!button || !bv::EventSystem::Ensure().ClickObject(button->gameObject())) return;
    // The event system records a finger's clicks, not this one: a recording of the run needs it to go on
    // past the first screen. It lands on this frame's start, where a replay makes its clicks.
    if (bv::InputSystem* in = bv::InputSystem::Current()) in->RecordClick(button->gameObject()->name());
    Event("press button=" + name);
    pressed_ = name;
    screenFrames_ = 0;
}

AutoplayBot* AddAutoplayBot(bv::Engine& engine, unsigned seed, int levels, float reactionSeconds,
                            BotStyle style) {
    AutoplayBot::Settings settings;
    settings.seed = seed;
    settings.levels = levels;
    settings.reactionSeconds = reactionSeconds;
    if (reactionSeconds <= 0.0f) settings.guardChance = kExpertGuardChance;
    settings.style = style;
    // For tuning levels: BV_AUTOPLAY_TRACE=n prints what the bot sees every n frames.
    if (const char* trace = std::getenv("BV_AUTOPLAY_TRACE"))
        settings.traceEvery = std::max(0, std::atoi(trace));
    return engine.AddSystem(std::make_unique<AutoplayBot>(settings));
}

int FinishAutoplay(AutoplayBot& bot, int status) {
    // A window closed before the end leaves the run without an outcome.
    if (!bot.finished()) bot.GiveUp();
    bot.ReleaseAll();
    bot.watch().PrintCampaign(CountStoryLevels());
    if (status != Code(ExitStatus::Done)) return status;
    if (bot.outcome() == AutoplayOutcome::GameOver) return Code(ExitStatus::Lost);
    if (bot.outcome() == AutoplayOutcome::Timeout) return Code(ExitStatus::OutOfFrames);
    return status;
}

void RunAutoplay(bv::Engine& engine, AutoplayBot& bot, int frameCap, const std::function<bool()>& stop) {
    for (int i = 0; i < frameCap && !bot.finished() && !(stop && stop()); ++i) engine.Frame();
    if (!bot.finished()) bot.GiveUp();
}

}  // namespace Brawlvane
