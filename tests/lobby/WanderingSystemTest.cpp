/*
 * Runs the wandering content frame by frame and checks the walking figure, its name tag and the
 * pets placed at their points. Build makes the scene without stepping it, so a test can swap the
 * model library, the canvas scale or the points before the first frame reads them; Start is Build
 * plus that frame. Pets appear only when SetPetModelLocation is called, after the first frame has
 * collected the points. Tests that loop over seeds call Clear between builds. The last tag choice
 * lives in the static tagNum, which outlasts each system, so the tests of the draw set it
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "WanderingFixture.h"
#include "combat/PetsEntity.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Collider.h"
#include "engine/standins/NavigationAgent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using wandertest::WanderingTest;

// Distance over all three axes, y included. The walk test measures both the 1.4 stopping limit and
// the final arrival with it.
float Flat(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }

// --- The figure ---------------------------------------------------------------------------------

TEST_F(WanderingTest, TheRoleLookIsPlacedAtARoutePointWithBrakingOff) {
    // Collects the route points chosen over twelve seeds. A single build could only show that its
    // index is in range, not that both points can be drawn.
    std::set<int> locations;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Start(seed);
        ASSERT_NE(figure(), nullptr);
        EXPECT_EQ(figure()->name(), "model_ab(Clone)");
        ASSERT_GE(ws().playerLocation, 0);
        // The range is asserted before the index is used below, so a bad value ends the test
        // instead of reading past the list.
        ASSERT_LT(ws().playerLocation, 2);
        EXPECT_EQ(figure()->parent(), ws().playerRouteList[ws().playerLocation]);
        EXPECT_EQ(ws().playerRouteList.size(), 2u);
        EXPECT_EQ(ws().petPointList.size(), static_cast<size_t>(WanderingContent::kPetPoints));
        EXPECT_FALSE(agent()->autoBraking);
        // The look is a fighter model; the lobby sets up no bars for it.
        ASSERT_NE(figure()->GetComponent<Quorvale::PetsEntity>(), nullptr);
        EXPECT_FALSE(figure()->GetComponent<Quorvale::PetsEntity>()->UI_entity);
        EXPECT_EQ(ws().transformText->text, "Ann");
        locations.insert(ws().playerLocation);
        // The next Start makes another camera, canvas and system, so this build's objects must be
        // gone first.
        Clear();
    }
    EXPECT_EQ(locations.size(), 2u) << "either route point";
}

// Each walk: a target at height 0 within 10 of the route point on x and z, the agent at 1.5 and
// 1.4, the figure turned towards it, "Blend" falling from 1 while it walks, 0 once it is there,
// then a rest of 6 s before the next target.
TEST_F(WanderingTest, TheFigureReachesEachDestinationThenRestsSixSeconds) {
    Start(11);
    Vector3 route = ws().playerRouteList[ws().playerLocation]->position();
    // A point far outside the 10-unit range, so the first target always differs from it.
    Vector3 previous{1e9f, 0.f, 0.f};
    for (int walk = 0; walk < 3; ++walk) {
        Vector3 target = agent()->destination();
        ASSERT_TRUE(agent()->hasPath());
        EXPECT_NE(target, previous) << "walk " << walk;
        EXPECT_EQ(target.y, 0.f);
        EXPECT_LE(std::abs(target.x - route.x), 10.f);
        EXPECT_LE(std::abs(target.z - route.z), 10.f);
        EXPECT_FLOAT_EQ(agent()->speed, 1.5f);
        EXPECT_FLOAT_EQ(agent()->stoppingDistance, 1.4f);
        // Turns the forward axis by the figure's angles and compares it with the direction to the
        // target. A dot product above 0.999 allows an error of about 2.5 degrees.
        Vector3 facing = engine::Camera::Rotate(figure()->localAngles, {0.f, 0.f, 1.f});
        Vector3 toward = (target - figure()->position()).normalized();
        EXPECT_GT(Vector3::Dot(facing, toward), 0.999f) << "walk " << walk;

        // Starts above the highest blend, so the first reading passes the falling check even when
        // it is 1.
        float lastBlend = 2.f;
        int frames = 0;
        // Steps singly to read the blend on each frame. The frame count keeps a figure that never
        // arrives from hanging the test.
        while (Flat(figure()->position(), target) > 1.4f) {
            stepFrames(1);
            ASSERT_LT(++frames, 1000) << "walk " << walk << " never arrived";
            // The distance is checked again after the step, because the frame that brings the
            // figure within 1.4 may already have ended the walk and set the blend to 0.
            if (Flat(figure()->position(), target) > 1.4f) {
                EXPECT_GT(blend(), 0.f);
                EXPECT_LE(blend(), 1.f + 1e-5f);
                EXPECT_LT(blend(), lastBlend);
                lastBlend = blend();
            }
        }
        stepFrames(1);
        EXPECT_EQ(blend(), 0.f) << "walk " << walk;
        // Without braking the agent walks on to the point itself during the rest.
        stepSeconds(5.5);
        EXPECT_LT(Flat(figure()->position(), target), 1e-3f);
        EXPECT_EQ(agent()->destination(), target) << "still resting";
        // The 5.5 s before stay inside the rest of 6 s, and these 0.6 s bring the total to 6.1 s,
        // just past its end.
        stepSeconds(0.6);
        EXPECT_NE(agent()->destination(), target) << "a new target after 6 s";
        previous = target;
    }
}

// Covers the second way a walk ends, the frame limit. Start has already set the target, so the
// frames are counted from there.
TEST_F(WanderingTest, AFigureThatNeverArrivesRestsAfterAThousandFrames) {
    Start(5);
    // Holds the agent in place while it keeps its destination, so the distance never shrinks and
    // only the frame limit can end the walk.
    agent()->isStopped = true;
    Vector3 target = agent()->destination();
    stepFrames(999);
    EXPECT_FLOAT_EQ(blend(), 1.f) << "it has not moved";
    stepFrames(1);
    EXPECT_EQ(blend(), 0.f) << "the 1000th frame ends the walk";
    // At 30 frames a second the rest of 6 s is 180 frames: after 179 the target still stands, and
    // the next frame replaces it.
    stepFrames(179);
    EXPECT_EQ(agent()->destination(), target);
    stepFrames(1);
    EXPECT_NE(agent()->destination(), target) << "6 s of rest, then a new target";
}

// Slot 0 without a name, or a figure model that lacks parts: no crash, the figure stands or is
// not there, and the tag stays where it is.
struct FigureCase {
    // Added to the failure messages to tell which case failed.
    const char* what;
    bool named;
    bool agent;
    bool animator;
    // Number of child objects under the figure. The tag follows child 3, so it needs at least
    // four.
    int children;
    // The expected outcome: whether a figure exists after the first frame, and in the next field
    // whether its agent has a path 60 frames later.
    bool placed;
    bool walks;
};

class FigureCases : public WanderingTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(FigureCases, AMissingPartIsHandled) {
    const FigureCase c = GetParam();
    // Only the name is cleared; the model reference still points to the look. The missing name
    // alone must keep the figure away.
    if (!c.named) player_->PetsbackPack[0]->Name.clear();
    Build(3);
    // Replaced after Build and before the first frame, which is when the figure is made. The case
    // is captured by value because the system keeps this function after the test body ends.
    ws().modelLibrary = [c](const std::string& name) {
        if (name != kLook) return engine::ObjectTemplate();
        return engine::ObjectTemplate("Figure", [c](engine::World& w) {
            engine::Object* root = w.CreateObject("Figure");
            if (c.agent) root->AddComponent<engine::NavigationAgent>();
            if (c.animator) root->AddComponent<engine::Animator>();
            for (int i = 0; i < c.children; ++i) w.CreateObject("Part" + std::to_string(i), root);
            return root;
        });
    };
    Vector2 tagAt = ws().transformImage->anchoredPosition();
    stepFrames(1);
    EXPECT_EQ(figure() != nullptr, c.placed) << c.what;
    stepFrames(60);
    if (figure() != nullptr) {
        auto* a = figure()->GetComponent<engine::NavigationAgent>();
        EXPECT_EQ(a != nullptr && a->hasPath(), c.walks) << c.what;
        // The figure is a child of its route point, so a zero local position means it has not left
        // that point.
        EXPECT_EQ(figure()->localPosition, Vector3{}) << c.what << ": it stands at the route point";
    }
    // Only a missing figure or a missing child 3 must leave the tag alone. The two cases with four
    // children make no claim about its position.
    if (c.children < 4 || !c.placed) {
        EXPECT_EQ(ws().transformImage->anchoredPosition(), tagAt) << c.what;
    }
}

// The last case lacks the agent as well as child 3, so its figure is placed but does not walk.
INSTANTIATE_TEST_SUITE_P(
    Figures, FigureCases,
    ::testing::Values(FigureCase{"slot 0 has no name", false, true, true, 4, false, false},
                      FigureCase{"no navigation agent", true, false, true, 4, true, false},
                      FigureCase{"no animator", true, true, false, 4, true, false},
                      FigureCase{"no child 3 for the tag", true, false, true, 2, true, false}));

TEST_F(WanderingTest, WithoutAnAgentTheWalkEndsWithOneLogLine) {
    Build(3);
    ws().modelLibrary = [](const std::string&) {
        return engine::ObjectTemplate("Figure", [](engine::World& w) {
            engine::Object* root = w.CreateObject("Figure");
            root->AddComponent<engine::Animator>();
            return root;
        });
    };
    // The figure is placed in this frame, and the 20 s after it would hold several walks and
    // rests. A message repeated on each try would push the count above one.
    stepFrames(1);
    stepSeconds(20);
    EXPECT_EQ(log().Count("no navigation agent"), 1) << log().Dump();
}

TEST_F(WanderingTest, NoRoutePointPlacesNoFigure) {
    Build(3);
    // Loops over a copy of the child list, since destroying a child changes the original. The pet
    // points are children too and go with the route points.
    for (engine::Object* child : std::vector<engine::Object*>(ws().object()->children()))
        world().DestroyImmediate(child);
    stepFrames(2);
    EXPECT_EQ(figure(), nullptr);
    EXPECT_TRUE(log().Contains("no route point")) << log().Dump();
}

// --- The name tag -------------------------------------------------------------------------------

TEST_F(WanderingTest, TheTagFollowsTheFigureOnTheCanvasScale) {
    Build(21);
    // Set before the first frame so that every tag position uses it. A scale of 1 would not show
    // whether the division by it is done.
    canvas_->scaleFactor = 2.f;
    stepFrames(1);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 8; ++i) {
        stepFrames(14);
        // The tag moves in the frame step before the agent's step of that frame.
        Vector3 anchor = figure()->GetChild(3)->position();
        stepFrames(1);
        Vector3 screen = camera_->WorldToScreen(anchor);
        // Screen pixels become an offset from the centre at 540, 960, divided by the canvas scale.
        // A figure at screen x 740 puts the tag at (740 - 540) / 2 = 100.
        Vector2 want{(screen.x - 540.f) / 2.f, (screen.y - 960.f) / 2.f};
        Vector2 got = ws().transformImage->anchoredPosition();
        EXPECT_NEAR(got.x, want.x, 0.01f) << i;
        EXPECT_NEAR(got.y, want.y, 0.01f) << i;
        seen.insert({static_cast<int>(got.x), static_cast<int>(got.y)});
    }
    // Positions are cut to whole units, so tiny shifts do not count as movement. More than three
    // of the eight samples must differ.
    EXPECT_GT(seen.size(), 3u) << "the tag moved with the figure";
}

// Three backgrounds: the first choice of a program never shows 0, no choice repeats the one
// before, and the name is black on background 0 only.
TEST_F(WanderingTest, TagChoiceNeverRepeatsAndSkipsZeroFirst) {
    Start(1);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Puts the static choice back to its starting value, so each seed replays a first visit.
        // As previous also starts at 0, the comparison below covers the rule that 0 is never shown
        // first.
        WanderingSystem::tagNum = 0;
        random_.Seed(seed);
        int previous = 0;
        for (int visit = 0; visit < 6; ++visit) {
            ws().RandomDecideTag();
            int now = WanderingSystem::tagNum;
            ASSERT_GE(now, 0);
            ASSERT_LT(now, 3);
            EXPECT_NE(now, previous) << "seed " << seed << " visit " << visit;
            EXPECT_EQ(ws().PlayerNameImage->sprite, ws().role_tag[now]);
            EXPECT_EQ(ws().transformText->color, now == 0 ? engine::Color::black() : engine::Color::white());
            previous = now;
        }
    }
}

TEST_F(WanderingTest, TheFirstVisitOfAProgramShowsANonZeroBackground) {
    Start(9);
    EXPECT_NE(WanderingSystem::tagNum, 0);
    EXPECT_EQ(ws().PlayerNameImage->sprite, ws().role_tag[WanderingSystem::tagNum]);
}

// With fewer than two backgrounds the draw cannot differ from the last one: it must still end.
TEST_F(WanderingTest, FewerThanTwoBackgroundsEndTheDraw) {
    Start(2);
    // With one background the only index is 0, which is also the last choice, so drawing until the
    // number differs would never finish.
    ws().role_tag = {"ui/only"};
    ws().PlayerNameImage->sprite = "before";
    WanderingSystem::tagNum = 0;
    ws().RandomDecideTag();
    EXPECT_EQ(WanderingSystem::tagNum, 0);
    EXPECT_EQ(ws().PlayerNameImage->sprite, "ui/only");
    EXPECT_EQ(ws().transformText->color, engine::Color::black());

    // With no background at all there is nothing to index: the call logs and leaves the sprite as
    // it was.
    ws().role_tag.clear();
    ws().PlayerNameImage->sprite = "kept";
    ws().RandomDecideTag();
    EXPECT_EQ(ws().PlayerNameImage->sprite, "kept");
    EXPECT_TRUE(log().Contains("no tag background")) << log().Dump();
}

// --- The pets -----------------------------------------------------------------------------------

struct PetCase {
    // Pet points left in the scene, and below it the pets owned. The smaller of the two caps how
    // many can be placed.
    int points;
    int owned;
    // Smallest and, below, largest count expected. With 2 points and 6 pets these are 1 and 2.
    int least;
    int most;
};

class PetCases : public WanderingTest, public ::testing::WithParamInterface<PetCase> {};

// Over many seeds: a count within the bounds (both seen when they differ), distinct pets at the
// first points, and for each a hidden view model 180 times the size, tagged and on layer 9.
TEST_P(PetCases, ARandomChoiceStandsAtDistinctPoints) {
    const PetCase c = GetParam();
    OwnPets(c.owned);
    std::set<int> counts;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Build(seed);
        // Removes points from the highest index down, so the lower indices that petPoint uses stay
        // valid. It happens before the first frame, which builds the list of points.
        for (int i = WanderingContent::kPetPoints - 1; i >= c.points; --i)
            world().DestroyImmediate(petPoint(i));
        stepFrames(1);
        ws().SetPetModelLocation();
        int placed = static_cast<int>(ws().PetViewModel.size());
        counts.insert(placed);
        ASSERT_GE(placed, c.least) << "seed " << seed;
        ASSERT_LE(placed, c.most) << "seed " << seed;
        ASSERT_EQ(ws().PetModelName.size(), ws().PetViewModel.size());
        std::set<std::string> names;
        // The first points are filled without gaps, so point i, view model i and name i belong to
        // the same pet. Points from placed on must be empty.
        for (int i = 0; i < c.points; ++i) {
            engine::Object* point = petPoint(i);
            if (i >= placed) {
                EXPECT_EQ(point->childCount(), 0) << "seed " << seed << " point " << i;
                continue;
            }
            ASSERT_EQ(point->childCount(), 1) << "seed " << seed << " point " << i;
            engine::Object* model = point->GetChild(0);
            names.insert(model->name());
            engine::Object* view = ws().PetViewModel[i].get();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->name(), model->name());
            EXPECT_EQ(ws().PetModelName[i], model->name());
            EXPECT_EQ(view->parent(), ws().QZV3DTouch_Trans);
            EXPECT_EQ(view->tag(), "3D_Item");
            EXPECT_EQ(view->layer(), 9);
            EXPECT_EQ(view->localScale, Vector3::Scale(model->localScale, Vector3{180.f, 180.f, 180.f}));
            EXPECT_FALSE(view->activeSelf());
            EXPECT_TRUE(model->activeSelf());
        }
        // Each owned pet has a model of its own, so a pet placed twice would make this set smaller
        // than the count.
        EXPECT_EQ(static_cast<int>(names.size()), placed) << "seed " << seed << ": pets are distinct";
        Clear();
    }
    // The set is sorted, so its first and last entries are the extremes over the 30 seeds. Both
    // bounds must actually occur, not merely hold.
    EXPECT_EQ(*counts.begin(), c.least);
    EXPECT_EQ(*counts.rbegin(), c.most);
}

INSTANTIATE_TEST_SUITE_P(Pets, PetCases,
                         ::testing::Values(PetCase{5, 2, 1, 2}, PetCase{5, 1, 1, 1}, PetCase{2, 6, 1, 2},
                                           PetCase{5, 9, 1, 5}));

// The only pet is assigned to the blocked point and is not moved to a free one, so the other four
// points stay empty.
TEST_F(WanderingTest, APointHoldingTwoChildrenGetsNoPetThoughThePetCounts) {
    OwnPets(1);
    Start(4);
    world().CreateObject("Rock", petPoint(0));
    world().CreateObject("Bush", petPoint(0));
    ws().SetPetModelLocation();
    EXPECT_EQ(petPoint(0)->childCount(), 2);
    EXPECT_TRUE(ws().PetViewModel.empty());
    for (int i = 1; i < WanderingContent::kPetPoints; ++i) EXPECT_EQ(petPoint(i)->childCount(), 0);
}

TEST_F(WanderingTest, APetWithoutAModelIsSkipped) {
    OwnPets(1);
    player_->NewPetsBackPack->at(0)->ModelObject.clear();
    Start(4);
    ws().SetPetModelLocation();
    EXPECT_EQ(petPoint(0)->childCount(), 0);
    EXPECT_TRUE(ws().PetViewModel.empty());
}

TEST_F(WanderingTest, NoOwnedPetPlacesNothing) {
    Start(4);
    ws().SetPetModelLocation();
    // The logged text says that there are no pets and so none are spawned.
    EXPECT_TRUE(log().Contains("無寵物 故不生成")) << log().Dump();
    for (int i = 0; i < WanderingContent::kPetPoints; ++i) EXPECT_EQ(petPoint(i)->childCount(), 0);
    EXPECT_TRUE(ws().PetViewModel.empty());
}

TEST_F(WanderingTest, NoPetPointPlacesNothing) {
    OwnPets(3);
    Build(4);
    for (int i = WanderingContent::kPetPoints - 1; i >= 0; --i) world().DestroyImmediate(petPoint(i));
    stepFrames(1);
    ASSERT_TRUE(ws().petPointList.empty());
    ws().SetPetModelLocation();
    EXPECT_TRUE(ws().PetViewModel.empty());
    EXPECT_TRUE(log().Contains("no pet point")) << log().Dump();
}

TEST_F(WanderingTest, ALowestLimitAboveWhatFitsPlacesWhatFits) {
    OwnPets(2);
    Build(4);
    // The lower bound of 4 exceeds the 2 owned pets and has to give way to them. The result is
    // then exactly 2, not a draw between 1 and 2.
    ws().SpawnLowestLimit = 4;
    stepFrames(1);
    ws().SetPetModelLocation();
    EXPECT_EQ(ws().PetViewModel.size(), 2u);
}

// A second placing keeps the names in step with the copies, so the display shows the tapped pet.
TEST_F(WanderingTest, ASecondPlacingKeepsNamesAndCopiesInStep) {
    // Names and view models are matched by index alone, so a list that grew or was cleared without
    // the other would pair a pet with the wrong name.
    OwnPets(3);
    Start(8);
    ws().SetPetModelLocation();
    ws().SetPetModelLocation();
    ASSERT_EQ(ws().PetModelName.size(), ws().PetViewModel.size());
    for (size_t i = 0; i < ws().PetViewModel.size(); ++i)
        EXPECT_EQ(ws().PetModelName[i], ws().PetViewModel[i]->name());
}

}  // namespace
