// The window's answer to content that breaks mid-run: the fault named on screen and a button that leads
// back to the menu (the fault forgotten), or out when there is no way back.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "app/ContentErrorScreen.h"
#include "engine/base/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

class ContentErrorScreenTest : public bvtest::EngineTest {
protected:
    static std::string TextOf(const char* path) {
        bv::SceneObject* o = bv::SceneObject::Find(path);
        auto* t = o ? o->GetComponent<bv::Text>() : nullptr;
        return t ? t->text : "<missing>";
    }
    static void PressBack() {
        bv::SceneObject* o = bv::SceneObject::Find("ContentError/Back");
        ASSERT_NE(o, nullptr);
        o->GetComponent<bv::Button>()->onClick.Invoke();
    }
};

TEST_F(ContentErrorScreenTest, NamesTheFaultAndLeadsBackToTheMenuOrOut) {
    const std::string fault = "assets/scenes/Level3.json: malformed JSON at line 2, column 1";
    bv::Resources::ReportContentError(fault);
    ASSERT_TRUE(Brawlvane::ContentErrorScreen::Show(fault, "Arena", true));
    Frames(1);
    EXPECT_EQ(bv::SceneManager::GetActiveSceneName(), "ContentError");
    EXPECT_EQ(TextOf("ContentError/Detail"), fault);
    EXPECT_EQ(TextOf("ContentError/Back/Label"), "BACK TO MENU");
    PressBack();
    Frames(1);
    EXPECT_EQ(bv::SceneManager::GetActiveSceneName(), "Arena");
    EXPECT_TRUE(bv::Resources::ContentError().empty()) << "met again, it is shown again";

    // The menu itself broken, or a damaged bundle: nowhere to go back to.
    for (const auto& [error, canGoBack] :
         {std::pair{bv::SceneManager::ScenePath("Arena") + ": syntax", true},
          std::pair{std::string("game.pak/fonts/F.ttf is damaged"), false}}) {
        bv::Application::ResetQuit();
        ASSERT_TRUE(Brawlvane::ContentErrorScreen::Show(error, "Arena", canGoBack));
        Frames(1);
        EXPECT_EQ(TextOf("ContentError/Back/Label"), "QUIT") << error;
        PressBack();
        EXPECT_TRUE(bv::Application::quitRequested()) << error;
    }
    bv::Application::ResetQuit();
}

}  // namespace
