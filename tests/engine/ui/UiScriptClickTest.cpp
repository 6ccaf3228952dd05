// Input scripts' click steps go through the event system, and device clicks record as click steps.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"

namespace {

using Strings = std::vector<std::string>;

// Under lies wholly inside Cover's area. Cover has no recorder, so a click that lands on it leaves
// the log empty. The log shows which events reached an object, while clicks shows whether the
// button acted on them.
class UiScriptClickTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        play = MakeImage("Play Button", canvas->gameObject(), 100, 100, 200, 80);
        cover = MakeImage("Cover", canvas->gameObject(), 400, 100, 200, 80);
        under = MakeImage("Under", canvas->gameObject(), 450, 110, 50, 40);
        under->gameObject()->transform()->SetSiblingIndex(0);  // drawn first: Cover lies on top of it
        button = play->gameObject()->AddComponent<bv::Button>();
        button->onClick.AddListener(this, [this] { ++clicks; });
        Record(play->gameObject());
        Record(under->gameObject());
    }
    bv::Canvas* canvas = nullptr;
    bv::Image* play = nullptr;
    bv::Image* cover = nullptr;
    bv::Image* under = nullptr;
    bv::Button* button = nullptr;
    int clicks = 0;
};

TEST(InputScriptClickTest, ClickStepsParseAndWriteBack) {
    bv::InputScript s;
    std::string error;
    ASSERT_TRUE(bv::InputScript::Parse("5 click Play Button\n7 tap Space\n", s, error)) << error;
    // Three events from two lines: a tap is stored as a press at frame 7 and a release at frame 8,
    // which is also how it is written back.
    ASSERT_EQ(s.events().size(), 3u);
    EXPECT_EQ(s.events()[0].kind, bv::InputScriptEvent::Kind::Click);
    EXPECT_EQ(s.events()[0].frame, 5);
    // For a click step this field holds the object's name, taken to the end of the line with its
    // spaces.
    EXPECT_EQ(s.events()[0].axis, "Play Button");
    EXPECT_EQ(s.ToText(), "5 click Play Button\n7 down Space\n8 up Space\n");
    // A click without a name is refused.
    EXPECT_FALSE(bv::InputScript::Parse("5 click\n", s, error));
}

TEST_F(UiScriptClickTest, ClickStepPressesTheNamedObjectThroughTheEventSystem) {
    bv::InputScript s;
    // Nobody names no object in the scene; its step must pass without any effect.
    s.Click(1, "Play Button").Click(2, "Under").Click(3, "Nobody");
    bv::Input::PlayScript(s);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (Strings{"Play Button:enter", "Play Button:down", "Play Button:up", "Play Button:click",
                            "Play Button:exit"}));
    // Covered by another graphic: the click lands on the cover, as a finger's would.
    log.clear();
    Frames(2);
    EXPECT_EQ(log, Strings{});
    // Not interactable: reached, but the button does nothing.
    button->interactable = false;
    // Click appends to the script, so a fresh one is needed to leave out the earlier steps.
    s = bv::InputScript{};
    s.Click(0, "Play Button");
    bv::Input::PlayScript(s);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScriptClickTest, RecordingWritesDeviceClicksAsClickSteps) {
    bv::InputSystem::Current()->StartRecording();
    Frames(3);
    // The centre of the button: 100 + 200 / 2 and 100 + 80 / 2.
    bv::Input::InjectMousePosition({200, 140});
    Frames(1);
    bv::Input::InjectMouseButton(0, true);
    Frames(1);
    bv::Input::InjectMouseButton(0, false);
    Frames(1);
    const bv::InputScript recorded = bv::InputSystem::Current()->StopRecording();
    std::vector<bv::InputScriptEvent> steps;
    // Only click steps matter here, whatever else the recording holds.
    for (const auto& e : recorded.events())
        if (e.kind == bv::InputScriptEvent::Kind::Click) steps.push_back(e);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].axis, "Play Button");
    // Frames count from 0: three idle ones are 0 to 2, the move is 3, the press 4 and the release
    // 5. The step carries the frame of the release, when the click happens.
    EXPECT_EQ(steps[0].frame, 5);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
