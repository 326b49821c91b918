// A farm plot against replies the test scripts: water replies that name no plot or do not parse, a
// harvest of a seed the item table lacks, and the countdown label of a held press.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "data/store/Infoinspector.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Collider.h"
#include "engine/standins/ParticleSystemRenderer.h"
#include "engine/standins/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventRouter.h"
#include "farm/FarmContainer.h"
#include "farm/Farmfield.h"
#include "net/http/HttpConnection.h"

namespace {

using lobbytest::LobbyTest;
using Quorvale::InterActiceState;

// The helpers reach the plots through the farm container found in the world, so a test calls
// EnterFarm before it uses plot, ScreenOf or Tap.
class FarmfieldTest : public LobbyTest {
protected:
    FarmContainer* farm() { return world().FindFirstComponent<FarmContainer>(); }
    // at() throws for an index outside the list; a negative one becomes a huge size_t and ends the
    // same way.
    Farmfield* plot(int i) { return farm()->farmfields.at(static_cast<size_t>(i)); }
    void EnterFarm(const std::string& farmReply) {
        // Scripted before the lobby is entered, because the farm is fetched on the way in.
        Reply("/home/farm", farmReply);
        // A fatal assertion inside a helper leaves just that helper. The macro makes the caller
        // stop as well, so the button is not pressed in a lobby that never came up.
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_TRUE(StepUntilSettled());
        Press("WatchCanvas/WatchButtons/ButtonOpenFarm");
        world().Service<engine::UiEventRouter>().SetSelectedObject(nullptr);
        stepSeconds(0.7);
        ASSERT_TRUE(StepUntilSettled());
        // What the way in caused is dropped, so that a test sees the popups and requests of its
        // own actions.
        popups.clear();
        server().clearRequests();
    }
    // The status is fixed at 200, so a failure scripted through here comes from the body and not
    // from the HTTP status.
    void Put(const std::string& path, const std::string& body) {
        server().setReply("PUT", path, qvtools::ScriptedReply{200, body, {}});
    }
    // The plot's world position is projected through the lobby camera at the time of the call, so
    // the point follows the camera if it has moved. The depth is dropped.
    engine::Vector2 ScreenOf(int i) {
        engine::Vector3 s = lobby()->cameraMain->WorldToScreen(plot(i)->object()->position());
        return {s.x, s.y};
    }
    // FarmDoubleCheck keeps a list of plots under each path. A path may stay in it with an empty
    // list, so the lists are looked at and not the size of the map.
    static bool FarmIdle() {
        for (const auto& [path, plots] :
             Quorvale::HttpConnection::HttpConnection::instance()->FarmDoubleCheck())
            if (!plots.empty()) return false;
        return true;
    }
    void Tap(int i) {
        input().InjectPointerDown(ScreenOf(i));
        // Press and release fall in different frames, so both are seen as separate input.
        stepFrames(1);
        input().InjectPointerUp(ScreenOf(i));
        // This frame comes before the wait because FarmIdle already holds while nothing has been
        // sent; without it the wait could end before the tap's request went out.
        stepFrames(1);
        ASSERT_TRUE(stepUntil(FarmIdle, 300));
        stepFrames(1);
    }
};

// Status 2 brings plot 9 up as NoWater, the state a watering starts from.
constexpr const char* kThirsty =
    R"({"CropList":[{"Index":9,"UUID":10,"ItemID":2001,"ActivitySec":0,"Status":2}]})";

TEST_F(FarmfieldTest, AWaterReplyThatNamesNoPlotLaysNothingOutAndOneThatDoesNotParseFails) {
    struct Case {
        const char* name;
        const char* reply;
        bool watered;  // the success path ran
        // Text expected in the error log; it is looked at in the watered cases alone.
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
        // A copy, not a reference: the watering may change the stored record in place, and then a
        // reference would compare the record with itself.
        const auto before = *(*Quorvale::Infoinspector::GetFarmfields())[9];
        Put("/home/water", c.reply);
        // With the waterer on, the tap below waters the plot; it is switched off again before the
        // next case.
        lobby()->toggleWaterer->SetIsOn(true);
        ASSERT_NO_FATAL_FAILURE(Tap(9));
        // The plot's busy mark has to fall on both paths, after a reply that was read and after
        // one that failed.
        EXPECT_FALSE(plot(9)->_isAction);
        const auto& after = *(*Quorvale::Infoinspector::GetFarmfields())[9];
        EXPECT_EQ(after.seedItemID, before.seedItemID);
        if (c.watered) {
            // No entry of the reply fits plot 9, so Satisfy cannot come from the reply's own data.
            // The success path sets the tapped plot, and the stray entry is merely logged.
            EXPECT_EQ(plot(9)->farmfiedState, FarmFiedState::Satisfy);
            EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.logged));
            EXPECT_TRUE(popups.empty());
        } else {
            // After a reply that does not parse, state and soil stay as they were, so the plot can
            // still be watered, and the player sees a single error popup.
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
    // Status 7 makes the plot ripe although its item 9999 has no record. The harvest therefore has
    // to cope with a null seedinfo when it asks about trees and picks the crop's picture.
    ASSERT_EQ(plot(9)->seedinfo, nullptr);
    Put("/home/harvest", "{}");
    ASSERT_NO_FATAL_FAILURE(Tap(9));
    EXPECT_TRUE(popups.empty()) << "no tree question";
    EXPECT_FALSE(farm()->isTreeMsg);
    EXPECT_EQ(plot(9)->farmfiedState, FarmFiedState::FinalState);
    EXPECT_TRUE(farm()->CropRenderer->material.GetTexture("_BaseMap").empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "seed 9999 is not in the item table"));
    // The harvest's reply is an empty object, so the count of 2 does not come from it. The pointer
    // is checked first because the next line reads through it.
    ASSERT_NE(Quorvale::Infoinspector::GetBackagebyItemID(9999), nullptr);
    EXPECT_EQ(Quorvale::Infoinspector::GetBackagebyItemID(9999)->count, 2);
}

TEST_F(FarmfieldTest, AHeldGrowingPlotShowsItsCountdownAfterAQuarterSecondUntilReleased) {
    ASSERT_NO_FATAL_FAILURE(
        EnterFarm(R"({"CropList":[{"Index":9,"UUID":10,"ItemID":2001,"ActivitySec":3725,"Status":4}]})"));
    // A short press shows nothing.
    input().InjectPointerDown(ScreenOf(9));
    // 0.2 seconds stays under the quarter second a hold needs.
    stepSeconds(0.2);
    input().InjectPointerUp(ScreenOf(9));
    // The wait goes well past the quarter second, so an empty label means the release cancelled
    // the hold and not that the label was still to come.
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
    // 3725 seconds are 01:02:05, and the time runs on while the test steps. The seconds are left
    // out of the comparison; the minute holds until more than five seconds have passed.
    EXPECT_EQ(plot(9)->TimerText->text.substr(0, 6), "01:02:");
    // The trigger may still be set or may already have moved the animator into its state,
    // depending on the frame, so either counts.
    EXPECT_TRUE(plot(9)->TimerAnim->IsTriggerSet("ShowTime") || plot(9)->TimerAnim->IsInState("ShowTime"));
    // Moving onto another plot ends the hold.
    const std::string dump = driver().Dump();
    // The name line is matched up to its line break, so nothing may follow the name. The timer
    // line below stops before the seconds, which keep moving.
    EXPECT_NE(dump.find("  text FarmContainer/Farmfield9/ItemNameText: Carrot Seed\n"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("  text FarmContainer/Farmfield9/TimerText: 01:02:"), std::string::npos) << dump;
    // The pointer is still down here; the hold ends by leaving the plot and not by a release.
    input().InjectPointerMove(ScreenOf(10));
    stepFrames(2);
    EXPECT_FALSE(plot(9)->_CountStart);
    stepSeconds(0.3);
    EXPECT_EQ(plot(9)->TimerText->color.a, 0.f);
    input().InjectPointerUp(ScreenOf(10));
    stepFrames(1);
}

// The icon takes the picture of its entry from the plot's table while its image stays off.
TEST_F(FarmfieldTest, TheStateIconShowsTheTablesPictureOfEachStateUndrawn) {
    ASSERT_NO_FATAL_FAILURE(EnterFarm(R"({"CropList":[)"
                                      R"({"Index":0,"UUID":1,"ItemID":2001,"ActivitySec":0,"Status":2},)"
                                      R"({"Index":1,"UUID":2,"ItemID":2001,"ActivitySec":90,"Status":4},)"
                                      R"({"Index":2,"UUID":3,"ItemID":2001,"ActivitySec":0,"Status":6},)"
                                      R"({"Index":3,"UUID":4,"ItemID":2001,"ActivitySec":0,"Status":7},)"
                                      R"({"Index":4,"UUID":5,"ItemID":0,"ActivitySec":0,"Status":1}]})"));
    // In the order of the plots' indexes, which matches the statuses 2, 4, 6, 7 and 1 of the
    // reply.
    const char* want[] = {"farm/icon_need_water", "farm/icon_growing", "farm/icon_harvested",
                          "farm/icon_ripe", "farm/icon_empty"};
    for (int i = 0; i < 5; ++i) {
        auto* image = plot(i)->uiState->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, want[i]) << i;
        EXPECT_FALSE(image->enabled()) << i;
    }
}

TEST_F(FarmfieldTest, TheIconPivotTurnsToLookAtAPointAndTheContainerCanStartItsActiveAsATask) {
    ASSERT_NO_FATAL_FAILURE(EnterFarm(kThirsty));
    Farmfield* field = plot(9);
    engine::Object* pivot = field->FarmIconTrans;
    ASSERT_NE(pivot, nullptr);
    const engine::Vector3 at = pivot->position();
    struct Case {
        engine::Vector3 offset, angles;
    };
    // Straight along z is the zero turn and +x is a yaw of 90. A point 5 below and 5 ahead gives a
    // pitch of +45, so looking down is positive.
    const Case cases[] = {
        {{0.f, 0.f, 5.f}, {0.f, 0.f, 0.f}},
        {{5.f, 0.f, 0.f}, {0.f, 90.f, 0.f}},
        {{0.f, -5.f, 5.f}, {45.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        // The target is taken from the pivot's own position, so the expected angles do not depend
        // on where the plot stands.
        field->SetIconAngle(at + c.offset);
        EXPECT_NEAR(pivot->localAngles.x, c.angles.x, 0.01f);
        EXPECT_NEAR(pivot->localAngles.y, c.angles.y, 0.01f);
        EXPECT_NEAR(pivot->localAngles.z, c.angles.z, 0.01f);
    }
    // Its one step runs inside the start: every plot's tap collider is on again at once.
    for (Farmfield* p : farm()->farmfields) p->GetComponent<engine::Collider>()->SetEnabled(false);
    farm()->StartTask(farm()->StartActive());
    // The colliders were switched off just before and no frame is stepped in between, so they can
    // be on only if the task ran within StartTask.
    for (Farmfield* p : farm()->farmfields) EXPECT_TRUE(p->GetComponent<engine::Collider>()->enabled());
}

// Whole seconds to a date as it stands, and to a local date from the local rendering of the epoch.
TEST(FarmfieldTime, DatesCountWholeSecondsFromTheEpochAndLocalDatesFromItsLocalRendering) {
    struct Case {
        engine::DateTime date;
        int64_t seconds;
    };
    // 2000-03-01 is day 11017, and 11017 * 86400 + 45015 gives 951913815. The two dates around
    // February 29 check the leap years, and the last one checks that a date before the epoch
    // counts below zero.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{1970, 1, 2, 0, 0, 1}, 86401},
        {{2000, 3, 1, 12, 30, 15}, 951913815},
        {{2024, 2, 29, 23, 59, 59}, 1709251199},
        {{1969, 12, 31, 23, 59, 59}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Farmfield::GetTimeStp(c.date), c.seconds) << c.date.Format("yyyy-MM-dd HH:mm:ss");
        EXPECT_EQ(FarmContainer::GetTimeStp(c.date), c.seconds) << c.date.Format("yyyy-MM-dd HH:mm:ss");
    }
    const char* was = std::getenv("TZ");
    // The text is copied because setenv may invalidate what getenv returned. Afterwards the
    // pointer serves only to tell whether TZ was set at all.
    const std::string saved = was != nullptr ? was : "";
    struct Zone {
        const char* tz;
        int64_t offset;  // local time ahead of UTC
    };
    // The sign in a TZ text runs against the usual one: CST-8 is eight hours ahead of UTC, EST5
    // five hours behind. With CST-8 the epoch renders as 08:00, so midnight of 1970-01-01 comes
    // out as -28800.
    for (const Zone& z : {Zone{"UTC0", 0}, Zone{"CST-8", 8 * 3600}, Zone{"EST5", -5 * 3600}}) {
        setenv("TZ", z.tz, 1);
        // tzset makes the C library read the changed variable; the same is needed after TZ is put
        // back.
        tzset();
        for (const Case& c : cases)
            EXPECT_EQ(Farmfield::GetTimeStpLocal(c.date), c.seconds - z.offset) << z.tz;
    }
    // A variable that was not set is removed again and not left as an empty one, so later tests in
    // the process find the environment as it was.
    if (was != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
