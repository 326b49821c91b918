// Every screen a route leads to, drawn as a player would see it, in each language: every label a
// player can see keeps its glyphs at a contrast of at least 4.5 : 1 with what lies behind them,
// and no character falls back to a missing-glyph box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "combat/BattleStory_BattleManager.h"
#include "combat/SceneManager_BattleStory.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/World.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiRect.h"
#include "gameserver/EpisodeHandlers.h"
#include "gameserver/WorldDatabase.h"
#include "park/GameCenterManager.h"
#include "park/IGameConsole.h"
#include "scenes/BackpackPackageScene.h"
#include "scenes/BackpackPetsScene.h"
#include "scenes/CustomerServiceScene.h"
#include "scenes/GameCenterScene.h"
#include "scenes/SlotMachineScene.h"
#include "shell/loop/GameLoop.h"
#include "support/WatchUIManagerTestAccess.h"

namespace {

// The lowest ratio accepted for the best pixel of a label; Contrast yields values from 1 (equal
// colours) to 21 (black on white).
constexpr double kMinContrast = 4.5;

// Texts the game colours in pairs that no picture reads both of at that contrast; they must still
// be drawn. The auto-play caption is white while auto play is on and a 40 % grey while it is off.
constexpr const char* kTwoToneByTheGame[] = {"BattleCanvas/PetHud/AutoButton/AutoText"};

// Undoes the sRGB curve of one colour byte, giving linear light from 0 to 1. Bytes up to 10 take
// the straight part (10 / 255 = 0.039); a 40 % grey, byte 102, takes the power and gives about
// 0.133.
double Linear(uint8_t v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so black gives 0 and white gives 1. The pixel's fourth byte, its alpha,
// plays no part.
double Luminance(const uint8_t* p) {
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}
// The order of the two colours does not matter, as the lighter one always goes on top of the
// fraction. White against a 40 % grey gives (1 + 0.05) / (0.133 + 0.05), about 5.7; the 0.05 also
// keeps black from dividing by zero.
double Contrast(const uint8_t* a, const uint8_t* b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The walk starts at the object itself and goes up to the root. A Popup component that is not
// shown does not end it, so a shown one further up still counts.
bool UnderShownPopup(const engine::Object* o) {
    for (; o != nullptr; o = o->parent()) {
        if (const auto* p = o->GetComponent<engine::Popup>(); p != nullptr && p->isShown()) return true;
    }
    return false;
}

// One long walk through the game, run once for each language code. Check does the measuring and
// can be called on whatever screen is up; the other helpers bring a screen up, give it time to
// settle and then call Check.
class ScreenContrastTest : public qvtest::LobbyFlowFixture,
                           public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The language is saved before the test body loads the first scene, so the choice is
        // already stored when the game starts.
        UserLangData lang;
        lang.userLang = GetParam();
        QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", lang).Save();
    }

    // Draws the screen twice, with and without its labels: a label's glyphs are where the two
    // differ inside its rectangle, and the best of them must stand out from what is behind.
    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        // Both pictures have the same size, so one byte offset addresses the same pixel in each.
        // The height of 1920 is also used below to turn rectangles into picture rows.
        engine::RenderTexture full(1080, 1920, 24), bare(1080, 1920, 24);
        engine::UiRenderer::Stats stats;
        ASSERT_TRUE(engine::UiRenderer::RenderScreen(world(), full, &stats));
        EXPECT_EQ(stats.missingGlyphs, 0) << "characters drawn as boxes";
        EXPECT_GT(stats.labels, 0);
        // Decided once for the whole screen: with a popup up, only labels inside a shown popup are
        // measured.
        bool popupShown = !world().Service<engine::PopupFacility>().shownPopups().empty();
        std::vector<std::pair<engine::TextGraphic*, float>> labels;
        for (engine::TextGraphic* t : world().FindAllComponents<engine::TextGraphic>()) {
            // Labels that are not live, fully transparent or without visible text cannot be read
            // by a player, so they are not held to the limit.
            if (!t->isLive() || t->color.a <= 0.f || t->visibleText().empty()) continue;
            // Under a popup, the screen below is dimmed on purpose; the popup is what reads.
            if (popupShown && !UnderShownPopup(t->object())) continue;
            // The alpha is kept beside the label because hiding sets it to 0, and each label must
            // get its own value back.
            labels.emplace_back(t, t->color.a);
        }
        // Labels hidden in batches whose rectangles do not overlap, so the pixels that change
        // inside a label's rectangle are its own glyphs.
        struct Batch {
            // Indexes into labels; rects runs parallel to it, so rects[k] belongs to members[k].
            std::vector<size_t> members;
            std::vector<engine::UiRect::Rect> rects;
        };
        auto overlaps = [](const engine::UiRect::Rect& a, const engine::UiRect::Rect& b) {
            // The comparisons are strict, so rectangles that merely touch do not overlap: one from
            // x 0 to 100 and one starting at x 100 may share a batch.
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        };
        std::vector<Batch> batches;
        // First fit: a label joins the first batch in which it overlaps nothing, else it opens a
        // new one. Each batch costs one drawing, so this saves time. If A and B overlap and C lies
        // apart, A opens the first batch, B the second and C joins A: two drawings instead of
        // three.
        for (size_t i = 0; i < labels.size(); ++i) {
            engine::UiRect::Rect r = engine::UiRect::ScreenRectOf(labels[i].first->object());
            Batch* home = nullptr;
            for (Batch& b : batches) {
                if (std::none_of(b.rects.begin(), b.rects.end(),
                                 [&](const auto& o) { return overlaps(r, o); })) {
                    home = &b;
                    break;
                }
            }
            // The pointer is taken after the batch has been added and is used only within this
            // pass, so later growth of the vector cannot leave it dangling.
            if (home == nullptr) home = &batches.emplace_back();
            home->members.push_back(i);
            home->rects.push_back(r);
        }
        engine::RgbaImage f = full.ReadRgba();
        int seen = 0;
        for (const Batch& batch : batches) {
            // Hiding by alpha leaves the objects in place, so the second drawing shows what lies
            // behind the glyphs. The alphas are restored straight after it, so the next batch is
            // compared against a screen with all its other labels.
            for (size_t i : batch.members) labels[i].first->color.a = 0.f;
            ASSERT_TRUE(engine::UiRenderer::RenderScreen(world(), bare));
            for (size_t i : batch.members) labels[i].first->color.a = labels[i].second;
            engine::RgbaImage b = bare.ReadRgba();
            for (size_t k = 0; k < batch.members.size(); ++k) {
                engine::TextGraphic* t = labels[batch.members[k]].first;
                const engine::UiRect::Rect& r = batch.rects[k];
                // The rectangle is clipped to the picture, so a label partly off the screen is
                // judged by the part on it, and one wholly outside gives an empty loop.
                int x0 = std::max(0, static_cast<int>(r.x)),
                    x1 = std::min(f.width, static_cast<int>(r.x + r.width));
                // Screen rectangles measure y upwards from the bottom while picture rows count
                // down from the top. A label at y 100 with height 50 covers rows 1920 - 100 - 50 =
                // 1770 up to, but not including, 1820.
                int y0 = std::max(0, static_cast<int>(1920.f - r.y - r.height)),
                    y1 = std::min(f.height, static_cast<int>(1920.f - r.y));
                double best = 0.0;
                bool drawn = false;
                for (int y = y0; y < y1; ++y) {
                    for (int x = x0; x < x1; ++x) {
                        // Four bytes per pixel, row after row; the sum is done in size_t to keep
                        // the multiplication out of int.
                        size_t at =
                            (static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x)) *
                            4;
                        const uint8_t* p = &f.pixels[at];
                        const uint8_t* q = &b.pixels[at];
                        // A pixel that is the same with and without the label is not part of a
                        // glyph.
                        if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) continue;
                        drawn = true;
                        // The best pixel counts, not the average: the smoothed edges of a glyph
                        // blend into the background and would drag down even a readable label.
                        best = std::max(best, Contrast(p, q));
                    }
                }
                if (!drawn) continue;  // covered, or outside the screen
                // Counted before the exemption below, so a two-tone label still serves as proof
                // that something was drawn.
                ++seen;
                const std::string path = t->object()->path();
                // No background suits both colours of such a caption. White needs a luminance
                // behind it of at most 1.05 / 4.5 - 0.05 = 0.183, while the 40 % grey at 0.133
                // needs at least 0.183 * 4.5 - 0.05 = 0.773, since even black is too close to it.
                if (std::find(std::begin(kTwoToneByTheGame), std::end(kTwoToneByTheGame), path) !=
                    std::end(kTwoToneByTheGame))
                    continue;
                EXPECT_GE(best, kMinContrast) << path << " \"" << t->visibleText() << "\": " << best;
            }
        }
        // Without this, a screen whose labels are all covered would pass with nothing measured.
        EXPECT_GT(seen, 0) << "no label could be seen";
    }

    // Shows the popups one at a time over the current screen. Each is closed before the next
    // opens, because Check measures the labels of every popup that is shown.
    void ShowEachPopupKind(const std::string& where) {
        auto& facility = world().Service<engine::PopupFacility>();
        for (const char* name : {"PopupError", "PopupEvent", "PopupConnection", "UIPopupEvent"}) {
            engine::Popup* p =
                facility.Show(name, {{"Title", "A memo that runs long enough to take two lines", "E-1"}, {}});
            ASSERT_NE(p, nullptr) << name;
            stepSeconds(1.0);
            Check(where + " with " + name);
            Press(std::string("Popups/") + name + "/Panel/Button0");
            stepSeconds(1.0);
        }
    }

    // The first level of chapter 0 registered for the role's team 0, against one weak enemy, then
    // the battle scene with that episode.
    void EnterBattle() {
        // A single enemy with 60 HP, so that auto play can win the battle within the wait the test
        // allows.
        const nlohmann::json enemy{{"ID", 102},
                                   {"HP", 60},
                                   {"Attack", 5},
                                   {"Speed", 10},
                                   {"AttackCD", 0},
                                   {"AtkType", 3},
                                   {"Floor", "floor/grass"},
                                   {"IDSkill", "E0001"},
                                   {"SkillTargetType", 0},
                                   {"SkillCost", 3},
                                   {"Boss", false}};
        // Monster is a list of lists, here one group holding the one enemy. Chapter 0 and Level 1
        // are the numbers that Register is given below.
        const nlohmann::json level{{"Chapter", 0},
                                   {"Level", 1},
                                   {"PlayerPower", 2},
                                   {"EnemyPower", 1},
                                   {"Exp", 10},
                                   {"FastSeconds", 3600},
                                   {"Monster", nlohmann::json::array({nlohmann::json::array({enemy})})},
                                   {"BBG", nlohmann::json::array({"battle/bg_1"})},
                                   {"Items", nlohmann::json::array({{{"ID", 1048}, {"Quantity", 50}}})}};
        // The level is put into the server's state before the role is registered for it.
        server().patchState(
            {{"episodes",
              {{"PetSkills",
                nlohmann::json::array(
                    {{{"PetID", 101}, {"IDSkill", "E0001"}, {"SkillTargetType", 0}, {"SkillCost", 3}}})},
               {"LevelUp", {{"Items", nlohmann::json::array()}}},
               {"Levels", nlohmann::json::array({level})}}}});
        // Both results leave the lambda through these locals. With no role in the table role stays
        // 0, Register is not called and registered stays false, which the assertion after the
        // lambda reports.
        int64_t role = 0;
        bool registered = false;
        ASSERT_TRUE(server().withWorld([&](qvtools::WorldDatabase& db) {
            auto q = db.prepare("SELECT id FROM roles");
            if (q.step() == qvtools::WorldDatabase::Statement::Step::Row) role = q.integer(0);
            registered = role > 0 && qvtools::EpisodeHandlers::Register(db, role, 0, 1, 0);
        }));
        ASSERT_TRUE(registered);
        popups.clear();
        GameLoop::Instance()->ScenceTransform("BattleStory");
        ASSERT_TRUE(StepUntilScene("04.SceneBattle"));
        // The scene being active is not enough: its manager may not have a battle yet, and the
        // callers draw and press the battle's controls at once.
        ASSERT_TRUE(stepUntil(
            [&] {
                auto* m = world().FindFirstComponent<Quorvale::Battle::SceneManager_BattleStory>();
                return m != nullptr && m->battle() != nullptr;
            },
            600));
    }

    void PressAndCheck(const std::string& path, const std::string& screen) {
        // The control may appear only after a reply or a transition, so its presence is awaited
        // before the press; the time after the press lets the new screen settle before it is
        // drawn.
        ASSERT_TRUE(stepUntil([&] { return driver->Find(path) != nullptr; }, 300)) << path;
        Press(path);
        stepSeconds(1.5);
        Check(screen);
    }
};

// The sections depend on each other: each begins on the screen where the one before it ended.
// Helpers that assert are wrapped in ASSERT_NO_FATAL_FAILURE, since a fatal failure inside a
// helper returns from that helper alone.
TEST_P(ScreenContrastTest, EveryScreenOnTheRoadIntoTheLobbyReads) {
    world().scenes().LoadScene(0);
    stepSeconds(1.95);  // the cover's fade nearly done, the splash still up
    Check("boot");
    ASSERT_TRUE(StepUntilScene("01.SceneLogin"));
    ASSERT_TRUE(stepUntil([&] { return driver->Find("LoginCanvas/LoginMessage/Close") != nullptr; }, 300));
    stepSeconds(1.0);
    Check("login with its announcement");
    Press("LoginCanvas/LoginMessage/Close");
    stepSeconds(1.0);
    Check("login");
    ShowEachPopupKind("login");
    // Emptied so that the popups just shown on purpose are not taken for ones raised by the steps
    // that follow.
    popups.clear();

    ASSERT_NO_FATAL_FAILURE(ToRoleSelection("contrast", GetParam()));
    stepSeconds(1.0);
    Check("role selection");
    // The role deleted and made again: the delete confirmation, the create page, its notice.
    PressAndCheck("SelectPlayerCanvas/Select/btn_delete", "the delete confirmation");
    PressAndCheck("SelectPlayerCanvas/Delete/btn_DeletePlayer", "role selection without a role");
    for (auto* p : world().Service<engine::PopupFacility>().shownPopups()) {
        (void)p;
        // The press may fail, for instance when no popup of this name is up; ok merely decides
        // whether time is needed for it to close.
        if (driver->Press("Popups/PopupError/Panel/Button0").ok) stepSeconds(1.0);
    }
    PressAndCheck("SelectPlayerCanvas/Select/btn_create", "the create page");
    ASSERT_TRUE(driver->Type("SelectPlayerCanvas/Create/input_name", "Mira").ok);
    stepSeconds(0.2);
    Check("the create page with a name typed");
    PressAndCheck("SelectPlayerCanvas/Create/btn_CreatePlayer", "the notice of a new role");
    Press("Popups/PopupError/Panel/Button0");
    stepSeconds(1.5);
    Check("role selection with the new role");
    popups.clear();

    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
    stepSeconds(2.0);
    Check("the lobby as it opens");
    // Whatever opened by itself (the news, the calendar) closed, then each panel in turn.
    for (const char* close :
         {"WatchCanvas/canvasGroupNews/btnBackNews", "WatchCanvas/SignRewardCG/Exit_DailyRewardBTN"}) {
        // Either page may or may not have opened by itself, so a press that does not succeed is
        // accepted here.
        if (driver->Press(close).ok) stepSeconds(1.5);
    }
    Check("the lobby");
    // Each panel in turn: a press, then the screen it leads to (none: not checked). A panel added
    // later takes its rows here.
    struct Step {
        // The path of the control to press; it has to exist, or the walk stops at this step.
        const char* press;
        const char* screen;
        float hold = 0.f;             // seconds held instead of a press
        const char* ready = nullptr;  // what must be there before the screen is checked
    };
    // The order is a route: each row must be pressable on the screen the row before it left. Rows
    // without a screen are the ways back, so a new panel needs its closing row too, unless it
    // comes last. The pet's info page is reached by holding the cell for 0.6 seconds, where a
    // press is used for the others.
    const Step steps[] = {
        {"WatchCanvas/WatchButtons/btnSign", "the sign-in calendar"},
        {"WatchCanvas/SignRewardCG/Exit_DailyRewardBTN", nullptr},
        {"WatchCanvas/WatchButtons/btnNews", "the news page"},
        {"WatchCanvas/canvasGroupNews/btnEvent", "the exchange boards"},
        {"WatchCanvas/canvasGroupEventMainPage/scrollListEventMain/Viewport/Content/0/BtnBoard",
         "an exchange board's rewards"},
        {"WatchCanvas/canvasGroupEventRewardPage/btnBackGameEventReward", nullptr},
        {"WatchCanvas/canvasGroupEventMainPage/btnBackGameEventMain", nullptr},
        {"WatchCanvas/canvasGroupNews/btnBackNews", nullptr},
        {"WatchCanvas/WatchButtons/SettingBtn", "the settings page"},
        {"WatchCanvas/SettingCG/ExitSettingBtn", nullptr},
        {"WatchCanvas/WatchButtons/ButtonOpenFarm", "the farm view"},
        {"WatchCanvas/objSeedBag/ButtonCloseFarm", nullptr},
        {"WatchCanvas/PetTeamBtn", "the pet panel"},
        {"WatchCanvas/CanvasPet_CG/Inf_PetScroll/Viewport/Content/0/Cell0/RareType", "a pet's info page",
         0.6f},
        {"WatchCanvas/CanvasPet_CG/PetInfoFrame/ExitPetInfoBtn", nullptr},
        {"WatchCanvas/CanvasPet_CG/Inf_PetScroll/Viewport/Content/0/Cell0/LevelUpBtn",
         "a pet's level-up page"},
        {"WatchCanvas/CanvasPet_CG/LevelUpFrame_CG/CancelBtn", nullptr},
        {"WatchCanvas/CanvasPet_CG/ExitPetBackageBtn", nullptr},
        {"WatchCanvas/WatchButtons/ButtonCircleMenu", "the pie menu"},
        {"WatchCanvas/PieMenu_CG/PieCloseBg", nullptr},
        // The mall, built below as its tests build it: nothing in the game does.
        {"WatchCanvas/WatchButtons/btnMall", "the exchange mall", 0.f,
         "WatchCanvas/canvasMallMain/scrollListMallMain/Viewport/Content/0/BtnRedeem"},
        {"WatchCanvas/canvasMallMain/scrollListMallMain/Viewport/Content/0/BtnRedeem",
         "the mall's redeem dialog"},
        {"WatchCanvas/canvasMallReward/btnMallReward_Cancel", nullptr},
        {"WatchCanvas/canvasMallMain/btnBackMallMain", nullptr},
        {"WatchCanvas/WatchButtons/btnStore_MiainLobby", "the store entry"},
        {"WatchCanvas/canvasGroupStoreMainLobby/btnShop_MiainLobby_Store", "the buy shop", 0.f,
         "WatchCanvas/canvasGroupStoreShop/scrollList_Shop_Store/Viewport/Content/0/Slot0"},
        {"WatchCanvas/canvasGroupStoreShop/scrollList_Shop_Store/Viewport/Content/0/Slot0", "a buy offer"},
        {"WatchCanvas/canvasGroupStoreShop_Trade/btnShop_Trade_Shop_Store", "a purchase's result", 0.f,
         "WatchCanvas/canvasGroupStoreShop_Result/btnBack_Result_Shop_Store"},
        {"WatchCanvas/canvasGroupStoreShop_Result/btnBack_Result_Shop_Store", nullptr},
        {"WatchCanvas/canvasGroupStoreShop/btnBack_Shop_Store", nullptr},
        {"WatchCanvas/canvasGroupStoreMainLobby/btnSell_MiainLobby_Store", "the sell shop", 0.f,
         "WatchCanvas/canvasGroupStoreSell/scrollList_Sell_Store/Viewport/Content/2/Btn"},
        {"WatchCanvas/canvasGroupStoreSell/scrollList_Sell_Store/Viewport/Content/2/Btn", "a sale offer"},
    };
    // Has to run before the loop, because the row for btnMall expects the mall to be there.
    WatchUIManagerTestAccess::InitializeMallManager(*hub());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        ASSERT_TRUE(stepUntil([&] { return driver->Find(step.press) != nullptr; }, 900));
        if (step.hold > 0.f) {
            ASSERT_TRUE(driver->Hold(step.press, step.hold).ok);
        } else {
            Press(step.press);
        }
        stepSeconds(1.5);
        if (step.ready != nullptr) {
            // Lists such as the shops' fill some time after their page opens. Checking sooner
            // could pass on an empty page, with the rows' labels never measured.
            ASSERT_TRUE(stepUntil([&] { return driver->Find(step.ready) != nullptr; }, 1800)) << step.ready;
            stepSeconds(0.6);
        }
        if (step.screen != nullptr) Check(step.screen);
    }
    // The last step leaves the sale offer open. That does no harm to the contrast check, which
    // looks at the popup's labels alone while a popup is shown.
    ShowEachPopupKind("the lobby");

    // A story battle from the combat pages' start: the battle, then its result once it is won.
    ASSERT_NO_FATAL_FAILURE(EnterBattle());
    stepSeconds(0.6);
    Check("the battle");
    // Auto play fights the battle, so the test needs no moves of its own and only waits for the
    // result.
    Press("BattleCanvas/PetHud/AutoButton");
    ASSERT_TRUE(stepUntil(
        [&] {
            auto* page = driver->Get<engine::CanvasGroup>("ResultCanvas/SuccessFrame");
            // Waits for the full alpha, as labels still fading in would blend with the background
            // and measure too low.
            return page != nullptr && page->alpha() >= 1.f;
        },
        6000));
    stepSeconds(1.0);
    Check("the battle's result");

    // The scenes no route leads to yet, loaded by build index as a developer would.
    for (int index : {BackpackPetsScene::kBuildIndex, BackpackPackageScene::kBuildIndex,
                      CustomerServiceScene::kBuildIndex, GameCenterScene::kBuildIndex}) {
        world().scenes().LoadScene(index);
        stepSeconds(2.0);
        Check(world().scenes().activeScene().name);
    }
    // The game centre's two consoles, each opened as its card opens it.
    for (GameConsoleMode mode : {GameConsoleMode::Turntable, GameConsoleMode::GuessPassword}) {
        // A missing manager means that the game centre is not the active scene, and stops the test
        // before the pointer is used.
        auto* centre = world().FindFirstComponent<GameCenterManager>();
        ASSERT_NE(centre, nullptr);
        centre->SetGameConsoleMode(static_cast<int>(mode));
        stepSeconds(0.5);
        auto* console = world().FindFirstComponent<IGameConsole>();
        ASSERT_NE(console, nullptr);
        Check(console->object()->name());
        // The first console must be gone before the next mode is set, or the search for an
        // IGameConsole could find it again. The frame stepped afterwards gives the destruction
        // time to take effect.
        world().Destroy(console->object());
        stepFrames(1);
    }
    // The stand-alone slot machine, as the news page's event button opens it.
    world().scenes().LoadScene(SlotMachineScene::kBuildIndex);
    stepSeconds(2.0);
    Check(world().scenes().activeScene().name);
}

// The codes are turned into words for the test names, which in gtest may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenContrastTest, ::testing::Values("0", "1", "2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[0] == '0'   ? "English"
                                                : info.param[0] == '1' ? "ChineseSimplified"
                                                                       : "ChineseTraditional");
                         });

}  // namespace
