/*
 * Builds a scroll view with a RowCacheScrollList on a test canvas and checks how its small pool of
 * views is laid out, refilled and moved as the content scrolls. Make wires the list's size, fill
 * and pull callbacks to recorders in the fixture, Init then passes a row count, and the tests
 * compare the recorded calls with the views' names, texts and offsets. The callbacks must be in
 * place before Init, since the layout is worked out from the sizes they return. With rows of 238,
 * padding 10 and spacing 2, row i starts at 10 + 240 * i.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "shell/widgets/RowCacheScrollList.h"
#include "support/UiTest.h"

using engine::UiBuilder;
using Direction = RowCacheScrollList::Direction;

namespace {

// type 0 makes a vertical list and type 1 a horizontal one. rowSize is measured along the scroll
// axis, so it is a height for type 0 and a width for type 1.
struct ListSetup {
    int type = 0;
    engine::Vector2 viewport{1080.f, 1200.f};
    int rowSize = 238;
    // Rich-text labels on every n-th view made (0: none).
    int richEvery = 1;
};

class RowCacheScrollListTest : public qvtest::UiTest {
protected:
    // Points list and scroll at the newly built list. Both belong to the canvas made here, so
    // neither pointer may be used once that canvas is destroyed, until the next Make sets them
    // again.
    RowCacheScrollList* Make(const ListSetup& setup) {
        engine::Object* canvas = MakeCanvas("Canvas")->object();
        bool vertical = setup.type == 0;
        // The content has the viewport's size across the scroll axis and 0 along it. The list sets
        // the long side itself when it knows its rows.
        engine::Vector2 content =
            vertical ? engine::Vector2{setup.viewport.x, 0.f} : engine::Vector2{0.f, setup.viewport.y};
        scroll = UiBuilder::CreateScrollView(canvas, "List", {0.f, 0.f}, setup.viewport, content);
        scroll->horizontal = !vertical;
        scroll->vertical = vertical;
        // The content stops where the finger leaves it, so a drag scrolls by a known distance.
        scroll->decelerationRate = 0.f;
        list = scroll->object()->AddComponent<RowCacheScrollList>();
        list->Type = setup.type;
        int rich = setup.richEvery;
        // made is held by the lambda, so the count of built views starts from 0 with each Make.
        list->Prefab = engine::ObjectTemplate("Row", [rich, made = 0](engine::World& w) mutable {
            engine::Object* row = w.CreateObject("Row");
            row->AddComponent<engine::UiRect>();
            row->AddComponent<engine::Image>();
            UiBuilder::CreateLabel(row, "Text", "", {0.f, 0.f}, {200.f, 40.f});
            // Testing rich > 0 first also keeps the modulo from dividing by zero when rich labels
            // are turned off.
            if (rich > 0 && made % rich == 0)
                UiBuilder::CreateRichLabel(row, "Rich", "", {0.f, 0.f}, {200.f, 40.f});
            ++made;
            return row;
        });
        int size = setup.rowSize;
        // Both size handlers are set whatever the direction, so the same helper serves vertical
        // and horizontal lists.
        list->OnHeight.Add([size](int) { return size; });
        list->OnWidth.Add([size](int) { return size; });
        list->OnFill.AddListener(
            [this](int index, engine::Object* view, const RowCacheScrollList::Images&,
                   const RowCacheScrollList::Labels& labels, const RowCacheScrollList::Buttons&,
                   const RowCacheScrollList::CanvasGroups&, const RowCacheScrollList::Animators&) {
                // The view is kept with the index so that a test can tell which pooled view
                // received the row, not only that the row was filled.
                fills.emplace_back(index, view);
                // An index past the end of data gives "?" and no out-of-range read, so a test may
                // let data and the list's row count differ.
                std::string text =
                    index < static_cast<int>(data.size()) ? data[static_cast<size_t>(index)] : "?";
                if (!labels.empty() && labels[0]) labels[0]->text = text;
            });
        list->OnFillTmp.AddListener(
            [this](int index, engine::Object*, const RowCacheScrollList::RichLabels&) {
                richFills.push_back(index);
            });
        list->OnPull.AddListener([this](Direction d) { pulls.push_back(d); });
        stepFrames(1);
        return list;
    }

    // data is filled before InitData because the fill handler reads the row texts from it.
    void Init(int count) {
        data.clear();
        for (int i = 0; i < count; ++i) data.push_back("row " + std::to_string(i));
        list->InitData(count);
        stepFrames(1);
    }

    // Vertical lists place later rows at more negative y, horizontal ones at larger positive x.
    // Row 1 is at -250 in the usual vertical list and at 172 in one with items of 160.
    float ViewOffset(const engine::Object* view) const {
        auto* r = view->GetComponent<engine::UiRect>();
        return list->isVertical() ? r->anchoredPosition().y : r->anchoredPosition().x;
    }

    // Names come in slot order, which stops matching the order on screen once a view has been
    // moved to a later row.
    std::vector<std::string> ViewNames() const {
        std::vector<std::string> out;
        for (const auto& v : list->views()) out.push_back(v->name());
        return out;
    }

    // Counts active views. The pool can be larger than the number of rows, and its spare views
    // stay inactive.
    int ShownViews() const {
        int n = 0;
        for (const auto& v : list->views()) n += v->activeSelf() ? 1 : 0;
        return n;
    }

    // For vertical lists: the value grows towards later rows and drops below 0 while the content
    // is pulled past the top.
    float ContentOffset() const { return list->content()->anchoredPosition().y; }

    // A drag that starts in the viewport's middle; the scroll view takes it past the drag threshold.
    void Drag(engine::Vector2 delta, int frames = 10) {
        engine::UiDriver::Result r = driver().Drag("Canvas/List", delta, frames);
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(r.ok) << r.error;
        Settle();
    }

    engine::ScrollView* scroll = nullptr;
    RowCacheScrollList* list = nullptr;
    std::vector<std::string> data;
    std::vector<std::pair<int, engine::Object*>> fills;
    std::vector<int> richFills;
    std::vector<Direction> pulls;
};

// pool counts the views built and shown the active ones. They differ when there are few rows: 3
// rows still get a pool of 9, with 3 shown. firstOffsets covers the leading slots only.
struct LayoutCase {
    const char* name;
    ListSetup setup;
    int rows;
    int pool;
    int shown;
    std::vector<float> firstOffsets;
    float contentSize;
};

// The content size is the sum of the rows, 20 for the padding at both ends and 2 for each gap
// between rows. Three rows of 238 give 714 + 20 + 4 = 738, with two gaps and not three.
TEST_F(RowCacheScrollListTest, PoolRowOffsetsAndContentSizeFollowTheRowSizes) {
    const std::vector<LayoutCase> cases = {
        // round(1200 / 238) + 4; padding 10, spacing 2.
        {"vertical 40 rows",
         {0, {1080.f, 1200.f}, 238, 1},
         40,
         9,
         9,
         {-10.f, -250.f, -490.f},
         40 * 238 + 20 + 2 * 39},
        {"vertical 3 rows",
         {0, {1080.f, 1200.f}, 238, 1},
         3,
         9,
         3,
         {-10.f, -250.f, -490.f},
         3 * 238 + 20 + 2 * 2},
        // 1071 / 238 = 4.5 rounds to the even 4.
        {"half rounds to even",
         {0, {1080.f, 1071.f}, 238, 1},
         40,
         8,
         8,
         {-10.f, -250.f},
         40 * 238 + 20 + 2 * 39},
        // round(1080 / 160) + 4, positions grow rightwards.
        {"horizontal 20 items",
         {1, {1080.f, 300.f}, 160, 1},
         20,
         11,
         11,
         {10.f, 172.f, 334.f},
         20 * 160 + 20 + 2 * 19},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.setup);
        Init(c.rows);
        EXPECT_EQ(list->poolSize(), c.pool);
        EXPECT_EQ(ShownViews(), c.shown);
        for (size_t i = 0; i < c.firstOffsets.size(); ++i) {
            const engine::Object* view = list->views()[i].get();
            // In a fresh layout slot i holds row i, and the view is named after its row.
            EXPECT_EQ(view->name(), std::to_string(i));
            EXPECT_FLOAT_EQ(ViewOffset(view), c.firstOffsets[i]);
        }
        engine::Vector2 size = list->content()->size();
        EXPECT_FLOAT_EQ(list->isVertical() ? size.y : size.x, c.contentSize);
        EXPECT_EQ(fills.size(), static_cast<size_t>(c.shown)) << "only shown rows are filled";
        // The next case builds another canvas under the same name, and Drag finds its list by
        // path, so the old canvas goes first. The frame after it lets the removal finish.
        world().Destroy(scroll->object()->parent());
        stepFrames(1);
        fills.clear();
    }
}

TEST_F(RowCacheScrollListTest, UpdateVisibleRefillsOnlyTheShownRowsInPlace) {
    Make({});
    Init(3);
    fills.clear();
    // Only the texts change, not the count, so the views must keep their places while their labels
    // are rewritten.
    data = {"c", "b", "a"};
    list->UpdateVisible();
    ASSERT_EQ(fills.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fills[static_cast<size_t>(i)].first, i);
    EXPECT_EQ(list->views()[0]->Find("Text")->GetComponent<engine::Label>()->text, "c");
    EXPECT_FLOAT_EQ(ViewOffset(list->views()[2].get()), -490.f);
}

TEST_F(RowCacheScrollListTest, ScrollingOnARowMovesOneViewToTheEndAndFillsItOnce) {
    Make({});
    Init(40);
    fills.clear();
    engine::Object* first = list->views()[0].get();
    // One row (248 with padding) and a little: the step count moves on once past the first row.
    Drag({0.f, 330.f});
    float offset = ContentOffset();
    // Row 0 ends at 248 and row 1 at 488. An offset between these bounds therefore has exactly one
    // row scrolled out, even though the drag threshold makes the distance inexact.
    ASSERT_GT(offset, 280.f);
    ASSERT_LT(offset, 410.f);
    ASSERT_EQ(fills.size(), 1u);
    // The pool showed rows 0 to 8, so the next one needed is 9. It goes to the view that held row
    // 0, now placed at -(9 * 240 + 10) = -2170.
    EXPECT_EQ(fills[0].first, 9);
    EXPECT_EQ(fills[0].second, first);
    EXPECT_EQ(first->name(), "9");
    EXPECT_FLOAT_EQ(ViewOffset(first), -(9 * 240.f + 10.f));
    EXPECT_EQ(ViewNames(), (std::vector<std::string>{"9", "1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(list->views()[0]->Find("Text")->GetComponent<engine::Label>()->text, "row 9");
}

// With an offset between 280 and 410 the viewport ends between 1480 and 1610. Row 6 starts at 1450
// and is in view, row 7 starts at 1690 and is not, hence the loop over rows 1 to 6.
TEST_F(RowCacheScrollListTest, TheDumpShowsTheVisibleRowsInOrderAfterRecycling) {
    Make({});
    Init(40);
    Drag({0.f, 330.f});
    std::string dump = driver().Dump();
    // Row 0 has scrolled out; row 9's view comes first among the children but lies below the viewport.
    EXPECT_EQ(dump.find("row 0"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("row 9"), std::string::npos) << dump;
    size_t at = 0;
    for (int row = 1; row <= 6; ++row) {
        size_t next = dump.find("label List/Viewport/Content/" + std::to_string(row) + "/Text: row " +
                                std::to_string(row));
        ASSERT_NE(next, std::string::npos) << row << "\n" << dump;
        // Positions in the dump must increase, which proves the order follows the screen and not
        // the slots.
        EXPECT_GT(next, at);
        at = next;
    }
}

TEST_F(RowCacheScrollListTest, HorizontalListsNeverFillRichTextAndVerticalOnesOnlyWhereAViewHasSome) {
    Make({1, {1080.f, 300.f}, 160, 1});
    Init(20);
    EXPECT_FALSE(fills.empty());
    EXPECT_TRUE(richFills.empty());
    world().Destroy(scroll->object()->parent());
    stepFrames(1);

    // Every other view made holds a rich-text label.
    Make({0, {1080.f, 1200.f}, 238, 2});
    Init(40);
    // The first layout gives row i to the i-th view made, so the rows with rich text are those of
    // the even views among the nine.
    EXPECT_EQ(richFills, (std::vector<int>{0, 2, 4, 6, 8}));
}

TEST_F(RowCacheScrollListTest, APullPastTheThresholdCallsOnPullOnceAShortOneOnlyShowsThePullText) {
    Make({});
    Init(40);
    // A short pull: the content goes down about 100, past the label distance (85) but not 127.5.
    input().InjectPointerDown(At({0.f, 0.f}));
    stepFrames(1);
    engine::Vector2 at = At({0.f, 0.f});
    // The loop watches the content and not the finger, because the two need not travel equally
    // far. It stops once the content is 100 down, or after 10 moves.
    for (int i = 1; i <= 10 && ContentOffset() > -100.f; ++i) {
        at.y -= 20.f;
        input().InjectPointerMove(at);
        stepFrames(1);
    }
    float pulled = -ContentOffset();
    ASSERT_GT(pulled, 85.f);
    ASSERT_LT(pulled, 127.5f);
    engine::Object* top = list->object()->Find("Viewport/TopLabel");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->activeSelf());
    EXPECT_EQ(top->GetComponent<engine::Label>()->text, "Pull to refresh");
    input().InjectPointerUp(at);
    stepFrames(30);
    EXPECT_TRUE(pulls.empty());
    EXPECT_FALSE(top->activeSelf());

    Drag({0.f, -500.f});
    EXPECT_EQ(pulls, (std::vector<Direction>{Direction::Top}));
    // More frames pass after the release to show that one long pull is not reported again while
    // the content settles.
    stepFrames(30);
    EXPECT_EQ(pulls.size(), 1u);
}

// The bottom and right cases use 3 rows, so the content (738 of 1200, 504 of 1080) is shorter than
// the viewport. Its far end is in reach at once, without scrolling through the list first.
TEST_F(RowCacheScrollListTest, PullsPastEitherEndOfEitherKindOfListReportTheirEnd) {
    struct Case {
        const char* name;
        ListSetup setup;
        int rows;
        engine::Vector2 drag;
        Direction expected;
        const char* label;
    };
    const std::vector<Case> cases = {
        {"top", {0, {1080.f, 1200.f}, 238, 1}, 40, {0.f, -500.f}, Direction::Top, "Viewport/TopLabel"},
        // Rows shorter than the view: pulling up is a pull at the bottom.
        {"bottom", {0, {1080.f, 1200.f}, 238, 1}, 3, {0.f, 500.f}, Direction::Bottom, "Viewport/BottomLabel"},
        {"left", {1, {1080.f, 300.f}, 160, 1}, 20, {500.f, 0.f}, Direction::Left, "Viewport/LeftLabel"},
        {"right", {1, {1080.f, 300.f}, 160, 1}, 3, {-500.f, 0.f}, Direction::Right, "Viewport/RightLabel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.setup);
        Init(c.rows);
        engine::Object* label = list->object()->Find(c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->activeSelf());
        Drag(c.drag);
        EXPECT_EQ(pulls, (std::vector<Direction>{c.expected}));
        world().Destroy(scroll->object()->parent());
        stepFrames(1);
        pulls.clear();
    }
}

// Back at the start with the first slot showing a later row (a jump, a fast fling back), the list
// lays itself out again from row 0.
TEST_F(RowCacheScrollListTest, BackAtTheStartWithTheFirstSlotElsewhereTheListLaysItselfOutAgain) {
    struct Case {
        const char* name;
        ListSetup setup;
        engine::Vector2 drag;
        float firstOffset;
    };
    const std::vector<Case> cases = {
        {"vertical", {0, {1080.f, 1200.f}, 238, 1}, {0.f, 330.f}, -10.f},
        {"horizontal", {1, {1080.f, 300.f}, 160, 1}, {-400.f, 0.f}, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.setup);
        Init(40);
        engine::Object* first = list->views()[0].get();
        Drag(c.drag);
        // Without this check the test could pass on a drag too short to move the first view to
        // another row.
        ASSERT_NE(first->name(), "0");
        // Setting the position directly skips the rows in between, so the list cannot step back
        // one row at a time.
        list->content()->setAnchoredPosition({0.f, 0.f});
        stepFrames(2);
        EXPECT_EQ(first->name(), "0");
        EXPECT_FLOAT_EQ(ViewOffset(first), c.firstOffset);
        world().Destroy(scroll->object()->parent());
        stepFrames(1);
    }
}

TEST_F(RowCacheScrollListTest, ASecondMoveToSideWithinHalfASecondIsIgnored) {
    Make({});
    Init(40);
    list->MoveToSide(Direction::Bottom);
    stepFrames(10);  // 0.33 s
    // The animation's last step lands short of the end (14/15 of the way at 30 fps).
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.1f);
    // This call comes 0.33 s after the first and must be dropped; had it been taken, the position
    // would be moving back towards 1, the top.
    list->MoveToSide(Direction::Top);
    stepFrames(10);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.1f);
    list->MoveToSide(Direction::Top);  // 0.67 s after the first
    stepFrames(20);
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0.9f);
}

// Counts and sizes that leave the pool without an average; the list must stay usable.
TEST_F(RowCacheScrollListTest, NoRowsOrRowsWithoutSizeBuildNoPoolUntilRowsHaveASize) {
    struct Case {
        const char* name;
        int rows;
        int size;
    };
    for (const Case& c : {Case{"no rows", 0, 238}, Case{"rows of size 0", 5, 0}}) {
        SCOPED_TRACE(c.name);
        Make({0, {1080.f, 1200.f}, c.size, 1});
        Init(c.rows);
        EXPECT_EQ(list->poolSize(), 0);
        EXPECT_EQ(list->count(), 0);
        // The paddings count even without rows: no rows give 20, and five rows of size 0 give 20 +
        // 2 * 4 = 28.
        EXPECT_FLOAT_EQ(list->content()->size().y,
                        static_cast<float>(c.rows * c.size + 20 + (c.rows > 0 ? 2 * (c.rows - 1) : 0)));
        Drag({0.f, 300.f});
        EXPECT_TRUE(fills.empty());
        world().Destroy(scroll->object()->parent());
        stepFrames(1);
    }
    // A later call with sized rows builds the pool.
    Make({});
    Init(0);
    Init(5);
    EXPECT_EQ(list->poolSize(), 9);
    EXPECT_EQ(ShownViews(), 5);
}

// With padding, spacing and the first size all 0, rows 0 and 1 both start at offset 0. Scrolling
// must still get past row 0.
TEST_F(RowCacheScrollListTest, AFirstRowOfNoSizeWithoutPaddingStillScrolls) {
    Make({});
    list->TopPadding = 0;
    list->ItemSpacing = 0;
    list->OnHeight.Add([](int i) { return i == 0 ? 0 : 238; });  // the last handler counts
    Init(40);
    ASSERT_EQ(list->poolSize(), 9);
    fills.clear();
    Drag({0.f, 600.f});
    EXPECT_FALSE(fills.empty());
    EXPECT_GT(list->previousPosition(), 0);
}

TEST_F(RowCacheScrollListTest, RecycleRefillsTheRowsInViewAfterTheRemovedOne) {
    Make({});
    Init(40);
    fills.clear();
    // The row leaves data before Recycle runs, because Recycle refills through the handler that
    // reads data. Afterwards data[2] is "row 3".
    data.erase(data.begin() + 2);
    list->Recycle(2);
    EXPECT_EQ(list->count(), 39);
    EXPECT_FLOAT_EQ(list->content()->size().y, 39 * 238 + 20 + 2 * 38);
    // Rows 0 and 1 keep their views; each slot shows its own row, the old row 3 now second.
    EXPECT_EQ(ViewNames(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(list->views()[i]->Find("Text")->GetComponent<engine::Label>()->text, data[i]);
        EXPECT_FLOAT_EQ(ViewOffset(list->views()[i].get()), -(static_cast<float>(i) * 240.f + 10.f));
    }
    std::string dump = driver().Dump();
    EXPECT_LT(dump.find("row 1"), dump.find("row 3")) << dump;
    EXPECT_EQ(dump.find("row 2"), std::string::npos) << dump;

    // The last rows go: their views hide.
    Init(3);
    // Rows are removed from the end, so the index passed is the last valid one both times: 2 of
    // three rows, then 1 of two.
    list->Recycle(2);
    list->Recycle(1);
    EXPECT_EQ(ShownViews(), 1);
    list->Recycle(5);  // no such row: logged, nothing changes
    EXPECT_EQ(list->count(), 1);
}

}  // namespace
