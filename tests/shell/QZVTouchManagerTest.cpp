/*
 * Turns, flicks and pinches a model through injected touches and checks the angles, scale and
 * flags that QZVTouchManager leaves behind; the last test checks which file QZVVideoPlayerSetting
 * gives its player. A drag takes hold only if the camera's ray through the touch hits an object
 * tagged 3D_Item. StartDisplay comes before the gestures, and ResetModel clears the angles between
 * cases. Touches are fed one set a frame, and after a touch has ended the viewer needs one more
 * frame to let go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Collider.h"
#include "engine/standins/VideoPlayer.h"
#include "shell/widgets/QZVTouchManager.h"
#include "shell/widgets/QZVVideoPlayerSetting.h"
#include "support/EngineTest.h"

namespace {
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using QZV_Script::QZVTouchManager;

// The middle of a 1080 x 1920 screen. Drags begin here because the ray from this point meets the
// model.
constexpr Vector2 kCentre{540.f, 960.f};

// A camera 10 units behind a 2-unit model box tagged "3D_Item" at the origin; the screen's
// centre ray hits the model.
class QZVTouchManagerTest : public qvtest::EngineTest {
protected:
    QZVTouchManagerTest() {
        LoadEmptyScene();
        engine::Object* cam = world().CreateObject("ModelCamera");
        cam->localPosition = {0.f, 0.f, -10.f};
        camera = cam->AddComponent<engine::Camera>();
        model = world().CreateObject("Model");
        model->setTag("3D_Item");
        model->AddComponent<engine::Collider>()->size = {2.f, 2.f, 2.f};
        viewer = model->AddComponent<QZVTouchManager>();
        // Assigned before the first frame, so the viewer has its camera when it starts.
        viewer->ModelCamera = engine::Ref<engine::Camera>(camera);
        stepFrames(1);
    }
    void Touches(std::vector<Input::Touch> touches) {
        input().InjectTouches(std::move(touches));
        stepFrames(1);
    }
    void Finger(Vector2 at, Input::TouchPhase phase) { Touches({{0, at, phase}}); }
    void Lift() {
        // Ends where the last move was, so lifting adds no movement of its own.
        Finger(last_, Input::TouchPhase::Ended);
        stepFrames(1);  // the ended touch is gone: the viewer lets go
    }
    // A drag through the given points, one move a frame, then lifted.
    void Drag(const std::vector<Vector2>& moves) {
        // The finger stays down after the last move, so a test can check the angles before it
        // calls Lift. last_ is set here too, which lets Lift work after Drag({}).
        Finger(kCentre, Input::TouchPhase::Began);
        last_ = kCentre;
        for (Vector2 p : moves) {
            Finger(p, Input::TouchPhase::Moved);
            last_ = p;
        }
    }

    engine::Camera* camera = nullptr;
    engine::Object* model = nullptr;
    QZVTouchManager* viewer = nullptr;
    Vector2 last_;
};

TEST_F(QZVTouchManagerTest, UntouchedTheModelTurnsFifteenDegreesASecondAboutUpUntilTouched) {
    EXPECT_EQ(QZVTouchManager::self, viewer);
    stepFrames(30);
    EXPECT_FLOAT_EQ(model->localAngles.y, 0.f) << "off until StartDisplay";
    viewer->StartDisplay();
    // Thirty frames are one second, hence 15 degrees.
    stepFrames(30);
    EXPECT_NEAR(model->localAngles.y, 15.f, 0.05f);
    // A touch without any move is enough to set Touchyet and end the idle spin.
    Drag({});
    Lift();
    EXPECT_TRUE(viewer->Touchyet);
    float after = model->localAngles.y;
    stepFrames(30);
    EXPECT_FLOAT_EQ(model->localAngles.y, after);
    viewer->ResetModel();
    EXPECT_FALSE(viewer->Touchyet);
    EXPECT_EQ(model->localAngles, Vector3{});
    stepFrames(30);
    EXPECT_NEAR(model->localAngles.y, 15.f, 0.05f) << "the idle spin resumes after a reset";
}

TEST_F(QZVTouchManagerTest, ADragTurnsHalfADegreePerPixelAboutTheCamerasAxes) {
    struct Case {
        const char* what;
        Vector2 move;
        Vector3 angles;
    };
    const Case cases[] = {
        {"30 px right: -15 about up", {30.f, 0.f}, {0.f, -15.f, 0.f}},
        {"30 px left: +15 about up", {-30.f, 0.f}, {0.f, 15.f, 0.f}},
        {"30 px up: +15 about right", {0.f, 30.f}, {15.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        viewer->ResetModel();
        viewer->StartDisplay();
        // One step of 30 px at half a degree each gives 15 degrees. Dragging right turns the model
        // by a negative angle about up, dragging up by a positive one about right.
        Drag({kCentre + c.move});
        EXPECT_NEAR(model->localAngles.x, c.angles.x, 1e-3f);
        EXPECT_NEAR(model->localAngles.y, c.angles.y, 1e-3f);
        EXPECT_NEAR(model->localAngles.z, c.angles.z, 1e-3f);
        Lift();
    }
}

TEST_F(QZVTouchManagerTest, AFlickSpinsOnlyWhenItsLastStepIsBeyondTheLimit) {
    struct Case {
        const char* what;
        std::vector<Vector2> moves;
        bool spins;
    };
    // What counts is the step between the last two moved points, not the whole drag: 560 to 585 is
    // 25 px and spins, 560 to 575 is 15 px and does not, and exactly 20 is not beyond the limit. A
    // single moved frame does not spin either, though it covers 60 px.
    const Case cases[] = {
        {"last step 25 px sideways", {{560.f, 960.f}, {585.f, 960.f}}, true},
        {"last step 15 px sideways", {{560.f, 960.f}, {575.f, 960.f}}, false},
        {"last step exactly 20 px", {{560.f, 960.f}, {580.f, 960.f}}, false},
        {"last step 25 px down", {{540.f, 940.f}, {540.f, 915.f}}, true},
        {"a single moved frame", {{600.f, 960.f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        viewer->ResetModel();
        // Cleared by hand, so a spin from the case before cannot pass for one of this case.
        viewer->StartRolling = false;
        viewer->StartDisplay();
        Drag(c.moves);
        Lift();
        EXPECT_EQ(viewer->StartRolling, c.spins);
        EXPECT_FALSE(viewer->TouchUnlocked);
        if (c.spins) {
            Vector3 before = model->localAngles;
            // Two slowing frames from a speed of 10: 10 * 0.98 * 0.98 = 9.604, the value expected
            // below.
            stepFrames(2);
            EXPECT_NE(model->localAngles, before) << "it keeps spinning";
            // The frame that lets go does nothing else; the spin starts in the next one.
            EXPECT_NEAR(viewer->decrease_speed, 10.f * std::pow(0.98f, 2.f), 1e-3f) << "slowing 2 % a frame";
        }
    }
}

TEST_F(QZVTouchManagerTest, APinchScalesOnlyWithinItsLimits) {
    struct Case {
        const char* what;
        float from;
        float spread;  // change of the fingers' distance in pixels
        float to;
    };
    // A hundred pixels change the scale by 1, so 15 px would take 3.9 to 4.05. A result beyond a
    // limit is dropped, not clamped: the scale stays at 3.9, and likewise at 1.05 when 0.95 would
    // come out.
    const Case cases[] = {
        {"3.9 to 4.05 passes the upper limit", 3.9f, 15.f, 3.9f},
        {"1.2 to 1.1", 1.2f, -10.f, 1.1f},
        {"1.05 to 0.95 is below the lower limit", 1.05f, -10.f, 1.05f},
        {"2 to 3", 2.f, 100.f, 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        viewer->StartDisplay();
        model->localScale = {c.from, c.from, c.from};
        Vector2 a{440.f, 960.f}, b{640.f, 960.f};
        Touches({{0, a, Input::TouchPhase::Began}, {1, b, Input::TouchPhase::Began}});
        // Each finger takes half of the change, so the distance goes from 200 to 200 + spread and
        // the midpoint stays on the model.
        Touches({{0, a + Vector2{-c.spread / 2, 0.f}, Input::TouchPhase::Moved},
                 {1, b + Vector2{c.spread / 2, 0.f}, Input::TouchPhase::Moved}});
        EXPECT_NEAR(model->localScale.x, c.to, 1e-4f);
        EXPECT_NEAR(model->localScale.z, c.to, 1e-4f);
        // Two frames without fingers, so the viewer has let go before the next pinch begins.
        Touches({});
        stepFrames(1);
    }
}

TEST_F(QZVTouchManagerTest, ATouchOnAnObjectTaggedOtherwiseDoesNotGrabTheModel) {
    // Only the tag changes. The collider is still in the ray's path, so the tag alone decides.
    model->setTag("Untagged");
    viewer->StartDisplay();
    Drag({{570.f, 960.f}});
    EXPECT_FALSE(viewer->TouchUnlocked);
    EXPECT_FALSE(viewer->Touchyet);
    // The 30 px drag to the right would have made this angle negative; the idle spin makes it
    // positive.
    EXPECT_GT(model->localAngles.y, 0.f) << "still the idle spin, not the drag";
}

TEST_F(QZVTouchManagerTest, TheVideoFileIsTakenWhenItExistsAndTheFolderIsMadeEitherWay) {
    std::string folder = engine::Application::persistentDataPath() + "/VideoRoom/";
    auto make = [this](const std::string& name) {
        engine::Object* o = world().CreateObject(name);
        auto* player = o->AddComponent<engine::VideoPlayer>();
        player->url = "builtin.mp4";
        auto* setting = o->AddComponent<QZV_Script::QZVVideoPlayerSetting>();
        // The url and VP are both set before the frame is stepped, so the setting finds them when
        // it starts.
        setting->VP = engine::Ref<engine::VideoPlayer>(player);
        stepFrames(1);
        return player;
    };
    EXPECT_EQ(make("Absent")->url, "builtin.mp4");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Relies on the folder made by the first call, since ofstream creates no directories. The
    // temporary stream closes at the end of the statement, so the file is complete before the
    // second player looks for it.
    std::ofstream(folder + "ARpromotion.mp4") << "video";
    EXPECT_EQ(make("Present")->url, folder + "ARpromotion.mp4");
}

}  // namespace
