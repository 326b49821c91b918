// The chapter carousel on its own: selection wraps at the ends, scrolls there with an out-cubic
// ease and reports once; the current cell neither redraws nor reports; an empty carousel ignores
// everything; cells come from a small pool and hold their pose ("scroll" at their position, speed
// 0), again when they are enabled again; a swipe snaps to a cell and reports it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/DataBaseCombatChapter.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/standins/Animator.h"
#include "engine/tweens/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "shell/widgets/SnapScroller.h"
#include "story/CellCombatChapter.h"
#include "story/ScrollViewCombatChapter.h"
#include "support/LogCapture.h"
#include "support/UiTest.h"

namespace {

using engine::UiBuilder;

// A cell that counts its fills, so a test sees the carousel redraw.
class CountingCell : public CellCombatChapter {
public:
    void UpdateContent(const ItemDataCombatChapter& item) override {
        ++fills;
        CellCombatChapter::UpdateContent(item);
    }
    int fills = 0;
};

constexpr float kSpacing = 400.f;

class ScrollViewCombatChapterTest : public qvtest::UiTest {
protected:
    void Build(int chapters) {
        for (int i = 0; i < chapters; ++i) {
            CombatChapterData row;
            row.indexChapter = std::to_string(i);
            row.api = std::to_string(i + 1);
            row.isInteractable = i % 2 == 0;
            row.statusBtn = "Locked";
            row.spriteBtnCombatChapter = "chapter/btn_" + std::to_string(i);
            rows.push_back(row);
        }
        world().BeginCreationBatch();
        engine::Object* canvas = MakeCanvas("Canvas")->object();
        engine::Image* area = UiBuilder::CreateImage(canvas, "Carousel", {0.f, 0.f}, {1080.f, 700.f});
        scroller = area->object()->AddComponent<SnapScroller>();
        scroller->scrollSensitivity = kSpacing;
        view = area->object()->AddComponent<ScrollViewCombatChapter>();
        view->scroller = scroller;
        view->cellName = "Chapter";
        view->cellSpacing = kSpacing;
        view->cellTemplate = engine::ObjectTemplate("Cell", [](engine::World& w) {
            engine::Object* root = w.CreateObject("Cell");
            root->AddComponent<engine::UiRect>()->setSize({360.f, 500.f});
            auto* a = root->AddComponent<engine::Animator>();
            a->SetDefaultState("Idle");
            a->SetStateLength(CellCombatChapter::kScrollState, 1.f, "");
            auto* cell = root->AddComponent<CountingCell>();
            cell->animator = a;
            engine::Button* b = UiBuilder::CreateButton(root, "btnChapter", "", {0.f, 0.f}, {360.f, 500.f});
            cell->btnChapter = b;
            cell->imageBG = UiBuilder::CreateImage(b->object(), "imageBG", {0.f, 0.f}, {300.f, 400.f});
            cell->imageBG->raycastTarget = false;
            cell->textStatus = UiBuilder::CreateLabel(root, "textStatus", "", {0.f, -200.f}, {300.f, 50.f});
            cell->textStatus->raycastTarget = false;
            return root;
        });
        view->OnSelectionChanged([this](int index) { reported.push_back(index); });
        world().EndCreationBatch();
        std::vector<ItemDataCombatChapter> items;
        for (CombatChapterData& row : rows) items.emplace_back(nullptr, &row);
        view->UpdateData(std::move(items));
    }
    CountingCell* CellOf(int item) {
        for (const auto& ref : view->pool())
            if (auto* cell = static_cast<CountingCell*>(ref.get()); cell != nullptr && cell->Index() == item)
                return cell;
        return nullptr;
    }
    int Fills() {
        int n = 0;
        for (const auto& ref : view->pool())
            if (ref) n += static_cast<CountingCell*>(ref.get())->fills;
        return n;
    }

    std::vector<CombatChapterData> rows;
    SnapScroller* scroller = nullptr;
    ScrollViewCombatChapter* view = nullptr;
    std::vector<int> reported;
};

TEST_F(ScrollViewCombatChapterTest, SelectionWrapsAtTheEndsScrollsThereAndReportsOnce) {
    Build(4);
    struct Case {
        int asked, selected;
        bool reports;
    };
    const Case cases[] = {
        {0, 0, true},   // the first selection reports, as SelectedIndex starts at -1
        {-1, 3, true},  // below 0: the last
        {4, 0, true},   // at the count: the first
        {0, 0, false},  // the current cell: nothing
        {2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        reported.clear();
        int fills = Fills();
        view->SelectCell(c.asked);
        EXPECT_EQ(view->SelectedIndex(), c.selected);
        EXPECT_EQ(reported, c.reports ? std::vector<int>{c.selected} : std::vector<int>{});
        if (!c.reports) {
            EXPECT_EQ(Fills(), fills) << "no redraw";
        }
        stepSeconds(0.5);
        EXPECT_FLOAT_EQ(scroller->position(), static_cast<float>(c.selected));
        EXPECT_FALSE(scroller->isScrolling());
        EXPECT_EQ(reported.size(), c.reports ? 1u : 0u) << "the scroll reports nothing more";
    }
}

TEST_F(ScrollViewCombatChapterTest, TheScrollEasesOutCubicOverItsTime) {
    Build(4);
    view->SelectCell(0);
    stepSeconds(0.5);
    view->SelectCell(2);
    float half = ScrollViewCombatChapter::kScrollSeconds / 2.f;
    // Step to the frame nearest half the scroll time: the position reads the easing there.
    double elapsed = 0.0;
    while (elapsed + 1.0 / 30.0 <= half + 1e-6) {
        stepFrames(1);
        elapsed += 1.0 / 30.0;
    }
    float t = static_cast<float>(elapsed) / ScrollViewCombatChapter::kScrollSeconds;
    EXPECT_NEAR(scroller->position(), 2.f * engine::Easing::Evaluate(engine::Ease::OutCubic, t), 1e-4f);
    EXPECT_GT(scroller->position(), 2.f * t) << "ahead of a linear scroll";
}

TEST_F(ScrollViewCombatChapterTest, AnEmptyCarouselIgnoresEverything) {
    Build(0);
    qvtest::LogCapture log;
    for (int index : {0, -1, 1}) view->SelectCell(index);
    view->SelectNextCell();
    view->SelectPrevCell();
    stepSeconds(0.5);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(view->SelectedIndex(), -1);
    EXPECT_TRUE(view->pool().empty());
    EXPECT_EQ(view->GetItemDataBySource(0), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetItemDataBySource")) << log.Dump();
}

TEST_F(ScrollViewCombatChapterTest, CellsHoldTheirPoseAlongTheCarouselAndTakeItBackWhenEnabledAgain) {
    Build(12);
    view->SelectCell(5);
    stepSeconds(0.5);
    EXPECT_LE(view->pool().size(), 5u) << "a pool of the cells in view, not one per chapter";
    struct Case {
        int item;
        float position;
    };
    for (const Case& c : {Case{5, 0.5f}, Case{4, 0.25f}, Case{6, 0.75f}, Case{3, 0.f}, Case{7, 1.f}}) {
        SCOPED_TRACE(c.item);
        CountingCell* cell = CellOf(c.item);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->object()->name(), "Chapter" + std::to_string(c.item));
        EXPECT_FLOAT_EQ(cell->currentPosition, c.position);
        engine::Animator* a = cell->animator.get();
        EXPECT_EQ(a->GetCurrentStateName(), "scroll");
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, c.position);
        EXPECT_EQ(a->speed, 0.f);
    }
    EXPECT_EQ(CellOf(2), nullptr) << "out of view: no cell";
    stepSeconds(1);
    EXPECT_FLOAT_EQ(CellOf(4)->animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f)
        << "speed 0 holds the pose";

    CountingCell* cell = CellOf(6);
    cell->object()->SetActive(false);
    cell->animator->Play("Idle");
    cell->animator->speed = 1.f;
    cell->object()->SetActive(true);
    EXPECT_EQ(cell->animator->GetCurrentStateName(), "scroll");
    EXPECT_FLOAT_EQ(cell->animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
    EXPECT_EQ(cell->animator->speed, 0.f);
}

TEST_F(ScrollViewCombatChapterTest, ALockedChapterShowsItsStatusAndATapSelectsNothing) {
    Build(3);
    view->SelectCell(0);
    stepSeconds(0.5);
    ASSERT_NE(CellOf(1), nullptr);
    EXPECT_TRUE(CellOf(0)->btnChapter->interactable);
    EXPECT_EQ(CellOf(0)->textStatus->text, "");
    EXPECT_EQ(CellOf(0)->imageBG->sprite, "chapter/btn_0");
    EXPECT_FALSE(CellOf(1)->btnChapter->interactable);
    EXPECT_EQ(CellOf(1)->textStatus->text, "Locked");
    reported.clear();
    Press("Canvas/Carousel/Chapter0/btnChapter");
    EXPECT_TRUE(reported.empty()) << "a tap does not select";
}

TEST_F(ScrollViewCombatChapterTest, ASwipeSnapsToTheNearestCellAndReportsIt) {
    Build(4);
    view->SelectCell(1);
    stepSeconds(0.5);
    struct Case {
        float dx;  // pixels, moved slowly and held before the release
        int snapped;
        bool reports;
    };
    const Case cases[] = {
        {-0.7f * kSpacing, 2, true},  // dragged left past half a cell: the next one
        {0.3f * kSpacing, 2, false},  // not half a cell: back to where it was
        {1.6f * kSpacing, 0, true},   // two cells back
        {3.f * kSpacing, 0, false},   // past the first end: it stays at the first cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        reported.clear();
        engine::Vector2 from = At({0.f, 0.f});
        input().InjectPointerDown(from);
        stepFrames(1);
        for (int step = 1; step <= 10; ++step) {
            input().InjectPointerMove({from.x + c.dx * static_cast<float>(step) / 10.f, from.y});
            stepFrames(1);
        }
        stepFrames(2);  // held still: no speed left at the release
        input().InjectPointerUp(input().pointerPosition());
        stepSeconds(1);
        EXPECT_FLOAT_EQ(scroller->position(), static_cast<float>(c.snapped));
        EXPECT_EQ(view->SelectedIndex(), c.snapped);
        EXPECT_EQ(reported, c.reports ? std::vector<int>{c.snapped} : std::vector<int>{});
    }
}

TEST_F(ScrollViewCombatChapterTest, AFlickGlidesOnBeforeItSnaps) {
    Build(6);
    view->SelectCell(0);
    stepSeconds(0.5);
    engine::Vector2 from = At({0.f, 0.f});
    input().InjectPointerDown(from);
    stepFrames(1);
    input().InjectPointerMove({from.x - 0.3f * kSpacing, from.y});
    stepFrames(1);
    input().InjectPointerMove({from.x - 0.6f * kSpacing, from.y});
    stepFrames(1);
    input().InjectPointerUp(input().pointerPosition());
    stepSeconds(3);
    EXPECT_GT(scroller->position(), 1.f) << "the glide carried it past the cell the finger left";
    EXPECT_FLOAT_EQ(scroller->position(), static_cast<float>(view->SelectedIndex()));
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), view->SelectedIndex());
}

}  // namespace
