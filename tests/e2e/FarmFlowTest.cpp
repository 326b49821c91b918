// The farm against the local game server's own answers, the server's farm clock set and advanced
// with the virtual clock: a new role sows, waters, lets the crop grow, sees it ripen and harvests it;
// a tree asks first; the seed limit, the waterer, refusals and a regained focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "engine/standins/Camera.h"
#include "engine/standins/ParticleSystemRenderer.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventRouter.h"
#include "farm/FarmContainer.h"
#include "farm/Farmfield.h"
#include "gameserver/WorldDatabase.h"
#include "lobby/MainLobbyManager.h"
#include "net/http/HttpConnection.h"

namespace {

using Quorvale::Infoinspector;
using Quorvale::InterActiceState;
using qvtools::WorldDatabase;

constexpr int64_t kClock = 1'800'000'000;
constexpr int32_t kCarrot = 2001;  // 5 in a new role's bag, 60 s to grow, 10 coins at least
constexpr int32_t kCherry = 1050;  // an ornamental tree, 600 s to grow
// A grown plot turns ripe at the next ripeness check, up to a period later, and the frame-stepped
// countdown itself ends a frame or two after the growth time: waits past the growth allow for both.
constexpr double kRipening = FarmContainer::kRipenessPeriod + 0.5;

class FarmFlowTest : public qvtest::LobbyFlowFixture {
protected:
    FarmFlowTest() {
        server().patchState({{"farmClock", kClock}, {"calendarDate", "2025-02-06"}});
        SeenNewsOn(engine::DateTime{2025, 2, 6});
    }

    FarmContainer* farm() { return world().FindFirstComponent<FarmContainer>(); }
    Farmfield* plot(int i) { return farm()->farmfields.at(static_cast<size_t>(i)); }

    // A new role in the farm view, the sign-in page closed; `prepare` edits its world first.
    void EnterFarm(const std::function<void(WorldDatabase&)>& prepare = nullptr) {
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection("e2e-farm"));
        if (prepare) server().withWorld(prepare);
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        stepFrames(getenv("SHIFT") ? atoi(getenv("SHIFT")) : 0);
        // The sign-in page opens by itself over a new role's lobby.
        stepSeconds(1.0);
        Press("WatchCanvas/SignRewardCG/Exit_DailyRewardBTN");
        stepSeconds(1.0);
        Press("WatchCanvas/WatchButtons/ButtonOpenFarm");
        world().Service<engine::UiEventRouter>().SetSelectedObject(nullptr);
        stepSeconds(0.7);
        ASSERT_TRUE(stepUntil(Idle, 3000));
        popups.clear();
        server().clearRequests();
    }
    void Advance(double seconds) {
        server().patchState({{"farmClock", kClock + static_cast<int64_t>(elapsed_ += seconds)}});
        stepSeconds(seconds);
    }
    void PickSeed(int32_t itemId) {
        auto* lobby = this->lobby();
        for (size_t i = 0; i < lobby->m_list.size(); ++i) {
            if (lobby->m_list[i]->ItemID != itemId) continue;
            world().Service<engine::UiEventRouter>().SetSelectedObject(lobby->seedList[i]);
            lobby->SelectSeed();
            world().Service<engine::UiEventRouter>().SetSelectedObject(nullptr);
            return;
        }
        FAIL() << "no seed row for " << itemId;
    }
    void Unpick() { lobby()->ClearSelectSeed(), lobby()->currentItem = {}; }
    void Waterer(bool on) { lobby()->toggleWaterer->SetIsOn(on); }
    // A press held over the plot for `frames` frames, then every request it led to handled.
    void Tap(int i, int frames = 1) {
        engine::Vector3 s = lobby()->cameraMain->WorldToScreen(plot(i)->object()->position());
        input().InjectPointerDown({s.x, s.y});
        stepFrames(frames);
        input().InjectPointerUp({s.x, s.y});
        stepFrames(1);
        ASSERT_TRUE(stepUntil(FarmIdle, 3000));
        stepFrames(1);
    }
    // Nothing in flight: the farm's requests are guarded by plot, not in the client's request list.
    static bool FarmIdle() {
        if (!Idle()) return false;
        for (const auto& [path, plots] :
             Quorvale::HttpConnection::HttpConnection::instance()->FarmDoubleCheck())
            if (!plots.empty()) return false;
        return true;
    }
    size_t Sent(const std::string& path) {
        size_t n = 0;
        for (const auto& r : server().requests()) n += r.path == path ? 1 : 0;
        return n;
    }
    int64_t Query(const std::string& sql, int64_t arg) {
        int64_t v = -1;
        server().withWorld([&](WorldDatabase& db) {
            auto q = db.prepare(sql);
            q.bind(1, arg);
            if (q.step() == WorldDatabase::Statement::Step::Row) v = q.integer(0);
        });
        return v;
    }
    int64_t ServerBag(int32_t item) {
        return Query("SELECT quantity FROM lobby_bag WHERE item_id = ?", item);
    }
    int64_t ServerPlotStatus(int i) { return Query("SELECT status FROM lobby_plots WHERE plot = ?", i); }
    // What the dump shows of plot i in the world, without the plot's own path.
    std::string Seen(int i) {
        const std::string path = "FarmContainer/Farmfield" + std::to_string(i);
        std::string out;
        std::string dump = driver->Dump();
        for (size_t at = 0, end; at < dump.size(); at = end + 1) {
            end = dump.find('\n', at);
            if (end == std::string::npos) end = dump.size();
            std::string line = dump.substr(at, end - at);
            const size_t p = line.find(" " + path), rest = p + 1 + path.size();
            if (p == std::string::npos || rest >= line.size() || (line[rest] != ':' && line[rest] != '/'))
                continue;
            out += line.substr(2, p - 2) + " " + line.substr(rest) + "\n";  // "model : farm_dry"
        }
        return out;
    }
    int ClientBag(int32_t item) {
        auto entry = Infoinspector::GetBackagebyItemID(item);
        return entry ? entry->count : -1;
    }
    // Sown and watered, on the server and as the client shows it.
    void SowAndWater(int i, int32_t seed) {
        PickSeed(seed);
        ASSERT_NO_FATAL_FAILURE(Tap(i));
        Unpick();
        ASSERT_EQ(plot(i)->farmfiedState, FarmFiedState::NoWater);
        Waterer(true);
        ASSERT_NO_FATAL_FAILURE(Tap(i));
        Waterer(false);
        ASSERT_EQ(plot(i)->farmfiedState, FarmFiedState::Satisfy);
    }

    double elapsed_ = 0;
};

void AddToBag(WorldDatabase& db, int32_t item, int64_t count) {
    auto q = db.prepare(
        "INSERT INTO lobby_bag (role_id, slot, item_type, item_id, quantity, gain_time) "
        "SELECT role_id, 50, 15, ?, ?, 'g' FROM lobby_roles");
    q.bind(1, int64_t{item}).bind(2, count);
    ASSERT_TRUE(q.run());
}

TEST_F(FarmFlowTest, SowWaterGrowRipenAndHarvestACrop) {
    ASSERT_NO_FATAL_FAILURE(EnterFarm());
    const int64_t coins = Query("SELECT coin FROM roles WHERE id = (SELECT role_id FROM lobby_roles) + ?", 0);
    ASSERT_EQ(ClientBag(kCarrot), 5);
    // Without the waterer a sown plot is not watered.
    PickSeed(kCarrot);
    ASSERT_NO_FATAL_FAILURE(Tap(5));
    Unpick();
    EXPECT_EQ(Sent("/home/grow"), 1u);
    EXPECT_EQ(ClientBag(kCarrot), 4);
    EXPECT_EQ(ServerBag(kCarrot), 4);
    EXPECT_EQ(plot(5)->soilLook, "needWater");
    // The seed on dry soil; the sowing mark under its mask, the watering mark shown whole.
    const std::string sown =
        "model : farm_dry #ffffff\n"
        "sprite /PlantingRd: farm/planting_mark (inside mask)\n"
        "sprite /WateringRd: farm/watering_mark\n"
        "model /CropTrans/seed/model_carrot: seed/model_carrot\n";
    EXPECT_EQ(Seen(5), sown);
    ASSERT_NO_FATAL_FAILURE(Tap(5));
    EXPECT_EQ(Sent("/home/water"), 0u);
    // A held press with the waterer on waters once.
    Waterer(true);
    ASSERT_NO_FATAL_FAILURE(Tap(5, 10));
    Waterer(false);
    EXPECT_EQ(Sent("/home/water"), 1u);
    EXPECT_EQ(plot(5)->farmfiedState, FarmFiedState::Satisfy);
    EXPECT_EQ(plot(5)->soilLook, "wet");
    EXPECT_NEAR(plot(5)->ActivitySec, 60.f, 1.f);
    EXPECT_EQ(Seen(5),
              "model : farm_wet #ffffff\n"
              "sprite /PlantingRd: farm/planting_mark (inside mask)\n"
              "sprite /WateringRd: farm/watering_mark (inside mask)\n"
              "model /CropTrans/seed/model_carrot: seed/model_carrot\n");
    // The growth runs out on both clocks; the plot ripens within the second.
    Advance(59.0);
    EXPECT_EQ(plot(5)->farmfiedState, FarmFiedState::Satisfy);
    Advance(1.0 + kRipening);
    EXPECT_EQ(plot(5)->farmfiedState, FarmFiedState::HasPlant);
    EXPECT_EQ(plot(5)->iconEntry, Farmfield::kIconRipe);
    EXPECT_EQ(Seen(5),
              "model : farm_wet #ffffff\n"
              "sprite /PlantingRd: farm/planting_mark (inside mask)\n"
              "sprite /WateringRd: farm/watering_mark (inside mask)\n"
              "model /CropTrans/crop/model_carrot: crop/model_carrot\n");
    // With the waterer on it is not harvested; a held press without it harvests once.
    Waterer(true);
    ASSERT_NO_FATAL_FAILURE(Tap(5));
    Waterer(false);
    EXPECT_EQ(Sent("/home/harvest"), 0u);
    ASSERT_NO_FATAL_FAILURE(Tap(5, 10));
    EXPECT_EQ(Sent("/home/harvest"), 1u);
    EXPECT_EQ(plot(5)->farmfiedState, FarmFiedState::FinalState);
    EXPECT_EQ(ClientBag(kCarrot), 6);
    EXPECT_EQ(ServerBag(kCarrot), 6);
    EXPECT_EQ(Query("SELECT coin FROM roles WHERE id = (SELECT role_id FROM lobby_roles) + ?", 0),
              coins + 10);
    EXPECT_EQ(ServerPlotStatus(5), 1);
    EXPECT_EQ(farm()->CropRenderer->material.GetTexture("_BaseMap"), "crop/carrot")
        << "the harvest effect's picture";
    // Harvested: grey dry soil, nothing on it.
    EXPECT_EQ(Seen(5),
              "model : farm_dry #808080\n"
              "sprite /PlantingRd: farm/planting_mark (inside mask)\n"
              "sprite /WateringRd: farm/watering_mark (inside mask)\n");
    stepSeconds(3.1);
    EXPECT_EQ(plot(5)->farmfiedState, FarmFiedState::NoSeed);
    EXPECT_EQ(plot(5)->GetState(), InterActiceState::Available);
    EXPECT_EQ(plot(5)->soilLook, "normal");
    EXPECT_EQ(Seen(5),
              "model : farm_dry #ffffff\n"
              "sprite /PlantingRd: farm/planting_mark\n"
              "sprite /WateringRd: farm/watering_mark (inside mask)\n");
    EXPECT_TRUE(popups.empty());
}

TEST_F(FarmFlowTest, ATreeAsksFirstCancelKeepsItAndConfirmGivesOneSeed) {
    ASSERT_NO_FATAL_FAILURE(EnterFarm([](WorldDatabase& db) { AddToBag(db, kCherry, 1); }));
    ASSERT_NO_FATAL_FAILURE(SowAndWater(10, kCherry));
    Advance(600.0 + kRipening);
    ASSERT_EQ(plot(10)->farmfiedState, FarmFiedState::HasPlant);
    EXPECT_TRUE(farm()->ScreenOn("objFX_TobrinScreen"));
    ASSERT_NO_FATAL_FAILURE(Tap(10));
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupConnection"});
    EXPECT_NE(
        std::find(popups[0].texts.begin(), popups[0].texts.end(), "Only get one seed! Are you harvest?"),
        popups[0].texts.end());
    EXPECT_EQ(plot(10)->GetState(), InterActiceState::NotAvailable);
    stepSeconds(0.6);
    Press("Popups/PopupConnection/Panel/Button1");
    stepFrames(2);
    EXPECT_EQ(plot(10)->GetState(), InterActiceState::Available);
    EXPECT_FALSE(farm()->isTreeMsg);
    EXPECT_EQ(Sent("/home/harvest"), 0u);
    ASSERT_NO_FATAL_FAILURE(Tap(10));
    stepSeconds(0.6);
    Press("Popups/PopupConnection/Panel/Button0");
    stepFrames(2);
    ASSERT_TRUE(stepUntil(FarmIdle, 3000));
    stepFrames(1);
    EXPECT_EQ(Sent("/home/harvest"), 1u);
    EXPECT_EQ(ClientBag(kCherry), 1);
    EXPECT_EQ(ServerBag(kCherry), 1);
    EXPECT_FALSE(farm()->ScreenOn("objFX_TobrinScreen"));
    EXPECT_EQ(farm()->TreeCount(kCherry), 0);
}

TEST_F(FarmFlowTest, ARefusedTreeHarvestLeavesTheTreeStandingWithItsScreen) {
    ASSERT_NO_FATAL_FAILURE(EnterFarm([](WorldDatabase& db) { AddToBag(db, kCherry, 1); }));
    ASSERT_NO_FATAL_FAILURE(SowAndWater(10, kCherry));
    Advance(600.0 + kRipening);
    ASSERT_EQ(plot(10)->farmfiedState, FarmFiedState::HasPlant);
    // The server finds the tree still growing.
    server().withWorld([](WorldDatabase& db) {
        auto q = db.prepare("UPDATE lobby_plots SET ready_at = ? WHERE plot = 10");
        q.bind(1, kClock + 10'000);
        ASSERT_TRUE(q.run());
    });
    ASSERT_NO_FATAL_FAILURE(Tap(10));
    stepSeconds(0.6);
    Press("Popups/PopupConnection/Panel/Button0");
    stepFrames(2);
    ASSERT_TRUE(stepUntil(FarmIdle, 3000));
    stepFrames(1);
    EXPECT_EQ(Sent("/home/harvest"), 1u);
    EXPECT_EQ(plot(10)->GetState(), InterActiceState::Available);
    EXPECT_EQ(farm()->TreeCount(kCherry), 1);
    EXPECT_TRUE(farm()->ScreenOn("objFX_TobrinScreen"));
    EXPECT_EQ(ClientBag(kCherry), 0);
}

TEST_F(FarmFlowTest, TheSeedLimitRefusesAHarvestWithItsPopupBelowItTheHarvestIsSent) {
    ASSERT_NO_FATAL_FAILURE(EnterFarm());
    ASSERT_NO_FATAL_FAILURE(SowAndWater(5, kCarrot));
    Advance(60.0 + kRipening);
    ASSERT_EQ(plot(5)->farmfiedState, FarmFiedState::HasPlant);
    const std::pair<int, bool> cases[] = {{99'996, false}, {99'995, true}};
    for (const auto& [count, sent] : cases) {
        SCOPED_TRACE(count);
        popups.clear();
        server().clearRequests();
        Infoinspector::GetBackagebyItemID(kCarrot)->count = count;
        server().withWorld([&](WorldDatabase& db) {
            auto q = db.prepare("UPDATE lobby_bag SET quantity = ? WHERE item_id = ?");
            q.bind(1, int64_t{count}).bind(2, int64_t{kCarrot});
            ASSERT_TRUE(q.run());
        });
        ASSERT_NO_FATAL_FAILURE(Tap(5));
        EXPECT_EQ(Sent("/home/harvest"), sent ? 1u : 0u);
        if (sent) {
            EXPECT_EQ(ClientBag(kCarrot), count + 2);
            EXPECT_EQ(ServerBag(kCarrot), count + 2);
            EXPECT_TRUE(popups.empty());
        } else {
            ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupError"});
            EXPECT_NE(std::find(popups[0].texts.begin(), popups[0].texts.end(),
                                "Unable to collect seed anymore,please sell the seeds before harvesting"),
                      popups[0].texts.end());
            // While the popup is open no harvest is tried; its button lifts that.
            plot(5)->Active();
            stepFrames(2);
            EXPECT_EQ(PopupNames().size(), 1u);
            EXPECT_EQ(Sent("/home/harvest"), 0u);
            stepSeconds(0.6);
            Press("Popups/PopupError/Panel/Button0");
            stepFrames(2);
            EXPECT_TRUE(Farmfield::_isCloseQuantityHint);
        }
    }
}

TEST_F(FarmFlowTest, AnUnripeHarvestShowsOnePopupAndLeavesThePlotAvailable) {
    ASSERT_NO_FATAL_FAILURE(EnterFarm());
    ASSERT_NO_FATAL_FAILURE(SowAndWater(5, kCarrot));
    ASSERT_NO_FATAL_FAILURE(SowAndWater(6, kCarrot));
    // The client counts both down early; the server's clock has not moved.
    plot(5)->ActivitySec = 0;
    plot(6)->ActivitySec = 0;
    stepSeconds(1.1);
    ASSERT_EQ(plot(5)->farmfiedState, FarmFiedState::HasPlant);
    ASSERT_NO_FATAL_FAILURE(Tap(5));
    EXPECT_EQ(Sent("/home/harvest"), 1u);
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupError"});
    EXPECT_EQ(plot(5)->GetState(), InterActiceState::Available);
    EXPECT_EQ(ServerBag(kCarrot), 3);
    EXPECT_EQ(ServerPlotStatus(5), 4);
    // Later failures of the visit show nothing (the popup covers the farm: the plot is called).
    plot(6)->Active();
    stepFrames(2);
    ASSERT_TRUE(stepUntil(FarmIdle, 3000));
    stepFrames(1);
    EXPECT_EQ(Sent("/home/harvest"), 2u);
    EXPECT_EQ(PopupNames().size(), 1u);
    EXPECT_EQ(plot(6)->GetState(), InterActiceState::Available);
}

TEST_F(FarmFlowTest, ASowThatFailsOrIsRefusedAsRepeatGivesTheSeedBack) {
    // The server holds plot 9 sown already; the client shows it empty until its next fetch.
    ASSERT_NO_FATAL_FAILURE(EnterFarm());
    server().withWorld([](WorldDatabase& db) {
        ASSERT_TRUE(db.prepare("UPDATE lobby_plots SET status = 2, item_id = 2002 WHERE plot = 9").run());
    });
    PickSeed(kCarrot);
    ASSERT_NO_FATAL_FAILURE(Tap(9));
    EXPECT_EQ(Sent("/home/grow"), 1u);
    EXPECT_EQ(ClientBag(kCarrot), 5);
    EXPECT_EQ(ServerBag(kCarrot), 5);
    EXPECT_EQ(plot(9)->farmfiedState, FarmFiedState::NoSeed);
    EXPECT_EQ(PopupNames(), std::vector<std::string>{"PopupError"});
    // A sow of plot 13 already in flight: the second is never sent.
    server().hang("PUT", "/home/grow");
    auto* http = Quorvale::HttpConnection::HttpConnection::instance();
    http->SendDataForFarm(
        http->Url_Server, "/home/grow", Quorvale::HttpConnection::HttpMethod::PUT, [](const std::string&) {},
        [](const Message_JsonBundle&) {}, {}, 13);
    PickSeed(kCarrot);
    engine::Vector3 s = lobby()->cameraMain->WorldToScreen(plot(13)->object()->position());
    input().InjectPointerDown({s.x, s.y});
    stepFrames(1);
    input().InjectPointerUp({s.x, s.y});
    stepFrames(2);
    EXPECT_EQ(ClientBag(kCarrot), 5);
    EXPECT_FALSE(plot(13)->_isAction);
    server().releaseHung();
}

TEST_F(FarmFlowTest, AFarmFetchRightAfterAHarvestLetsTheEmptiedPlotBeSownAndKeepsTheSeed) {
    ASSERT_NO_FATAL_FAILURE(EnterFarm());
    ASSERT_NO_FATAL_FAILURE(SowAndWater(5, kCarrot));
    Advance(60.0 + kRipening);
    ASSERT_NO_FATAL_FAILURE(Tap(5));
    ASSERT_EQ(plot(5)->farmfiedState, FarmFiedState::FinalState);
    // Within the harvest's 3 s the farm is fetched again: the server holds the plot empty.
    world().SendFocus(true);
    stepFrames(2);
    ASSERT_TRUE(stepUntil(Idle, 3000));
    ASSERT_EQ(plot(5)->farmfiedState, FarmFiedState::NoSeed);
    PickSeed(kCarrot);
    ASSERT_NO_FATAL_FAILURE(Tap(5));
    Unpick();
    ASSERT_EQ(plot(5)->farmfiedState, FarmFiedState::NoWater);
    stepSeconds(Farmfield::kBackToEmptySeconds + 0.5);
    EXPECT_EQ(plot(5)->farmfiedState, FarmFiedState::NoWater);
    EXPECT_EQ(plot(5)->soilLook, "needWater");
    EXPECT_EQ(ServerPlotStatus(5), 2);
}

TEST_F(FarmFlowTest, RegainedFocusRefetchesFarmAndPlayer) {
    ASSERT_NO_FATAL_FAILURE(EnterFarm());
    // Sown elsewhere while the app was away.
    server().withWorld([](WorldDatabase& db) {
        ASSERT_TRUE(db.prepare("UPDATE lobby_plots SET status = 2, item_id = 2002 WHERE plot = 14").run());
    });
    world().SendFocus(true);
    stepFrames(2);
    ASSERT_TRUE(stepUntil(Idle, 3000));
    stepFrames(1);
    EXPECT_EQ(Sent("/home/farm"), 1u);
    EXPECT_EQ(Sent("/home/player"), 1u);
    EXPECT_EQ(plot(14)->farmfiedState, FarmFiedState::NoWater);
    EXPECT_EQ(plot(14)->soilLook, "needWater");
}

}  // namespace
