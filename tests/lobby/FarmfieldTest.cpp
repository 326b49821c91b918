// A farm plot against replies the test scripts: water replies that name no plot or do not parse, a
// harvest of a seed the item table lacks, and the countdown label of a held press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "data/store/Infoinspector.h"
#include "engine/core/Object.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/ParticleSystemRenderer.h"
#include "engine/standins/TextMesh.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventRouter.h"
#include "farm/FarmContainer.h"
#include "farm/Farmfield.h"
#include "net/http/HttpConnection.h"

namespace {

using lobbytest::LobbyTest;
using Quorvale::InterActiceState;

class FarmfieldTest : public LobbyTest {
protected:
    FarmContainer* farm() { return world().FindFirstComponent<FarmContainer>(); }
    Farmfield* plot(int i) { return farm()->farmfields.at(static_cast<size_t>(i)); }
    void EnterFarm(const std::string& farmReply) {
        Reply("/home/farm", farmReply);
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_TRUE(StepUntilSettled());
        Press("WatchCanvas/WatchButtons/ButtonOpenFarm");
        world().Service<engine::UiEventRouter>().SetSelectedObject(nullptr);
        stepSeconds(0.7);
        ASSERT_TRUE(StepUntilSettled());
        popups.clear();
        server().clearRequests();
    }
    void Put(const std::string& path, const std::string& body) {
        server().setReply("PUT", path, qvtools::ScriptedReply{200, body, {}});
    }
    engine::Vector2 ScreenOf(int i) {
        engine::Vector3 s = lobby()->cameraMain->WorldToScreen(plot(i)->object()->position());
        return {s.x, s.y};
    }
    static bool FarmIdle() {
        for (const auto& [path, plots] :
             Quorvale::HttpConnection::HttpConnection::instance()->FarmDoubleCheck())
            if (!plots.empty()) return false;
        return true;
    }
    void Tap(int i) {
        input().InjectPointerDown(ScreenOf(i));
        stepFrames(1);
        input().InjectPointerUp(ScreenOf(i));
        stepFrames(1);
        ASSERT_TRUE(stepUntil(FarmIdle, 300));
        stepFrames(1);
    }
};

constexpr const char* kThirsty =
    R"({"CropList":[{"Index":9,"UUID":10,"ItemID":2001,"ActivitySec":0,"Status":2}]})";

TEST_F(FarmfieldTest, AWaterReplyThatNamesNoPlotLaysNothingOutAndOneThatDoesNotParseFails) {
    struct Case {
        const char* name;
        const char* reply;
        bool watered;  // the success path ran
        const char* logged;
    };
    const Case cases[] = {
        {"an empty list", R"({"CropList":[]})", true, "names no plot of the farm"},
        {"an unknown plot",
         R"({"CropList":[{"Index":99,"UUID":1,"ItemID":2001,"ActivitySec":60,"Status":4}]})", true,
         "names no plot of the farm"},
        {"a negative plot",
         R"({"CropList":[{"Index":-1,"UUID":1,"ItemID":2001,"ActivitySec":60,"Status":4}]})", true,
         "names no plot of the farm"},
        {"not a farm", "not json", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(EnterFarm(kThirsty));
        ASSERT_EQ(plot(9)->farmfiedState, FarmFiedState::NoWater);
        const auto before = *(*Quorvale::Infoinspector::GetFarmfields())[9];
        Put("/home/water", c.reply);
        lobby()->toggleWaterer->SetIsOn(true);
        ASSERT_NO_FATAL_FAILURE(Tap(9));
        EXPECT_FALSE(plot(9)->_isAction);
        const auto& after = *(*Quorvale::Infoinspector::GetFarmfields())[9];
        EXPECT_EQ(after.seedItemID, before.seedItemID);
        if (c.watered) {
            EXPECT_EQ(plot(9)->farmfiedState, FarmFiedState::Satisfy);
            EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.logged));
            EXPECT_TRUE(popups.empty());
        } else {
            EXPECT_EQ(plot(9)->farmfiedState, FarmFiedState::NoWater);
            EXPECT_EQ(plot(9)->soilLook, "needWater");
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups[0].name, "PopupError");
        }
        // Back to role selection and in again for the next case.
        lobby()->toggleWaterer->SetIsOn(false);
        shell()->ScenceTransform("SelectPlayer");
        stepFrames(5);
    }
}

TEST_F(FarmfieldTest, ARipePlotOfASeedTheTablesLackIsHarvestedWithoutTreeOrPicture) {
    ASSERT_NO_FATAL_FAILURE(
        EnterFarm(R"({"CropList":[{"Index":9,"UUID":10,"ItemID":9999,"ActivitySec":0,"Status":7}]})"));
    ASSERT_EQ(plot(9)->farmfiedState, FarmFiedState::HasPlant);
    ASSERT_EQ(plot(9)->seedinfo, nullptr);
    Put("/home/harvest", "{}");
    ASSERT_NO_FATAL_FAILURE(Tap(9));
    EXPECT_TRUE(popups.empty()) << "no tree question";
    EXPECT_FALSE(farm()->isTreeMsg);
    EXPECT_EQ(plot(9)->farmfiedState, FarmFiedState::FinalState);
    EXPECT_TRUE(farm()->CropRenderer->material.GetTexture("_BaseMap").empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "seed 9999 is not in the item table"));
    ASSERT_NE(Quorvale::Infoinspector::GetBackagebyItemID(9999), nullptr);
    EXPECT_EQ(Quorvale::Infoinspector::GetBackagebyItemID(9999)->count, 2);
}

TEST_F(FarmfieldTest, AHeldGrowingPlotShowsItsCountdownAfterAQuarterSecondUntilReleased) {
    ASSERT_NO_FATAL_FAILURE(
        EnterFarm(R"({"CropList":[{"Index":9,"UUID":10,"ItemID":2001,"ActivitySec":3725,"Status":4}]})"));
    // A short press shows nothing.
    input().InjectPointerDown(ScreenOf(9));
    stepSeconds(0.2);
    input().InjectPointerUp(ScreenOf(9));
    stepSeconds(0.6);
    EXPECT_EQ(plot(9)->TimerText->color.a, 0.f);
    EXPECT_TRUE(plot(9)->TimerText->text.empty());
    EXPECT_FALSE(plot(9)->_CountStart);
    // A long one shows the seed's name and the time left.
    input().InjectPointerDown(ScreenOf(9));
    stepSeconds(0.7);
    EXPECT_TRUE(plot(9)->_CountStart);
    EXPECT_EQ(plot(9)->TimerText->color, engine::Color::black());
    EXPECT_EQ(plot(9)->ItemNameText->color, engine::Color::black());
    EXPECT_EQ(plot(9)->ItemNameText->text, "Carrot Seed");
    EXPECT_EQ(plot(9)->TimerText->text.substr(0, 6), "01:02:");
    EXPECT_TRUE(plot(9)->TimerAnim->IsTriggerSet("ShowTime") || plot(9)->TimerAnim->IsInState("ShowTime"));
    // Moving onto another plot ends the hold.
    input().InjectPointerMove(ScreenOf(10));
    stepFrames(2);
    EXPECT_FALSE(plot(9)->_CountStart);
    stepSeconds(0.3);
    EXPECT_EQ(plot(9)->TimerText->color.a, 0.f);
    input().InjectPointerUp(ScreenOf(10));
    stepFrames(1);
}

}  // namespace
