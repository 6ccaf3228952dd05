#pragma once
// The in-level UI on the shipped assets: a level start-up object that makes the "UI" template, the UI
// system with click injection, and the ads kit on the phone platform. Without InitAds the kit refuses
// every ad at once; with it a fake network answers, or holds the interstitial until the test closes it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/MediationFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/CacheUtils.h"
#include "game/GlobalPlayerData.h"
#include "ui/UIManager.h"
#include "world/LevelInit.h"

namespace bvtest {

class UIWorld : public MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameWorld());
        events_ = &bv::EventSystem::Ensure();
        events_->SetScreenSize(1280, 720);
    }
    void TearDown() override {
        bv::Time::timeScale = 1.0f;
        MediationTest::TearDown();
    }

    /// A level's start-up object named "LevelInit" that makes the UI and shows `showMenu` at once.
    Brawlvane::UIManager* MakeLevel(int level = 1, bool lastLevel = false,
                                    const std::string& showMenu = "HUD") {
        bv::SceneObject* obj = bv::SceneObject::Create("LevelInit");
        obj->SetActive(false);
        auto* init = obj->AddComponent<Brawlvane::LevelInit>();
        init->level = level;
        init->lastLevel = lastLevel;
        init->createUI = true;
        init->showMenuAtStart = showMenu;
        obj->SetActive(true);
        ui = bv::SceneObject::FindObjectOfType<Brawlvane::UIManager>();
        return ui.get();
    }

    /// The kit initialised with one network; hold keeps interstitials open until CloseInter.
    FakeNetwork* InitAds(bool hold) {
        network = Add(Init());
        network->hold = hold;
        return network;
    }
    void CloseInter(bool success) {
        ASSERT_TRUE(network && network->heldInter) << "no interstitial is open";
        auto cb = std::move(network->heldInter);
        network->heldInter = nullptr;
        cb(success);
    }

    static bv::SceneObject* Obj(const std::string& path) { return bv::SceneObject::Find(path); }
    static std::string TextOf(const std::string& path) {
        bv::SceneObject* o = Obj(path);
        auto* t = o ? o->GetComponent<bv::Text>() : nullptr;
        return t ? t->text : "<missing " + path + ">";
    }
    bool Active(const std::string& screen) {
        for (const auto& s : ui->UIMenus)
            if (s.UI_Name == screen) return s.UI_Gameobject && s.UI_Gameobject->activeSelf();
        return false;
    }
    /// Clicks a button through the pointer path, as a player would.
    void Click(const std::string& path) {
        bv::SceneObject* o = Obj(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(events_->ClickObject(o)) << path << " is covered or takes no clicks";
    }
    static int Coins() { return Brawlvane::CacheUtils::GetInt(Brawlvane::CacheUtils::KeyCoins); }
    static const std::string& Scene() { return bv::SceneManager::GetActiveSceneName(); }

    bv::Ref<Brawlvane::UIManager> ui;
    FakeNetwork* network = nullptr;
    bv::EventSystem* events_ = nullptr;
};

}  // namespace bvtest
