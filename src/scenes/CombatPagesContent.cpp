#include "scenes/CombatPagesContent.h"

#include <string>

#include "data/tables/DataBaseManager.h"
#include "engine/core/Object.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "lobby/WatchUIManager.h"

namespace {

using engine::UiBuilder;

engine::CanvasGroup* Hidden(engine::Object* parent, const std::string& name, engine::Vector2 at,
                            engine::Vector2 size) {
    engine::Object* page = UiBuilder::CreatePanel(parent, name, at, size);
    auto* group = page->GetComponent<engine::CanvasGroup>();
    group->setAlpha(0.f);
    group->blocksRaycasts = false;
    return group;
}

engine::Label* Text(engine::Object* parent, const std::string& name, const std::string& text,
                    engine::Vector2 at, engine::Vector2 size) {
    engine::Label* label = UiBuilder::CreateLabel(parent, name, text, at, size);
    label->raycastTarget = false;
    return label;
}

engine::Image* Picture(engine::Object* parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size, const std::string& sprite = {}) {
    engine::Image* image = UiBuilder::CreateImage(parent, name, at, size, sprite);
    image->raycastTarget = false;
    return image;
}

// A star's two states under one holder: [0] unlit, [1] lit (hidden until the level says so).
std::array<engine::Object*, 2> Star(engine::Object* parent, const std::string& name, float x, float y) {
    engine::Object* holder = UiBuilder::CreateRect(parent, name, {x, y}, {60.f, 60.f})->object();
    engine::Object* unlit = Picture(holder, "Unlit", {0.f, 0.f}, {60.f, 60.f}, "ui/star_off")->object();
    engine::Object* lit = Picture(holder, "Lit", {0.f, 0.f}, {60.f, 60.f}, "ui/star_on")->object();
    lit->SetActive(false);
    return {unlit, lit};
}

}  // namespace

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
        UiBuilder::CreateButton(chapter, "btnBackCombatChapter", "Back", {-400.f, 760.f}, {160.f, 100.f});
    engine::Object* cells = UiBuilder::CreateRect(chapter, "Chapters", {0.f, 0.f}, {1000.f, 700.f})->object();
    size_t chapters = 0;
    if (Quorvale::DataBaseManager* db = Quorvale::DataBaseManager::Instance;
        db != nullptr && db->CombatChapter)
        chapters = db->CombatChapter->combatChapterDatas.size();
    for (size_t i = 0; i < chapters; ++i) {
        std::string caption = "Chapter";
        if (const auto* db = Quorvale::DataBaseManager::Instance)
            caption = db->CombatChapter->combatChapterDatas[i].nameChapter;
        r.chapterButtons.push_back(UiBuilder::CreateButton(cells, "Chapter" + std::to_string(i), caption,
                                                           {0.f, 250.f - 130.f * static_cast<float>(i)},
                                                           {700.f, 110.f}));
    }

    r.canvasGroupCombatLevel = Hidden(canvas, "canvasGroupCombatLevel", {0.f, 0.f}, {1080.f, 1700.f});
    engine::Object* level = r.canvasGroupCombatLevel->object();
    r.btnBackCombatLevel =
        UiBuilder::CreateButton(level, "btnBackCombatLevel", "Back", {-400.f, 760.f}, {160.f, 100.f});
    engine::Object* rows = UiBuilder::CreateRect(level, "Levels", {0.f, 0.f}, {1000.f, 1400.f})->object();
    for (int i = 0; i < kMaxLevelRows; ++i) {
        engine::Button* row =
            UiBuilder::CreateButton(rows, "Level" + std::to_string(i), "",
                                    {0.f, 600.f - 145.f * static_cast<float>(i)}, {800.f, 130.f});
        row->object()->SetActive(false);
        r.levelButtons.push_back(row);
        r.levelLabels.push_back(row->object()->GetComponentInChildren<engine::Label>(true));
    }
}

void CombatPagesContent::BuildReady(engine::Object* canvas, WatchUIManager& hub) {
    if (canvas == nullptr || hub.CombatReady.canvasGroupCombatReady == nullptr) return;
    WatchUIManager::CombatPagesRefs& r = hub.CombatPages;
    engine::Object* page = hub.CombatReady.canvasGroupCombatReady->object();
    r.btnBackCombatReady =
        UiBuilder::CreateButton(page, "btnBackCombatReady", "Back", {-400.f, 620.f}, {160.f, 100.f});
    r.textLevelName = Text(page, "textLevelName", "", {0.f, 620.f}, {600.f, 70.f});
    if (hub.CombatReady.btnTeamEdit != nullptr)
        r.textTeamEdit = hub.CombatReady.btnTeamEdit->object()->GetComponentInChildren<engine::Label>(true);
    r.btnStartCanbat =
        UiBuilder::CreateButton(page, "btnStartCanbat", "Start", {0.f, -600.f}, {320.f, 110.f});
    r.textStartCanbat = r.btnStartCanbat->object()->GetComponentInChildren<engine::Label>(true);
    engine::Object* energy =
        UiBuilder::CreateRect(page, "animatorEnergy", {300.f, -600.f}, {160.f, 80.f})->object();
    r.animatorEnergy = energy->AddComponent<engine::Animator>();
    r.animatorEnergy->SetDefaultState("Idle");
    r.textEnergy = Text(energy, "textEnergy", "", {0.f, 0.f}, {160.f, 80.f});

    engine::Object* tabs = UiBuilder::CreateRect(page, "Tabs", {0.f, 480.f}, {600.f, 80.f})->object();
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    r.toggleReward = UiBuilder::CreateToggle(tabs, "toggleReward", "Rewards", {-150.f, 0.f}, {260.f, 80.f});
    r.toggleAch = UiBuilder::CreateToggle(tabs, "toggleAch", "Achievements", {150.f, 0.f}, {260.f, 80.f});
    r.toggleReward->SetGroup(group);
    r.toggleAch->SetGroup(group);
    r.canvasGroupRewardGroup =
        UiBuilder::CreateRect(page, "canvasGroupRewardGroup", {0.f, 330.f}, {900.f, 200.f})->object();
    r.canvasGroupAchGroup =
        UiBuilder::CreateRect(page, "canvasGroupAchGroup", {0.f, 330.f}, {900.f, 200.f})->object();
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
    r.toggleReward->SetIsOn(true);
    r.canvasGroupAchGroup->SetActive(false);

    r.canvasGroup_MasklRaycast = Hidden(canvas, "canvasGroup_MasklRaycast", {0.f, 0.f}, {1080.f, 1920.f});
}
