/*
 * Builds the UI objects of the combat screens in code and hands them to the hub by filling
 * hub.CombatPages. One entry point makes the button into the stages and the chapter and level
 * pages; the other adds to a ready page that hub.CombatReady must already hold. The small helpers
 * at the top set the shared defaults: pages start hidden, while pictures and texts let touches
 * through. The three templates describe the chapter cell, level row and reward column, and are
 * given to the carousel and the lists, so none of those items is created here. Texts without a
 * fixed caption start empty.
 */
#include "scenes/CombatPagesContent.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "lobby/WatchUIManager.h"
#include "shell/widgets/RowCacheScrollList.h"
#include "shell/widgets/SnapScroller.h"
#include "story/CellCombatChapter.h"
#include "story/CombatManager.h"
#include "story/ScrollViewCombatChapter.h"
#include "story/StageItem.h"

namespace {

using engine::UiBuilder;

// Hides by alpha and raycasts, not by deactivating, so the page object stays active and its
// components stay reachable. Whoever shows the page has to set both values back: with alpha alone
// it would be visible but deaf to touches. The group is used unchecked, so CreatePanel has to
// supply a CanvasGroup.
engine::CanvasGroup* Hidden(engine::Object* parent, const std::string& name, engine::Vector2 at,
                            engine::Vector2 size) {
    engine::Object* page = UiBuilder::CreatePanel(parent, name, at, size);
    auto* group = page->GetComponent<engine::CanvasGroup>();
    group->setAlpha(0.f);
    group->blocksRaycasts = false;
    return group;
}

// Raycasts are off because many of these labels lie on top of a button, where they would otherwise
// take the touch meant for it.
engine::Label* Text(engine::Object* parent, const std::string& name, const std::string& text,
                    engine::Vector2 at, engine::Vector2 size) {
    engine::Label* label = UiBuilder::CreateLabel(parent, name, text, at, size);
    label->raycastTarget = false;
    return label;
}

// Not a touch target by default, for the same reason as Text. A caller that needs the picture to
// catch input must switch raycastTarget back on, as the chapter swipe area does.
engine::Image* Picture(engine::Object* parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size, const std::string& sprite = {}) {
    engine::Image* image = UiBuilder::CreateImage(parent, name, at, size, sprite);
    image->raycastTarget = false;
    return image;
}

// A star's two states under one holder: [0] unlit, [1] lit (hidden until the level says so).
std::array<engine::Object*, 2> Star(engine::Object* parent, const std::string& name, float x, float y) {
    // Both pictures have the same place and size inside the holder, so switching between them
    // never shifts the star. The order of the returned pair matters to callers: index 0 stays
    // active here, index 1 starts inactive.
    engine::Object* holder = UiBuilder::CreateRect(parent, name, {x, y}, {60.f, 60.f})->object();
    engine::Object* unlit = Picture(holder, "Unlit", {0.f, 0.f}, {60.f, 60.f}, "ui/star_off")->object();
    engine::Object* lit = Picture(holder, "Lit", {0.f, 0.f}, {60.f, 60.f}, "ui/star_on")->object();
    lit->SetActive(false);
    return {unlit, lit};
}

// The distance between cell centres: a 500 wide cell plus a gap of 60. The scroller's sensitivity
// and the carousel's spacing both take this value, so they change together; a wider cell needs a
// larger value here too.
constexpr float kCellSpacing = 560.f;

// A chapter's carousel cell: its picture on its button, the locked chapter's status text, and the
// animator whose state "scroll" (one second long, played at the cell's position) poses it.
engine::ObjectTemplate ChapterCellTemplate() {
    return engine::ObjectTemplate("CellCombatChapter", [](engine::World& w) {
        engine::Object* root = w.CreateObject("CellCombatChapter");
        root->AddComponent<engine::UiRect>()->setSize({500.f, 620.f});
        auto* animator = root->AddComponent<engine::Animator>();
        animator->SetDefaultState(CellCombatChapter::kScrollState);
        animator->SetStateLength(CellCombatChapter::kScrollState, 1.f, "");
        auto* cell = root->AddComponent<CellCombatChapter>();
        cell->animator = animator;
        engine::Button* button = UiBuilder::CreateButton(root, "btnChapter", "", {0.f, 0.f}, {500.f, 620.f});
        cell->btnChapter = button;
        // The picture hangs under the button and is 40 smaller each way, which leaves a border of
        // 20 on every side.
        cell->imageBG = Picture(button->object(), "imageBG", {0.f, 0.f}, {460.f, 580.f});
        cell->textStatus = Text(root, "textStatus", "", {0.f, -250.f}, {460.f, 60.f});
        return root;
    });
}

// A level row: its button over the whole row, its label, name, cost, status and three star pairs.
engine::ObjectTemplate LevelRowTemplate() {
    return engine::ObjectTemplate("StageItem", [](engine::World& w) {
        engine::Object* root = w.CreateObject("StageItem");
        auto* rect = root->AddComponent<engine::UiRect>();
        rect->pivot = {0.5f, 1.f};  // as the list sets it
        // The height comes from CombatManager, so the row is not sized by a number of its own.
        // With the pivot at the top edge, the row's middle is half a height down. For a height of
        // 200, the button would be centred at -100 and be 190 tall, leaving 5 free above and
        // below.
        const auto height = static_cast<float>(CombatManager::kLevelRowHeight);
        rect->setSize({920.f, height});
        auto* item = root->AddComponent<StageItem>();
        item->levelBtn =
            UiBuilder::CreateButton(root, "levelBtn", "", {0.f, -height * 0.5f}, {920.f, height - 10.f});
        // Everything visible in the row is parented to the button's object, not to the root, so it
        // moves and hides with the button.
        engine::Object* face = item->levelBtn->object();
        item->indexText = Text(face, "indexText", "", {-380.f, 0.f}, {120.f, 60.f});
        item->stageName = Text(face, "stageName", "", {-80.f, 20.f}, {440.f, 60.f});
        item->status = Text(face, "status", "", {-80.f, -35.f}, {440.f, 44.f});
        item->energy = Text(face, "energy", "", {380.f, 0.f}, {120.f, 60.f});
        // Stars stand 70 apart and are 60 wide, so 10 stays free between them: x is 180, 250, 320
        // for k = 0, 1, 2. Each pass adds one entry to both vectors, which keeps starClose[k] and
        // starOpen[k] the same star; the object names count from 1.
        for (int k = 0; k < CombatManager::kAchievements; ++k) {
            float x = 180.f + 70.f * static_cast<float>(k);
            std::string n = std::to_string(k + 1);
            item->starClose.emplace_back(
                Picture(face, "starClose" + n, {x, 0.f}, {60.f, 60.f}, "ui/star_off"));
            engine::Image* lit = Picture(face, "starOpen" + n, {x, 0.f}, {60.f, 60.f}, "ui/star_on");
            lit->object()->SetActive(false);
            item->starOpen.emplace_back(lit);
        }
        return root;
    });
}

// A possible battle reward: its icon and the amount under it.
engine::ObjectTemplate RewardColumnTemplate() {
    return engine::ObjectTemplate("MayReward", [](engine::World& w) {
        engine::Object* root = w.CreateObject("MayReward");
        auto* rect = root->AddComponent<engine::UiRect>();
        rect->pivot = {0.f, 0.5f};  // as the list sets it
        // With the pivot on the left edge, half the width is the column's centre line, used for
        // both children. Vertically the icon covers -40 to 80 and the count -85 to -45, which just
        // fits the 170 height.
        const auto width = static_cast<float>(CombatManager::kRewardColumnWidth);
        rect->setSize({width, 170.f});
        // No component on the root keeps pointers to these two children, unlike in the level row,
        // so code that fills a column must reach them through the object tree. Keep their names
        // and order stable.
        Picture(root, "Icon", {width * 0.5f, 20.f}, {120.f, 120.f});
        Text(root, "Count", "", {width * 0.5f, -65.f}, {130.f, 40.f});
        return root;
    });
}

}  // namespace

// A null canvas leaves the hub's references untouched. Meant to run once per canvas: existing
// pages are not looked for, so a second call would add another set and point the hub at that one.
void CombatPagesContent::BuildPages(engine::Object* canvas, WatchUIManager& hub) {
    if (canvas == nullptr) return;
    WatchUIManager::CombatPagesRefs& r = hub.CombatPages;
    r.btnCombatChapter =
        UiBuilder::CreateButton(canvas, "btnCombatChapter", "Stages", {-270.f, 760.f}, {160.f, 100.f});

    r.canvasGroupCombatChapter = Hidden(canvas, "canvasGroupCombatChapter", {0.f, 0.f}, {1080.f, 1700.f});
    engine::Object* chapter = r.canvasGroupCombatChapter->object();
    r.imageBackGround = Picture(chapter, "imageBackGround", {0.f, 0.f}, {1080.f, 1700.f});
    r.textChapterIndex = Text(chapter, "textChapterIndex", "", {0.f, 600.f}, {600.f, 70.f});
    r.textChapterName = Text(chapter, "textChapterName", "", {0.f, 520.f}, {700.f, 70.f});
    r.textStatus = Text(chapter, "textStatus", "", {0.f, 450.f}, {600.f, 50.f});
    r.btnBackCombatChapter =
        UiBuilder::CreateButton(chapter, "btnBackCombatChapter", "Back", {-400.f, 640.f}, {160.f, 100.f});
    // An invisible touch area: the colour's zero alpha hides the image, and raycasts, which
    // Picture turned off, are enabled again. The scroller and the carousel sit on this same
    // object.
    engine::Image* swipe = Picture(chapter, "scrollCombatChapter", {0.f, -60.f}, {1080.f, 760.f});
    swipe->color = {0.f, 0.f, 0.f, 0.f};
    swipe->raycastTarget = true;  // a swipe anywhere on the row moves the carousel
    auto* scroller = swipe->object()->AddComponent<SnapScroller>();
    scroller->scrollSensitivity = kCellSpacing;
    auto* carousel = swipe->object()->AddComponent<ScrollViewCombatChapter>();
    carousel->scroller = scroller;
    carousel->cellTemplate = ChapterCellTemplate();
    carousel->cellName = "Chapter";
    carousel->cellSpacing = kCellSpacing;
    r.scrollCombatChapter = carousel;

    r.canvasGroupCombatLevel = Hidden(canvas, "canvasGroupCombatLevel", {0.f, 0.f}, {1080.f, 1700.f});
    engine::Object* level = r.canvasGroupCombatLevel->object();
    r.btnBackCombatLevel =
        UiBuilder::CreateButton(level, "btnBackCombatLevel", "Back", {-400.f, 640.f}, {160.f, 100.f});
    // The content starts with no height because no rows exist yet; it has to grow with the rows
    // put into it.
    engine::ScrollView* scroll =
        UiBuilder::CreateScrollView(level, "scrollCombatLevel", {0.f, -120.f}, {960.f, 1300.f}, {960.f, 0.f});
    scroll->horizontal = false;
    scroll->vertical = true;
    auto* list = scroll->object()->AddComponent<RowCacheScrollList>();
    list->Prefab = LevelRowTemplate();
    r.scrollCombatLevel = list;
}

// Needs the ready page to exist before the call. Without it nothing is built, not even the mask at
// the end, which belongs to the canvas.
void CombatPagesContent::BuildReady(engine::Object* canvas, WatchUIManager& hub) {
    if (canvas == nullptr || hub.CombatReady.canvasGroupCombatReady == nullptr) return;
    WatchUIManager::CombatPagesRefs& r = hub.CombatPages;
    engine::Object* page = hub.CombatReady.canvasGroupCombatReady->object();
    r.btnBackCombatReady =
        UiBuilder::CreateButton(page, "btnBackCombatReady", "Back", {-400.f, 620.f}, {160.f, 100.f});
    r.textLevelName = Text(page, "textLevelName", "", {0.f, 620.f}, {600.f, 70.f});
    // The team button is optional; when it is missing, textTeamEdit keeps the value it had.
    if (hub.CombatReady.btnTeamEdit != nullptr)
        r.textTeamEdit = hub.CombatReady.btnTeamEdit->object()->GetComponentInChildren<engine::Label>(true);
    r.btnStartCanbat =
        UiBuilder::CreateButton(page, "btnStartCanbat", "Start", {0.f, -600.f}, {320.f, 110.f});
    // CreateButton makes the caption itself, so the label is fetched from below the button to let
    // the hub change its text later.
    r.textStartCanbat = r.btnStartCanbat->object()->GetComponentInChildren<engine::Label>(true);
    engine::Object* energy =
        UiBuilder::CreateRect(page, "animatorEnergy", {300.f, -600.f}, {160.f, 80.f})->object();
    r.animatorEnergy = energy->AddComponent<engine::Animator>();
    r.animatorEnergy->SetDefaultState("Idle");
    r.textEnergy = Text(energy, "textEnergy", "", {0.f, 0.f}, {160.f, 80.f});

    engine::Object* tabs = UiBuilder::CreateRect(page, "Tabs", {0.f, 480.f}, {600.f, 80.f})->object();
    // Sharing one group ties the two tabs together as alternatives. Their panels below occupy the
    // same rectangle, so only one of them should be active at a time.
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    r.toggleReward = UiBuilder::CreateToggle(tabs, "toggleReward", "Rewards", {-150.f, 0.f}, {260.f, 80.f});
    r.toggleAch = UiBuilder::CreateToggle(tabs, "toggleAch", "Achievements", {150.f, 0.f}, {260.f, 80.f});
    r.toggleReward->SetGroup(group);
    r.toggleAch->SetGroup(group);
    r.canvasGroupRewardGroup =
        UiBuilder::CreateRect(page, "canvasGroupRewardGroup", {0.f, 330.f}, {900.f, 200.f})->object();
    r.canvasGroupAchGroup =
        UiBuilder::CreateRect(page, "canvasGroupAchGroup", {0.f, 330.f}, {900.f, 200.f})->object();
    // One pass fills slot k of four arrays, which therefore need at least three entries. Rewards
    // run across at x = -300, 0, 300, each with its star below; achievements run down at y = 60,
    // -10, -80, each with its star to the left of the text.
    for (int k = 0; k < 3; ++k) {
        std::string n = std::to_string(k + 1);
        float x = -300.f + 300.f * static_cast<float>(k);
        r.imageRewards[static_cast<size_t>(k)] =
            Picture(r.canvasGroupRewardGroup, "imageReward" + n, {x, 30.f}, {120.f, 120.f});
        r.canvasGroupRewardStars[static_cast<size_t>(k)] =
            Star(r.canvasGroupRewardGroup, "canvasGroupRewardStar" + n, x, -70.f);
        float y = 60.f - 70.f * static_cast<float>(k);
        r.textAchs[static_cast<size_t>(k)] =
            Text(r.canvasGroupAchGroup, "textAch" + n, "", {60.f, y}, {700.f, 60.f});
        r.canvasGroupAchStars[static_cast<size_t>(k)] =
            Star(r.canvasGroupAchGroup, "canvasGroupAchStar" + n, -380.f, y);
    }
    // Set after both toggles have joined the group. No listener is attached in this function, so
    // the achievement panel is switched off by hand to match the selected tab.
    r.toggleReward->SetIsOn(true);
    r.canvasGroupAchGroup->SetActive(false);

    engine::ScrollView* rewards = UiBuilder::CreateScrollView(page, "scrollCombatReadyMayReward",
                                                              {0.f, 120.f}, {900.f, 190.f}, {0.f, 190.f});
    rewards->horizontal = true;
    rewards->vertical = false;
    auto* column = rewards->object()->AddComponent<RowCacheScrollList>();
    // Set only for this sideways list; the level list, which scrolls vertically, keeps the default
    // Type. The content's zero size is accordingly its width here, not its height.
    column->Type = 1;
    column->Prefab = RewardColumnTemplate();
    r.scrollCombatReadyMayReward = column;

    // Parented to the canvas and not to the ready page, so hiding that page does not affect it. At
    // 1920 it is taller than the 1700 pages, and it lets touches through until its blocksRaycasts
    // is turned on.
    r.canvasGroup_MasklRaycast = Hidden(canvas, "canvasGroup_MasklRaycast", {0.f, 0.f}, {1080.f, 1920.f});
}
