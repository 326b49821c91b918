// The park's sub-systems on plain widgets, without a shell or server: the wheel's acceptance of its
// prize list and win log, its win-log lines and price, the balance panel's charges, and the
// carousel's paging and open button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "park/BalanceType.h"
#include "park/DataBaseEntertainmentMiainLobby.h"
#include "park/EntertainmentBalanceSystem.h"
#include "park/EntertainmentLuckySpinSystem.h"
#include "park/EntertainmentMainLobbySystem.h"
#include "shell/ui/UIEventManager.h"
#include "shell/widgets/QZVPageControl.h"
#include "support/EngineTest.h"

namespace {

using engine::UiBuilder;

// Builds a prize list of n entries whose counts run from 1 to n, so a label's text tells which
// entry filled it. Prizes(9) puts count 9 last, for the ninth sector.
std::string Prizes(int n) {
    std::string items;
    for (int i = 0; i < n; ++i)
        items += (i ? "," : "") + std::string(R"({"id":1101,"type":"item","count":)") +
                 std::to_string(i + 1) + "}";
    return R"({"items":[)" + items + "]}";
}

// Builds a win log as a bare JSON array, unlike the object that holds the prizes. Entry i has
// count i + 1 and the same number as its day in March. The day is written after a fixed 0, so n
// must stay at 9 or below.
std::string Log(int n) {
    std::string entries;
    for (int i = 0; i < n; ++i)
        entries += (i ? "," : "") + std::string(R"({"item_id":1101,"item_type":"item","count":)") +
                   std::to_string(i + 1) + R"(,"time":"2026-03-0)" + std::to_string(i + 1) + R"(T09:05:00"})";
    return "[" + entries + "]";
}

class ParkSystemsTest : public qvtest::EngineTest {
protected:
    ParkSystemsTest() {
        LoadEmptyScene();
        canvas = UiBuilder::CreateCanvas(world(), "Canvas")->object();
    }
    // A wheel with its nine sectors and five log lines, each line holding "old".
    std::shared_ptr<EntertainmentLuckySpinSystem> Wheel() {
        auto wheel = std::make_shared<EntertainmentLuckySpinSystem>();
        // The two lists run in parallel: icon i and count label i belong to the same sector, so
        // both need all kSectors entries.
        for (int i = 0; i < EntertainmentLuckySpinSystem::kSectors; ++i) {
            wheel->imagesAwardedOdds.push_back(UiBuilder::CreateImage(canvas, "Icon", {}, {10, 10}));
            wheel->tmpAwardedOdds.push_back(UiBuilder::CreateLabel(canvas, "Count", "", {}, {10, 10}));
        }
        for (int i = 0; i < EntertainmentLuckySpinSystem::kLogLines; ++i)
            wheel->textAwardedLog.push_back(UiBuilder::CreateLabel(canvas, "Line", "old", {}, {10, 10}));
        return wheel;
    }
    engine::Object* canvas = nullptr;
};

TEST_F(ParkSystemsTest, OnlyAPrizeListOfNineIsAccepted) {
    for (int n : {8, 9, 10}) {
        SCOPED_TRACE(n);
        log().Clear();
        // A new wheel for each size, so that neither the accepted flag nor the labels carry over
        // from the last one.
        auto wheel = Wheel();
        const bool accepted = wheel->OnRewardList(Prizes(n));
        EXPECT_EQ(accepted, n == 9);
        EXPECT_EQ(wheel->isGameRoulette_LuckySpin, n == 9);
        // The ninth label shows that a refused list writes nothing. With 10 prizes, filling the
        // sectors before checking the size would have left "9" here.
        EXPECT_EQ(wheel->tmpAwardedOdds[8]->text, n == 9 ? "9" : "");
        if (n != 9) {
            EXPECT_TRUE(log().Contains(
                engine::LogLevel::Error,
                "獎品數量異常 : <color=#9D0000>" + std::to_string(n) + "</color> 。 正常應為 9。"));
        }
    }
    // A list of the wrong type and a text that is not JSON are both refused with false, not with
    // an exception.
    EXPECT_FALSE(Wheel()->OnRewardList(R"({"items":"nine"})"));
    EXPECT_FALSE(Wheel()->OnRewardList("<html>"));
}

TEST_F(ParkSystemsTest, AWinLogOfNoneToFiveEntriesIsAcceptedAndFillsItsLinesOnly) {
    for (int n : {0, 2, 5, 6}) {
        SCOPED_TRACE(n);
        log().Clear();
        auto wheel = Wheel();
        EXPECT_EQ(wheel->OnWinLog(Log(n)), n <= 5);
        EXPECT_EQ(wheel->isGameWinLog_LuckySpin, n <= 5);
        for (int line = 0; line < EntertainmentLuckySpinSystem::kLogLines; ++line) {
            const bool filled = n <= 5 && line < n;
            // The time 2026-03-02T09:05:00 with count 2 becomes "03/02 09:05   X2". Nothing stands
            // before the X because item 1101 has no name in this test.
            EXPECT_EQ(
                wheel->textAwardedLog[line]->text,
                filled ? "03/0" + std::to_string(line + 1) + " 09:05   X" + std::to_string(line + 1) : "old")
                << line;
        }
        if (n == 6) {
            EXPECT_TRUE(log().Contains("紀錄數量異常 : <color=#9D0000>6</color> 。 正常應 0~5。"));
        }
    }
    // The log must be the array itself; an object wrapped around it is refused, even with an empty
    // list inside.
    EXPECT_FALSE(Wheel()->OnWinLog(R"({"logs":[]})"));
}

TEST_F(ParkSystemsTest, WinLogLinesAndPrices) {
    // The year and the seconds are dropped. The second case shows that a space may stand in place
    // of the T and that the seconds may be missing.
    EXPECT_EQ(EntertainmentLuckySpinSystem::WinLogLine("2026-12-31T23:59:58", "Pet Food", 3),
              "12/31 23:59   Pet FoodX3");
    EXPECT_EQ(EntertainmentLuckySpinSystem::WinLogLine("2027-01-02 07:08", "Coin", 100),
              "01/02 07:08   CoinX100");
    struct Case {
        const char* label;
        int price;
    };
    // A label counts as a price only if all of it is a number that fits an int. "12x" therefore
    // gives the fallback of 300 and not 12, and so does 99999999999, which is too large for a
    // 32-bit int.
    for (const Case& c : {Case{"300", 300}, Case{"", 300}, Case{"abc", 300}, Case{"150", 150},
                          Case{"12x", 300}, Case{"99999999999", 300}})
        EXPECT_EQ(EntertainmentLuckySpinSystem::PriceOf(c.label), c.price) << c.label;
}

TEST_F(ParkSystemsTest, TheBalanceChargesOneCurrencyAndShowsTheServersOnlyWhenAsked) {
    EntertainmentBalanceSystem balance;
    balance.textCoinAu_Balance = UiBuilder::CreateLabel(canvas, "Au", "", {}, {10, 10});
    balance.textCoinAg_Balance = UiBuilder::CreateLabel(canvas, "Ag", "", {}, {10, 10});
    // This only stores the server's figures; UpdateBalance() writes them to the labels.
    balance.UpdateBalanceData(20, 250);
    balance.UpdateBalance();
    // Charges the stored amount and its label together: 250 - 300 gives -50 without another
    // UpdateBalance().
    balance.ConsumeBalance(300, Quorvale::BalanceType::CoinAg);
    EXPECT_EQ(balance.textCoinAg_Balance->text, "-50");  // no lower bound: the server decides
    balance.ConsumeBalance(5, Quorvale::BalanceType::CoinAu);
    EXPECT_EQ(balance.textCoinAu_Balance->text, "15");
    // The value 2 is neither currency, so both balances stay as they were and only an error is
    // logged.
    balance.ConsumeBalance(7, static_cast<Quorvale::BalanceType>(2));
    EXPECT_EQ(balance.CoinAu, 15);
    EXPECT_EQ(balance.CoinAg, -50);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "EntertainmentBalanceSystem.ConsumeBalance() 異常。 \ntype : 2cost : 7"));
    balance.UpdateBalanceData(25, 400);
    // The new 400 is already stored, but the label keeps the locally charged -50 until
    // UpdateBalance() is called.
    EXPECT_EQ(balance.textCoinAg_Balance->text, "-50");
    balance.UpdateBalance();
    EXPECT_EQ(balance.textCoinAg_Balance->text, "400");
    EXPECT_EQ(balance.textCoinAu_Balance->text, "25");
}

// Adds a paging lobby to the base fixture's canvas. Each test calls Build() first, since pages and
// lobby stay null until then.
class CarouselTest : public ParkSystemsTest {
protected:
    // A carousel of these cards' open flags, its wheel panel hidden.
    void Build(const std::vector<bool>& open) {
        for (bool o : open) cards.datasEMiainLobby.push_back({"", "", "", "", o, "intro", ""});
        // The area, the strip and each card measure 400 by 300, so one card fills the view and one
        // page is one card.
        engine::UiRect* area = UiBuilder::CreateRect(canvas, "Strip", {}, {400.f, 300.f});
        engine::UiRect* strip = UiBuilder::CreateRect(area->object(), "Content", {}, {400.f, 300.f});
        pages = area->object()->AddComponent<QZV_Script::QZVPageControl>();
        pages->MainPage = area;
        pages->RectChild = strip;
        lobby = std::make_shared<EntertainmentMainLobbySystem>();
        lobby->uIEventManager = &fades;
        lobby->dataBaseEntertainmentMiainLobby = &cards;
        lobby->pageControl_MainLobby = pages;
        // The carousel gets a recipe and not a finished card, so each instance is a separate
        // object in the world.
        lobby->objCell_EntertainmentMiainLobby = engine::ObjectTemplate("Card", [](engine::World& w) {
            engine::Object* card = w.CreateObject("Card");
            card->AddComponent<engine::UiRect>()->setSize({400.f, 300.f});
            return card;
        });
        lobby->canvasGroupEntertainmentMainLobby =
            UiBuilder::CreatePanel(canvas, "Lobby", {}, {10, 10})->GetComponent<engine::CanvasGroup>();
        wheelPanel =
            UiBuilder::CreatePanel(canvas, "Wheel", {}, {10, 10})->GetComponent<engine::CanvasGroup>();
        // Starts hidden, so an alpha of 1 later can only come from opening the game.
        wheelPanel->setAlpha(0.f);
        lobby->canvasGroupEntertainmentLuckySpin = wheelPanel;
        lobby->btnLift = UiBuilder::CreateButton(canvas, "Left", "<", {}, {10, 10});
        lobby->btnRight = UiBuilder::CreateButton(canvas, "Right", ">", {}, {10, 10});
        lobby->btnOpenGames = UiBuilder::CreateButton(canvas, "Open", "Play", {}, {10, 10});
        // Comes last, when the cards, the panels and the buttons are all in place.
        lobby->Initialize();
    }
    // Fires the click event itself, without the UI driver, and then gives the page move 0.6
    // seconds to finish before the page is read.
    void Right() {
        lobby->btnRight->onClick.Invoke();
        stepSeconds(0.6);
    }
    void Left() {
        lobby->btnLift->onClick.Invoke();
        stepSeconds(0.6);
    }

    // The lobby holds plain pointers to cards and fades. Members are destroyed in reverse order,
    // so declaring both before it keeps them alive until the fixture has let go of the lobby.
    DataBaseEntertainmentMiainLobby cards;
    UIEventManager fades;
    QZV_Script::QZVPageControl* pages = nullptr;
    std::shared_ptr<EntertainmentMainLobbySystem> lobby;
    engine::CanvasGroup* wheelPanel = nullptr;
};

// The only card is both first and last, so this covers both ends: no step past the last card and
// none below page 0.
TEST_F(CarouselTest, WithOneCardTheArrowsStayOnIt) {
    Build({true});
    Right();
    EXPECT_EQ(pages->GetPage(), 0);
    Left();
    EXPECT_EQ(pages->GetPage(), 0);
    EXPECT_TRUE(lobby->btnOpenGames->interactable);
}

TEST_F(CarouselTest, PagingOntoALockedCardDisablesTheOpenButtonAndBackEnablesIt) {
    Build({true, false});
    ASSERT_TRUE(lobby->btnOpenGames->interactable);
    Right();
    EXPECT_EQ(pages->GetPage(), 1);
    // The button follows the open flag of the card in view, which is false for the second card.
    EXPECT_FALSE(lobby->btnOpenGames->interactable);
    Left();
    EXPECT_EQ(pages->GetPage(), 0);
    EXPECT_TRUE(lobby->btnOpenGames->interactable);
}

TEST_F(CarouselTest, OpeningAPageWithoutAGamePanelOpensNothing) {
    Build({true, true, true});
    Right();
    Right();
    ASSERT_EQ(pages->GetPage(), 2);
    lobby->OpenGame();  // whatever the card says, place 2 holds no panel
    stepSeconds(0.6);
    // The third card is open, so it is the missing panel and not a lock that stops the opening.
    // The lobby must not fade out when there is nothing to show in its place.
    EXPECT_EQ(lobby->canvasGroupEntertainmentMainLobby->alpha(), 1.f);
    EXPECT_TRUE(log().Contains("page 2 has no game panel"));
    Left();
    Left();
    // The same call on page 0, which does have a panel, fades the lobby out and the wheel in.
    lobby->OpenGame();
    stepSeconds(0.6);
    EXPECT_EQ(wheelPanel->alpha(), 1.f);
    EXPECT_EQ(lobby->canvasGroupEntertainmentMainLobby->alpha(), 0.f);
}

}  // namespace
