// The prize wheel in the shipped menu, driven by clicks with the local clock set by the test: the daily
// wait and its caption, stored times that are not times, items won once, the ad reset, where the wheel
// stops, the odds list, seeded spins and the shipped replay.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <string>

#include "ads/MediationFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTurn.h"
#include "game/CacheUtils.h"
#include "game/GlobalPlayerData.h"
#include "menu/FadeIn.h"
#include "menu/wheel/FeedBack.h"
#include "menu/wheel/PickerWheel.h"
#include "menu/wheel/Spinning.h"
#include "menu/wheel/WheelOdds.h"
#include "platform/LocalClock.h"

namespace {

using namespace Brawlvane;

constexpr std::uint64_t kNoon = 639'000'000'000'000'000ULL;  // a day in the 2020s
constexpr std::int64_t kHourMs = 3'600'000;

/// A network whose rewarded videos are watched to the end, granting the reward or not.
class RewardNetwork : public bvtest::FakeNetwork {
public:
    explicit RewardNetwork(bool grants) : grants_(grants) {}
    bool ShowReward(Ads::RewardEventCloseHandler cb, Ads::RewardEventHandler) override {
        ++rewardShows;
        if (cb) cb(true, grants_);
        return true;
    }

private:
    bool grants_;
};

class PrizeWheelTest : public bvtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        bv::EventSystem::Ensure();
        bv::Time::timeScale = 1.0f;
        LocalClock::Set(kNoon);
    }
    void TearDown() override {
        LocalClock::UseDevice();
        MediationTest::TearDown();
    }

    /// Opens the menu (a restart each time) and its free-gift panel.
    bool Open() {
        std::string error;
        if (!bv::SceneManager::LoadSceneNow("SelectCharachter", error)) {
            ADD_FAILURE() << error;
            return false;
        }
        Frames(2);
        menu = bv::SceneObject::FindObjectOfType<FadeIn>();
        if (!menu) return false;
        menu->PopupFreeGift();
        Frames(2);
        wheel = bv::SceneObject::FindObjectOfType<PickerWheel>();
        spinning = bv::SceneObject::FindObjectOfType<Spinning>();
        return wheel && spinning && wheel->wheelPieces.size() == 8;
    }
    bv::Button* SpinButton() { return spinning->uiSpinButton.get(); }
    bv::Button* ResetButton() { return spinning->uiResetButton.get(); }
    std::string Caption() { return spinning->uiSpinButtonText->text; }
    bool ResetShown() { return ResetButton()->gameObject()->activeSelf(); }
    int IndexOf(const std::string& label) {
        for (int i = 0; i < static_cast<int>(wheel->wheelPieces.size()); ++i)
            if (wheel->wheelPieces[i].Label == label) return i;
        return -1;
    }
    /// Leaves weight on that piece only.
    void Only(int index) {
        for (int i = 0; i < static_cast<int>(wheel->wheelPieces.size()); ++i)
            if (i != index) wheel->wheelPieces[i].Chance = 0.0f;
        wheel->CalculateWeightsAndIndices();
    }
    /// Presses Spin and waits for the wheel to stop.
    bool SpinByClick() {
        if (!bv::EventSystem::Ensure().ClickObject(SpinButton()->gameObject())) return false;
        if (!wheel->IsSpinning()) return false;
        return FramesUntil([&] { return !wheel->IsSpinning(); }, wheel->spinDuration * 60 + 60);
    }
    void Collect() {
        FeedBack* popup = spinning->feedBack.get();
        ASSERT_TRUE(popup && popup->shown());
        Frames(25);  // scaled in
        ASSERT_TRUE(bv::EventSystem::Ensure().ClickObject(popup->buttonCollect->gameObject()));
        ASSERT_TRUE(FramesUntil([&] { return !popup->shown(); }, 60));
    }
    /// Degrees from the pointer (straight up from the centre) to where the piece's icon is drawn.
    float DrawnOffsetFromPointer(int index) {
        bv::SceneObject* icon = wheel->wheelPieces[index].img->gameObject();
        bv::SceneObject* centreObj = wheel->wheelPiecesParent.get();
        const bv::Vector2 at = bv::UiTurn::Of(icon).Apply(bv::RectTransform::PlacementOf(icon).rect.center());
        const bv::Vector2 centre =
            bv::UiTurn::Of(centreObj).Apply(bv::RectTransform::PlacementOf(centreObj).pivotPoint);
        return std::atan2(at.x - centre.x, at.y - centre.y) * 180.0f / 3.14159265f;
    }

    FadeIn* menu = nullptr;
    PickerWheel* wheel = nullptr;
    Spinning* spinning = nullptr;
};

TEST_F(PrizeWheelTest, FreshWheelIsReadyAndADayAfterASpinItIsAgain) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(wheel->wheelPiecesParent->transform()->childCount(), 8);
    EXPECT_EQ(wheel->linesParent->transform()->childCount(), 8);
    EXPECT_TRUE(SpinButton()->interactable);
    EXPECT_FALSE(ResetShown());
    EXPECT_EQ(Caption(), "Spin");

    ASSERT_TRUE(SpinByClick());
    EXPECT_EQ(CacheUtils::GetString("TimeSpin"), std::to_string(kNoon));
    Frames(1);
    EXPECT_FALSE(SpinButton()->interactable);
    EXPECT_TRUE(ResetShown());
    EXPECT_TRUE(Caption().starts_with("23h ") || Caption().starts_with("24h ")) << Caption();
    ASSERT_NO_FATAL_FAILURE(Collect());
    // A press while waiting spins nothing.
    bv::EventSystem::Ensure().ClickObject(SpinButton()->gameObject());
    EXPECT_FALSE(wheel->IsSpinning());

    // The wait is kept over a restart and counts down on the local clock.
    LocalClock::Advance(12 * kHourMs + 5 * 60'000);
    ASSERT_TRUE(Open());
    Frames(1);
    EXPECT_FALSE(SpinButton()->interactable);
    EXPECT_TRUE(Caption().starts_with("11h 5") || Caption().starts_with("11h 4")) << Caption();
    LocalClock::Advance(12 * kHourMs - 5 * 60'000 - 1000);
    Frames(1);
    EXPECT_EQ(Caption(), "0h 00m 01s ");
    LocalClock::Advance(1001);
    Frames(1);
    EXPECT_EQ(Caption(), "Spin");
    EXPECT_TRUE(SpinButton()->interactable);
    EXPECT_FALSE(ResetShown());
}

TEST_F(PrizeWheelTest, AStoredTimeThatIsNoTimeIsAbsentAndOneAheadNeverMakesTheWheelFree) {
    struct Case {
        std::string stored;
        bool ready;
        const char* caption;  // prefixes the caption may start with
        const char* caption2;
    };
    const Case cases[] = {
        {"abc", true, "Spin", "Spin"},
        {"12a4", true, "Spin", "Spin"},
        {"-5", true, "Spin", "Spin"},
        {" 639000000000000000", true, "Spin", "Spin"},
        {"99999999999999999999999", true, "Spin", "Spin"},  // beyond 64 bits
        {std::to_string(kNoon - kHourMs * 10'000), false, "22h ", "23h "},
        // The clock was set back five days: a full wait from now, not an unsigned wrap into "ready".
        {std::to_string(kNoon + 5 * 24 * kHourMs * 10'000), false, "23h ", "24h "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CacheUtils::DeleteAllKey();
        CacheUtils::SetString("TimeSpin", c.stored);
        ASSERT_TRUE(Open());
        Frames(1);
        EXPECT_EQ(SpinButton()->interactable, c.ready);
        EXPECT_EQ(ResetShown(), !c.ready);
        EXPECT_TRUE(Caption().starts_with(c.caption) || Caption().starts_with(c.caption2)) << Caption();
    }
    // The time ahead was brought back to now.
    EXPECT_EQ(CacheUtils::GetString("TimeSpin"), std::to_string(kNoon));
}

TEST_F(PrizeWheelTest, BloodSwordIsWonOnceAndStaysWonAfterARestart) {
    ASSERT_TRUE(Open());
    const int sword = IndexOf("BloodSword");
    ASSERT_GE(sword, 0);
    Only(sword);
    ASSERT_TRUE(SpinByClick());
    EXPECT_EQ(wheel->wheelPiece.Label, "BloodSword");
    EXPECT_TRUE(CacheUtils::GetBool("BloodSword"));
    ASSERT_NO_FATAL_FAILURE(Collect());

    // The label is also the weapon's unlock key: after the restart the sword is still owned and still won.
    CacheUtils::DeleteKey("TimeSpin");
    ASSERT_TRUE(Open());
    EXPECT_TRUE(CacheUtils::GetBool("BloodSword"));
    const WheelPiece& piece = wheel->wheelPieces[sword];
    EXPECT_EQ(piece.Chance, 0.0f);
    ASSERT_TRUE(piece.img);
    EXPECT_EQ(piece.img->color, wheel->colorDisable);
    EXPECT_EQ(wheel->ChancePercents()[sword], 0.0f);
    // Spin after spin (each made free by a granted reward), never the sword again.
    wheel->spinDuration = 1;
    for (int spin = 0; spin < 15; ++spin) {
        ASSERT_TRUE(SpinByClick()) << spin;
        EXPECT_NE(wheel->wheelPiece.Label, "BloodSword") << spin;
        spinning->RewardClosed(true, true);
        spinning->feedBack->gameObject()->SetActive(false);
    }
}

TEST_F(PrizeWheelTest, AGrantedResetMakesTheWheelSpinnableADeclinedOneChangesNothing) {
    Manager* kit = Init();  // once: the kit outlives the menu's restarts
    for (const bool grants : {true, false}) {
        SCOPED_TRACE(grants ? "granted" : "declined");
        CacheUtils::DeleteAllKey();
        kit->AdsManagerList().clear();
        auto network = std::make_unique<RewardNetwork>(grants);
        RewardNetwork* raw = network.get();
        kit->AdsManagerList().push_back(std::move(network));

        ASSERT_TRUE(Open());
        wheel->spinDuration = 1;
        ASSERT_TRUE(SpinByClick());
        ASSERT_NO_FATAL_FAILURE(Collect());
        ASSERT_TRUE(ResetShown());
        const std::string waiting = CacheUtils::GetString("TimeSpin");
        ASSERT_TRUE(bv::EventSystem::Ensure().ClickObject(ResetButton()->gameObject()));
        Frames(2);
        EXPECT_EQ(raw->rewardShows, 1);
        EXPECT_EQ(SpinButton()->interactable, grants);
        EXPECT_EQ(ResetShown(), !grants);
        EXPECT_EQ(Caption().starts_with("Spin"), grants) << Caption();
        EXPECT_EQ(CacheUtils::GetString("TimeSpin"), grants ? "" : waiting);
        // Also after a restart.
        ASSERT_TRUE(Open());
        Frames(1);
        EXPECT_EQ(SpinButton()->interactable, grants);
    }
    kit->AdsManagerList().clear();
}

TEST_F(PrizeWheelTest, EveryPieceStopsUnderThePointerWithATickAboutOncePerPiece) {
    ASSERT_TRUE(Open());
    wheel->spinDuration = 1;
    const std::vector<WheelPiece> pieces = wheel->wheelPieces;
    for (int i = 0; i < 8; ++i) {
        for (int k = 0; k < 8; ++k) wheel->wheelPieces[k].Chance = pieces[k].Chance;
        Only(i);
        for (int spin = 0; spin < 2; ++spin) {
            SCOPED_TRACE(std::to_string(i) + "/" + std::to_string(spin));
            ASSERT_TRUE(SpinByClick());
            ASSERT_EQ(wheel->wheelPiece.Index, i);
            // 45-degree sectors with a quarter of the half sector kept clear at each edge.
            EXPECT_LE(std::abs(DrawnOffsetFromPointer(i)), 16.875f + 0.01f);
            // Two turns and the way to the piece pass 16 to 24 pieces: at most a tick each, and while the
            // wheel passes more than one piece a frame at least one every other frame.
            EXPECT_GE(wheel->ticks(), 8);
            EXPECT_LE(wheel->ticks(), 24);
            Frames(1);
            spinning->RewardClosed(true, true);
            wheel->wheelPieces[i].Chance = pieces[i].Chance;  // an item piece was just won
            Only(i);
            if (FeedBack* popup = spinning->feedBack.get()) popup->gameObject()->SetActive(false);
        }
    }
}

TEST_F(PrizeWheelTest, TheOddsListedComeFromTheWeightsAndSumToAHundred) {
    CacheUtils::SetString("BloodSword", "0");  // won in an earlier session
    ASSERT_TRUE(Open());
    const std::vector<float> odds = wheel->ChancePercents();
    EXPECT_NEAR(std::accumulate(odds.begin(), odds.end(), 0.0f), 100.0f, 0.01f);
    double weights = 0;
    for (const WheelPiece& p : wheel->wheelPieces) weights += p.Chance;
    for (std::size_t i = 0; i < odds.size(); ++i)
        EXPECT_NEAR(odds[i], 100.0 * wheel->wheelPieces[i].Chance / weights, 0.001) << i;
    EXPECT_EQ(odds[IndexOf("BloodSword")], 0.0f);

    auto* list = bv::SceneObject::FindObjectOfType<WheelOdds>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(bv::EventSystem::Ensure().ClickObject(bv::SceneObject::Find("OddsButton")));
    ASSERT_TRUE(list->panel->activeSelf());
    const std::string shown = list->list->text;
    EXPECT_NE(shown.find("BloodSword  0.0% (won)"), std::string::npos) << shown;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 7);
}

TEST_F(PrizeWheelTest, TheSameSeedSpinsTheSame) {
    std::vector<std::pair<int, float>> runs;
    for (int run = 0; run < 2; ++run) {
        CacheUtils::DeleteAllKey();
        bv::Random::InitState(7);
        ASSERT_TRUE(Open());
        wheel->spinDuration = 1;
        ASSERT_TRUE(SpinByClick());
        runs.emplace_back(wheel->wheelPiece.Index, wheel->wheelCircle->transform()->localEulerAngles().z);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(PrizeWheelTest, TheShippedReplaySpinsAndCollectsOnAFreshStore) {
    ASSERT_TRUE(Open());
    menu->PopupFreeGift();  // closed again: the replay opens it
    Frames(1);
    const int coinsBefore = CacheUtils::GetInt(CacheUtils::KeyCoins);
    bv::InputScript script;
    std::string error;
    ASSERT_TRUE(
        bv::InputScript::Load(std::string(BV_DEFAULT_ASSET_DIR) + "/replays/MenuWheel.txt", script, error))
        << error;
    bv::LogCapture log;
    bv::Input::PlayScript(script);
    FeedBack* popup = spinning->feedBack.get();
    ASSERT_TRUE(FramesUntil([&] { return !CacheUtils::GetString("TimeSpin").empty(); }, 700));
    ASSERT_TRUE(FramesUntil([&] { return !popup->shown(); }, 300));
    const WheelPiece& won = wheel->wheelPiece;
    SCOPED_TRACE(won.Label);
    const int coins = CacheUtils::GetInt(CacheUtils::KeyCoins) - coinsBefore;
    switch (won.giveItem) {
        case GIVEITEM::COINS:
            EXPECT_EQ(coins, won.Amount);
            break;
        case GIVEITEM::WEAPONANDCOINS:
            EXPECT_EQ(coins, 250);
            break;
        case GIVEITEM::WEAPON:
            EXPECT_EQ(coins, 0);
            break;
    }
    if (won.giveItem != GIVEITEM::COINS) {
        EXPECT_FALSE(CacheUtils::GetString(won.Label).empty());
        // The shipped item pieces and the weapons of the menu's list they give.
        const std::map<std::string, std::string> weapons = {{"gift1", "Dagger"},
                                                            {"gift2", "Mace"},
                                                            {"BloodSword", "BloodSword"},
                                                            {"DragonStaff", "DragonStaff"}};
        ASSERT_TRUE(weapons.count(won.Label));
        EXPECT_TRUE(CacheUtils::GetBool(weapons.at(won.Label)));
    }
    EXPECT_EQ(menu->coinsIndex, CacheUtils::GetInt(CacheUtils::KeyCoins));
    EXPECT_EQ(log.Count("", bv::LogLevel::Error), 0) << "a prize paid is no fault";
}

}  // namespace
