// Every panel of the menu and of a level used by keys alone: arrows move the focus of the top-most open
// panel, Return presses, Escape (or pad B) closes the top panel, and the test ad closes the same way.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "UIWorld.h"
#include "engine/core/Transform.h"
#include "engine/ui/FocusNavigator.h"
#include "game/ControlBindings.h"
#include "platform/sandbox/SandboxOverlay.h"
#include "ui/ExitGameScr.h"

namespace {

using bv::KeyCode;
using namespace Brawlvane;

class KeyboardWalkTest : public bvtest::UIWorld {
protected:
    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(bv::SceneManager::LoadSceneNow(scene, error)) << error;
        Frames(2);
    }
    void Press(KeyCode key) {
        bv::InputSystem::Current()->QueueKey(key, bv::InputSource::Keyboard, true);
        Frames(1);
        bv::InputSystem::Current()->QueueKey(key, bv::InputSource::Keyboard, false);
        Frames(1);
    }
    /// The navigator taking the keys now (the top canvas's).
    static bv::FocusNavigator* Nav() {
        for (bv::FocusNavigator* n : bv::SceneObject::FindObjectsOfType<bv::FocusNavigator>())
            if (n->TakesKeys()) return n;
        return nullptr;
    }
    static std::string Focused() {
        bv::FocusNavigator* n = Nav();
        return n && n->focused() ? n->focused()->gameObject()->name() : "<none>";
    }
    static bool Inside(const bv::SceneObject* o, const bv::SceneObject* panel) {
        for (const bv::Transform* t = o->transform(); t; t = t->parent())
            if (t->gameObject() == panel) return true;
        return false;
    }
    /// The arrows that lead the focus to the named control (found by trying the navigator's own moves),
    /// then pressed as a player would.
    void FocusOn(const std::string& name) {
        bv::FocusNavigator* nav = Nav();
        ASSERT_TRUE(nav) << "nothing takes the keys";
        if (!nav->focused() || !nav->shown()) Press(KeyCode::DownArrow);  // the first press shows the focus
        ASSERT_TRUE(nav->focused()) << "no focus";
        const struct {
            KeyCode key;
            bv::Vector2 dir;
        } arrows[] = {{KeyCode::UpArrow, {0, 1}},
                      {KeyCode::DownArrow, {0, -1}},
                      {KeyCode::LeftArrow, {-1, 0}},
                      {KeyCode::RightArrow, {1, 0}}};
        bv::Selectable* start = nav->focused();
        std::map<bv::Selectable*, std::vector<KeyCode>> paths{{start, {}}};
        std::vector<bv::Selectable*> queue{start};
        for (std::size_t i = 0; i < queue.size(); ++i)
            for (const auto& a : arrows) {
                nav->Focus(queue[i]);
                nav->Move(a.dir);
                bv::Selectable* next = nav->focused();
                if (!next || paths.count(next)) continue;
                paths[next] = paths[queue[i]];
                paths[next].push_back(a.key);
                queue.push_back(next);
            }
        nav->Focus(start);
        const std::vector<KeyCode>* path = nullptr;
        for (const auto& [s, keys] : paths)
            if (s->gameObject()->name() == name) path = &keys;
        ASSERT_TRUE(path) << name << " cannot be reached by arrows from " << Focused();
        for (KeyCode k : *path) Press(k);
        ASSERT_EQ(Focused(), name);
    }
    void Choose(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(FocusOn(name));
        Press(KeyCode::Return);
    }
    static bool Open(const char* path) {
        bv::SceneObject* o = bv::SceneObject::Find(path);
        return o && o->activeInHierarchy();
    }
};

TEST_F(KeyboardWalkTest, EveryMenuPanelOpensWorksAndClosesByKeys) {
    Load("SelectCharachter");
    auto* exit = bv::SceneObject::FindObjectOfType<ExitGameScr>();
    ASSERT_TRUE(exit);

    // Settings, then Controls above it: the focus follows the top panel, and a rebinding by keys works.
    ASSERT_NO_FATAL_FAILURE(Choose("SettingsButton"));
    ASSERT_TRUE(Open("MenuCanvas/SettingsPanel"));
    ASSERT_NO_FATAL_FAILURE(Choose("ControlsButton"));
    bv::SceneObject* controls = bv::SceneObject::Find("MenuCanvas/ControlsPanel");
    ASSERT_TRUE(controls && controls->activeInHierarchy());
    Press(KeyCode::DownArrow);
    ASSERT_TRUE(Nav()->focused());
    EXPECT_TRUE(Inside(Nav()->focused()->gameObject(), controls)) << Focused();
    ASSERT_NO_FATAL_FAILURE(Choose("JumpKey"));
    Press(KeyCode::K);  // the Return that chose the binding is not taken as its key
    EXPECT_EQ(ControlBindings::Key(ControlAction::Jump, ControlDevice::Keyboard), KeyCode::K);
    ASSERT_NO_FATAL_FAILURE(Choose("JumpKey"));
    Press(KeyCode::Escape);  // cancels the wait, and only that
    EXPECT_TRUE(controls->activeInHierarchy());
    EXPECT_EQ(ControlBindings::Key(ControlAction::Jump, ControlDevice::Keyboard), KeyCode::K);
    Press(KeyCode::Escape);
    EXPECT_FALSE(controls->activeInHierarchy());
    EXPECT_TRUE(Open("MenuCanvas/SettingsPanel"));
    Press(KeyCode::JoystickButton1);  // pad B is back too
    EXPECT_FALSE(Open("MenuCanvas/SettingsPanel"));
    EXPECT_FALSE(exit->open());

    // About, from the settings: the version and the licences; back returns to the settings.
    ASSERT_NO_FATAL_FAILURE(Choose("SettingsButton"));
    ASSERT_NO_FATAL_FAILURE(Choose("AboutButton"));
    ASSERT_TRUE(Open("MenuCanvas/AboutPanel"));
    EXPECT_EQ(TextOf("MenuCanvas/AboutPanel/Window/Version").rfind("Brawlvane ", 0), 0u);
    EXPECT_NE(TextOf("MenuCanvas/AboutPanel/Window/Licences").find("DejaVu fonts"), std::string::npos);
    Press(KeyCode::Escape);
    EXPECT_FALSE(Open("MenuCanvas/AboutPanel"));
    EXPECT_TRUE(Open("MenuCanvas/SettingsPanel"));
    Press(KeyCode::Escape);
    EXPECT_FALSE(Open("MenuCanvas/SettingsPanel"));

    // The other popups: open with Return on their button, closed by back.
    for (const auto& [button, panel] :
         {std::pair{"FreeGiftButton", "MenuCanvas/FreeGift"}, std::pair{"ArenaButton", "MenuCanvas/Arena"}}) {
        ASSERT_NO_FATAL_FAILURE(Choose(button));
        EXPECT_TRUE(Open(panel)) << panel;
        Press(KeyCode::DownArrow);
        EXPECT_TRUE(Inside(Nav()->focused()->gameObject(), bv::SceneObject::Find(panel))) << Focused();
        Press(KeyCode::Escape);
        EXPECT_FALSE(Open(panel)) << panel;
        EXPECT_FALSE(exit->open());
    }

    // The quit dialog: back opens it, its STAY closes it; pad B opens and closes it as well.
    Press(KeyCode::Escape);
    ASSERT_TRUE(exit->open());
    ASSERT_NO_FATAL_FAILURE(Choose("No"));
    EXPECT_FALSE(exit->open());
    Press(KeyCode::JoystickButton1);
    EXPECT_TRUE(exit->open());
    Press(KeyCode::JoystickButton1);
    EXPECT_FALSE(exit->open());
}

TEST_F(KeyboardWalkTest, TestAdOverTheMenuClosesByBackAndPressesByReturn) {
    Load("SelectCharachter");
    auto* exit = bv::SceneObject::FindObjectOfType<ExitGameScr>();
    const Sandbox::Presenter present = Sandbox::SandboxOverlay::Make();
    const struct {
        Sandbox::Format format;
        KeyCode key;
        const char* focus;  // steered to before the key; none: as it opens
        Sandbox::Ending ending;
    } cases[] = {
        {Sandbox::Format::Interstitial, KeyCode::Escape, nullptr, Sandbox::Ending::Completed},
        {Sandbox::Format::Interstitial, KeyCode::Return, nullptr, Sandbox::Ending::Completed},
        {Sandbox::Format::Rewarded, KeyCode::JoystickButton1, nullptr, Sandbox::Ending::ClosedEarly},
        {Sandbox::Format::Rewarded, KeyCode::Return, "Watch", Sandbox::Ending::Completed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(bv::EnumName(c.key));
        std::optional<Sandbox::Ending> ended;
        present({Sandbox::Network::MobileAds, c.format, "unit", {}, {}, true},
                [&](Sandbox::Ending e) { ended = e; });
        Frames(1);
        ASSERT_TRUE(Sandbox::SandboxOverlay::Current());
        if (c.focus) {
            ASSERT_NO_FATAL_FAILURE(FocusOn(c.focus));
        }
        Press(c.key);
        ASSERT_TRUE(ended.has_value());
        EXPECT_EQ(*ended, c.ending);
        Frames(1);
        EXPECT_FALSE(Sandbox::SandboxOverlay::Current());
        // The menu under the ad took none of it.
        EXPECT_FALSE(exit->open());
        EXPECT_FALSE(Open("MenuCanvas/SettingsPanel"));
        EXPECT_EQ(bv::SceneManager::GetActiveSceneName(), "SelectCharachter");
    }
}

TEST_F(KeyboardWalkTest, LevelScreensWorkByKeys) {
    Load("Level1");
    ui = bv::SceneObject::FindObjectOfType<UIManager>();
    ASSERT_TRUE(ui);
    Frames(90);  // the start veil lifts
    // Pause, its controls panel above it, back out of both, and resume.
    Press(KeyCode::Escape);
    ASSERT_TRUE(Active("Pause"));
    ASSERT_NO_FATAL_FAILURE(Choose("Controls"));
    bv::SceneObject* controls = Obj("UI/Pause/ControlsPanel");
    ASSERT_TRUE(controls && controls->activeInHierarchy());
    Press(KeyCode::DownArrow);
    EXPECT_TRUE(Inside(Nav()->focused()->gameObject(), controls)) << Focused();
    Press(KeyCode::Escape);
    EXPECT_FALSE(controls->activeInHierarchy());
    EXPECT_TRUE(Active("Pause"));
    // MENU asks first and says what is lost; back keeps the level.
    ASSERT_NO_FATAL_FAILURE(Choose("Menu"));
    ASSERT_TRUE(Obj("UI/Pause/LeaveDialog"));
    EXPECT_EQ(Focused(), "Stay");
    EXPECT_NE(TextOf("UI/Pause/LeaveDialog/Window/Warning").find("coins picked up in this level are lost"),
              std::string::npos);
    Press(KeyCode::Escape);
    EXPECT_FALSE(Obj("UI/Pause/LeaveDialog"));
    EXPECT_TRUE(Active("Pause"));
    EXPECT_EQ(bv::SceneManager::GetActiveSceneName(), "Level1");
    Press(KeyCode::JoystickButton1);
    EXPECT_FALSE(Active("Pause"));
    EXPECT_EQ(bv::Time::timeScale, 1.0f);

    // The screens that end an attempt take the keys, starting on the way on.
    for (const auto& [screen, first] :
         {std::pair{"GameOver", "Restart"}, std::pair{"LevelComplete", "Next"}}) {
        ui->ShowMenu(screen);
        Frames(2);
        Press(KeyCode::DownArrow);
        EXPECT_EQ(Focused(), first) << screen;
    }
    Press(KeyCode::Return);
    EXPECT_TRUE(FramesUntil([] { return bv::SceneManager::GetActiveSceneName() == "Level2"; }, 300));
}

}  // namespace
