/*
 * Builds the pet panel and the combat-ready page and stores their widgets in the hub's PetBag and
 * CombatReady records. Build lays the panel, the info page, the skill frame and the level-up page
 * on one page that the caller must have made, each over the one before. Both pages make their team
 * slots with TeamMemberCell, while the list of owned pets gets PetRowTemplate, whose rows hold the
 * cells from BagCell. The pointer callbacks of the team slots are the one behaviour attached here;
 * buttons and toggles are handed over as plain fields.
 */
#include "scenes/PetBagContent.h"

#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "inventory/Cell_TeamBag.h"
#include "inventory/Cell_TeamMember.h"
#include "inventory/PetGroupManager.h"
#include "lobby/WatchUIManager.h"
#include "shell/widgets/ButtonOrder.h"
#include "shell/widgets/RowCacheScrollList.h"

namespace {

using engine::UiBuilder;

// The group comes with the panel and is only fetched here. The page keeps its objects active at
// alpha 0, so texts and images inside it can be filled before it is shown.
engine::CanvasGroup* Hidden(engine::Object* parent, const std::string& name, engine::Vector2 at,
                            engine::Vector2 size) {
    engine::Object* page = UiBuilder::CreatePanel(parent, name, at, size);
    auto* group = page->GetComponent<engine::CanvasGroup>();
    group->setAlpha(0.f);
    group->blocksRaycasts = false;
    return group;
}

// Lets presses through, so a text may lie over a button or a scroll list without taking its
// touches. The cost on the skill button and the empty-list notice depend on this.
engine::Label* Text(engine::Object* parent, const std::string& name, const std::string& text,
                    engine::Vector2 at, engine::Vector2 size) {
    engine::Label* label = UiBuilder::CreateLabel(parent, name, text, at, size);
    label->raycastTarget = false;
    return label;
}

// For images that are looked at and not touched. The two that must take presses, RareType in
// BagCell and iconTrigger in TeamMemberCell, are made with CreateImage directly.
engine::Image* Picture(engine::Object* parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size, const std::string& sprite = {}) {
    engine::Image* image = UiBuilder::CreateImage(parent, name, at, size, sprite);
    image->raycastTarget = false;
    return image;
}

engine::Animator* Anim(engine::Object* object, const std::string& idle) {
    auto* anim = object->AddComponent<engine::Animator>();
    anim->SetDefaultState(idle);
    return anim;
}

// A bar that shows a value: the player cannot drag it.
engine::Slider* Bar(engine::Object* parent, const std::string& name, engine::Vector2 at,
                    engine::Vector2 size) {
    // The range is 0 to 1, so the value to set is a fraction: 30 out of 120 is 0.25.
    engine::Slider* bar = UiBuilder::CreateSlider(parent, name, at, size, 0.f, 1.f, 0.f);
    bar->interactable = false;
    // A slider that is not interactable still has images that can catch presses. They are switched
    // off on the slider itself and on its parts, inactive ones included, so that touches reach
    // what lies behind the bar.
    if (auto* image = bar->GetComponent<engine::Image>()) image->raycastTarget = false;
    for (engine::Image* part : bar->object()->GetComponentsInChildren<engine::Image>(true))
        part->raycastTarget = false;
    return bar;
}

// Entry i ends in the number i, so a rarity number can serve as an index into the list: the prefix
// pets/rare_ gives pets/rare_0 first.
std::vector<std::string> Sprites(const std::string& prefix) {
    std::vector<std::string> names;
    for (int i = 0; i < PetBagContent::kRareTypes; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// Cell k is centred at -360 + 240k, so cell 0 is at -360 and cell 1 at -120, with 20 units between
// cells 220 wide. The row's pivot is its top edge, so -130 is the middle of a row 260 high.
Cell_TeamBag* BagCell(engine::Object* row, int k) {
    engine::Object* cellObject =
        UiBuilder::CreateRect(row, "Cell" + std::to_string(k),
                              {-360.f + 240.f * static_cast<float>(k), -130.f}, {220.f, 250.f})
            ->object();
    // The frame takes the cell's taps and holds; what lies over it takes none.
    engine::Image* frame = UiBuilder::CreateImage(cellObject, "RareType", {0.f, 35.f}, {200.f, 170.f});
    engine::Image* icon = Picture(cellObject, "PetImage", {0.f, 35.f}, {150.f, 150.f});
    engine::Label* level = Text(cellObject, "PetLevelText", "", {-70.f, 100.f}, {60.f, 36.f});
    engine::Slider* bar = Bar(cellObject, "Normal_EnergyBar", {0.f, -70.f}, {200.f, 22.f});
    engine::Label* percent = Text(cellObject, "EnergyPercentText", "", {0.f, -70.f}, {200.f, 22.f});
    // Same place and size as the bar, and made after the percentage, so it covers both while it is
    // active.
    engine::Image* gold = Picture(cellObject, "goldSlider", {0.f, -70.f}, {200.f, 22.f}, "pets/bar_gold");
    // The holder keeps the place and the arrow sits at zero inside it, so an animation can move
    // the arrow without knowing where the pointer stands.
    engine::Object* pointer =
        UiBuilder::CreateRect(cellObject, "Pointer", {80.f, 100.f}, {40.f, 40.f})->object();
    engine::Image* arrow = Picture(pointer, "PointUpAnim", {0.f, 0.f}, {40.f, 40.f}, "pets/pointer_up");
    engine::Button* levelUp =
        UiBuilder::CreateButton(cellObject, "LevelUpBtn", "Level up", {0.f, -108.f}, {160.f, 36.f});
    auto* cell = cellObject->AddComponent<Cell_TeamBag>();
    cell->PetImage = icon;
    cell->RareType = frame;
    cell->Normal_EnergyBar = bar;
    cell->EnergyPercentText = percent;
    cell->goldSlider = gold->object();
    cell->PointUpAnim = Anim(arrow->object(), "PointUpAnimIdle");
    cell->LevelUpBtn = levelUp;
    cell->PetLevelText = level;
    return cell;
}

// The pet panel's own parts under its page.
void BuildPanel(engine::Object* page, PetBagData& d) {
    auto* background =
        UiBuilder::CreateStretched(page, "Background_CG")->object()->AddComponent<engine::CanvasGroup>();
    background->blocksRaycasts = false;
    d.Background_CG = background;
    Text(page, "Title", "Pets and teams", {-200.f, 630.f}, {500.f, 70.f});
    d.ExitPetBackageBtn =
        UiBuilder::CreateButton(page, "ExitPetBackageBtn", "Close", {400.f, 630.f}, {140.f, 100.f});

    // Teams: one toggle a team, one on at a time, and the selected team's four slots.
    auto* teams = UiBuilder::CreateRect(page, "Teams", {0.f, 540.f}, {900.f, 90.f})->object();
    auto* group = teams->AddComponent<engine::ToggleGroup>();
    // The table of field addresses lets the loop fill named fields: t = 0 sets Team0_Toggle.
    // Object names count from 0 and captions from 1, so Team0_Toggle reads Team 1.
    engine::Toggle** toggles[] = {&d.Team0_Toggle, &d.Team1_Toggle, &d.Team2_Toggle};
    for (int t = 0; t < 3; ++t) {
        engine::Toggle* toggle = UiBuilder::CreateToggle(
            teams, "Team" + std::to_string(t) + "_Toggle", "Team " + std::to_string(t + 1),
            {-300.f + 300.f * static_cast<float>(t), 0.f}, {240.f, 80.f});
        toggle->SetGroup(group);
        *toggles[t] = toggle;
    }
    auto* slots = UiBuilder::CreateRect(page, "TeamMembers", {0.f, 340.f}, {960.f, 300.f})->object();
    for (int i = 0; i < PetBagData::kTeamSlots; ++i)
        d.teamMembers[static_cast<size_t>(i)] = PetBagContent::TeamMemberCell(
            slots, "Slot" + std::to_string(i), -360.f + 240.f * static_cast<float>(i), 0.f);
    engine::Label* hint =
        Text(page, "PointerDownHint_CG", "Choose a pet or another slot", {0.f, 170.f}, {800.f, 50.f});
    d.PointerDownHint_CG = hint->object()->AddComponent<engine::CanvasGroup>();
    d.PointerDownHint_CG->setAlpha(0.f);
    d.PointerDownHint_CG->blocksRaycasts = false;
    d.PointerDownHintAnim = Anim(hint->object(), "PointDownAnimIdle");

    // Sorting.
    auto* sorts = UiBuilder::CreateRect(page, "Sorts", {0.f, 100.f}, {960.f, 80.f})->object();
    auto* sortGroup = sorts->AddComponent<engine::ToggleGroup>();
    const char* names[] = {"RAREToggle", "HPToggle", "ATKToggle", "SPDToggle"};
    const char* captions[] = {"Rarity", "HP", "ATK", "SPD"};
    // Three tables are read with the same index: entry k gives the object's name, its caption and
    // the field to fill. They must be kept in the same order and at the same length.
    engine::Toggle** sortToggles[] = {&d.RAREToggle, &d.HPToggle, &d.ATKToggle, &d.SPDToggle};
    for (int k = 0; k < 4; ++k) {
        // k == 0 turns on the first toggle, so the panel begins with Rarity chosen.
        engine::Toggle* toggle =
            UiBuilder::CreateToggle(sorts, names[k], captions[k],
                                    {-360.f + 240.f * static_cast<float>(k), 0.f}, {220.f, 70.f}, k == 0);
        toggle->SetGroup(sortGroup);
        *sortToggles[k] = toggle;
    }

    // The list of owned pets.
    const engine::Vector2 listSize{960.f, 820.f};
    // The content starts as wide as the view, so nothing scrolls sideways, and 0 high, as there
    // are no rows yet.
    engine::ScrollView* scroll =
        UiBuilder::CreateScrollView(page, "Inf_PetScroll", {0.f, -330.f}, listSize, {listSize.x, 0.f});
    scroll->horizontal = false;
    scroll->vertical = true;
    auto* list = scroll->object()->AddComponent<RowCacheScrollList>();
    list->Prefab = PetBagContent::PetRowTemplate();
    d.Inf_PetScroll = list;
    engine::Label* none = Text(page, "IsExistPetText_CG", "No pets yet", {0.f, -330.f}, {600.f, 60.f});
    // Its alpha is left alone, unlike the hint's, so the notice is not hidden at build time. It
    // lies over the list and so must not take the drags meant for it.
    d.IsExistPetText_CG = none->object()->AddComponent<engine::CanvasGroup>();
    d.IsExistPetText_CG->blocksRaycasts = false;

    d.RareTypeSprite = Sprites("pets/frame_bag_");
    d.RareInfoSprite = Sprites("pets/rare_");
    d.RareTeamSprite = Sprites("pets/frame_team_");
}

void BuildInfoPage(engine::Object* page, PetBagData& d) {
    // At y -100 and 1100 high the frame runs from -650 to 450. It covers the sorting row and most
    // of the list, and stays clear of the team toggles at 540 and the Close button at 630.
    d.PetInfoFrame = Hidden(page, "PetInfoFrame", {0.f, -100.f}, {900.f, 1100.f});
    engine::Object* info = d.PetInfoFrame->object();
    d.PetName = Text(info, "PetName", "", {0.f, 480.f}, {600.f, 70.f});
    d.ExitPetInfoBtn = UiBuilder::CreateButton(info, "ExitPetInfoBtn", "Back", {360.f, 480.f}, {140.f, 90.f});
    engine::Image* base = Picture(info, "BaseImage", {0.f, 180.f}, {460.f, 460.f});
    d.BaseImageAnim = Anim(base->object(), "Anim_Pets");
    d.PetImage = Picture(info, "PetImage", {0.f, 200.f}, {400.f, 400.f});
    d.PetInfoImageAnim = Anim(d.PetImage->object(), "PetShowMoveIdle");
    d.RareImage = Picture(info, "RareImage", {-340.f, 380.f}, {120.f, 60.f});
    const char* rows[] = {"LV", "HP", "ATK", "SPD"};
    engine::Label** values[] = {&d.LVText, &d.HPText, &d.ATKText, &d.SPDText};
    for (int i = 0; i < 4; ++i) {
        float y = -90.f - 60.f * static_cast<float>(i);
        Text(info, std::string(rows[i]) + "Caption", rows[i], {-200.f, y}, {200.f, 50.f});
        *values[i] = Text(info, std::string(rows[i]) + "Text", "", {100.f, y}, {300.f, 50.f});
    }
    d.PercentCountText = Text(info, "PercentCountText", "", {0.f, -340.f}, {600.f, 50.f});
    engine::Object* levelUp = UiBuilder::CreateRect(info, "LevelUp", {0.f, -410.f}, {300.f, 90.f})->object();
    d.LevelUp = levelUp;
    d.LevelUpBtn = UiBuilder::CreateButton(info, "LevelUpBtn", "Level up", {0.f, -410.f}, {260.f, 80.f});
    engine::Image* pointer = Picture(info, "Pointer", {170.f, -410.f}, {50.f, 50.f}, "pets/pointer_up");
    d.PointerAnim = Anim(pointer->object(), "PointUpAnimIdle");
    d.Skill_Image = Picture(info, "Skill_Image", {-330.f, -500.f}, {90.f, 90.f});
    d.Skill_Cost = Text(info, "Skill_Cost", "", {-230.f, -500.f}, {100.f, 50.f});
    d.SkillName = Text(info, "SkillName", "", {100.f, -480.f}, {500.f, 40.f});
    d.SkillInstruction = Text(info, "SkillInstruction", "", {100.f, -525.f}, {500.f, 40.f});
}

void BuildSkillFrame(engine::Object* page, PetBagData& d) {
    d.SkillFrame_CG = Hidden(page, "SkillFrame_CG", {0.f, 100.f}, {700.f, 500.f});
    engine::Object* frame = d.SkillFrame_CG->object();
    d.SkillImage = Picture(frame, "SkillImage", {-220.f, 120.f}, {140.f, 140.f});
    d.SkillCostText = Text(frame, "SkillCostText", "", {-220.f, 20.f}, {140.f, 50.f});
    d.SkillNameText = Text(frame, "SkillNameText", "", {100.f, 150.f}, {420.f, 50.f});
    d.SkillInstructionText = Text(frame, "SkillInstructionText", "", {100.f, 50.f}, {420.f, 120.f});
    d.SkillPageExitBtn =
        UiBuilder::CreateButton(frame, "SkillPageExitBtn", "Back", {0.f, -180.f}, {200.f, 80.f});
}

void BuildLevelUpPage(engine::Object* page, PetBagData& d) {
    d.LevelUpFrame_CG = Hidden(page, "LevelUpFrame_CG", {0.f, -50.f}, {900.f, 1100.f});
    engine::Object* frame = d.LevelUpFrame_CG->object();
    d.RareLevelImage = Picture(frame, "RareLevelImage", {0.f, 390.f}, {220.f, 220.f});
    d.PetLevelImage = Picture(frame, "PetLevelImage", {0.f, 390.f}, {180.f, 180.f});
    d.LevelPetNameText = Text(frame, "LevelPetNameText", "", {0.f, 240.f}, {600.f, 60.f});
    // One line of the comparison: caption is for the player and name is for the objects. They
    // differ in the last two rows, where Fragments goes with CountBeforeText and Coins with
    // SCoinBeforeText.
    struct Row {
        const char* caption;
        engine::Label** before;
        engine::Label** after;
        const char* name;
    };
    const Row rows[] = {{"LV", &d.LVBeforeText, &d.LVAfterText, "LV"},
                        {"HP", &d.HPBeforeText, &d.HPAfterText, "HP"},
                        {"ATK", &d.ATKBeforeText, &d.ATKAfterText, "ATK"},
                        {"SPD", &d.SPDBeforeText, &d.SPDAfterText, "SPD"},
                        {"Fragments", &d.CountBeforeText, &d.CountAfterText, "Count"},
                        {"Coins", &d.SCoinBeforeText, &d.SCoinAfterText, "SCoin"}};
    // The loop runs to kLevelPointers and not to the table's end, so that constant must match the
    // six rows: a larger one would read past the table, a smaller one would leave fields unset.
    for (int i = 0; i < PetBagData::kLevelPointers; ++i) {
        const Row& row = rows[i];
        float y = 140.f - 80.f * static_cast<float>(i);
        Text(frame, std::string(row.name) + "Caption", row.caption, {-300.f, y}, {220.f, 60.f});
        *row.before = Text(frame, std::string(row.name) + "BeforeText", "", {-60.f, y}, {220.f, 60.f});
        engine::Image* arrow =
            Picture(frame, "LevelPointer" + std::to_string(i), {80.f, y}, {50.f, 50.f}, "pets/pointer_right");
        // Animator and group are appended in step, so entry i of both lists belongs to row i.
        // Nothing empties the lists first, so they have to be empty when the page is built.
        d.LevelPointerAnim.push_back(Anim(arrow->object(), "PointRightAnimIdle"));
        auto* arrowGroup = arrow->object()->AddComponent<engine::CanvasGroup>();
        arrowGroup->blocksRaycasts = false;
        d.LevelPointer_CG.push_back(arrowGroup);
        *row.after = Text(frame, std::string(row.name) + "AfterText", "", {240.f, y}, {220.f, 60.f});
    }
    d.CancelBtn = UiBuilder::CreateButton(frame, "CancelBtn", "Cancel", {-200.f, -440.f}, {260.f, 100.f});
    d.UpgrateBtn = UiBuilder::CreateButton(frame, "UpgrateBtn", "Confirm", {200.f, -440.f}, {260.f, 100.f});
}

}  // namespace

// Makes one team slot for the pet panel or the combat-ready page: the parts first, then the
// component that gets them, then the callbacks, and ResetCell last. Parts made later lie over
// earlier ones.
Cell_TeamMember* PetBagContent::TeamMemberCell(engine::Object* parent, const std::string& name, float x,
                                               float y) {
    engine::Object* cellObject = UiBuilder::CreateRect(parent, name, {x, y}, {220.f, 300.f})->object();
    // 5 units larger than the slot on each side and made first, so it shows as a rim around barBg.
    engine::Image* highLight =
        Picture(cellObject, "highLight", {0.f, 0.f}, {230.f, 310.f}, "pets/slot_highlight");
    engine::Image* barBg = Picture(cellObject, "barBg", {0.f, 0.f}, {220.f, 300.f});
    // Groups the rarity frame, the picture and hpBar, so they can be hidden by one switch.
    // iconTrigger is kept outside and stays touchable when that happens.
    engine::Object* iconParent =
        UiBuilder::CreateRect(cellObject, "iconParent", {0.f, 60.f}, {180.f, 180.f})->object();
    engine::Image* rare = Picture(iconParent, "rare", {0.f, 0.f}, {180.f, 180.f});
    engine::Image* icon = Picture(iconParent, "petIcon", {0.f, 0.f}, {150.f, 150.f});
    engine::Image* hpBar = Picture(iconParent, "hpBar", {0.f, -80.f}, {160.f, 12.f});
    // The icon's place takes presses whether or not the slot holds a pet: an empty slot is chosen too.
    engine::Image* trigger = UiBuilder::CreateImage(cellObject, "iconTrigger", {0.f, 60.f}, {180.f, 180.f});
    // Transparent but still a target: its rays stay on, so the 180 by 180 square takes the presses
    // that the pictures under it let through.
    trigger->color = engine::Color::clear();
    auto* relay = trigger->object()->AddComponent<ButtonOrder>();
    engine::Label* level = Text(cellObject, "level", "", {-80.f, 130.f}, {60.f, 36.f});
    engine::Slider* bar = Bar(cellObject, "expSlider", {0.f, -50.f}, {200.f, 22.f});
    engine::Label* energy = Text(cellObject, "eneryText", "", {0.f, -50.f}, {200.f, 22.f});
    engine::Image* gold = Picture(cellObject, "goldSlider", {0.f, -50.f}, {200.f, 22.f}, "pets/bar_gold");
    engine::Object* params =
        UiBuilder::CreateRect(cellObject, "petParam", {0.f, -88.f}, {220.f, 36.f})->object();
    engine::Label* hp = Text(params, "hpText", "", {-70.f, 0.f}, {70.f, 36.f});
    engine::Label* atk = Text(params, "atkText", "", {0.f, 0.f}, {70.f, 36.f});
    engine::Label* spd = Text(params, "spdText", "", {70.f, 0.f}, {70.f, 36.f});
    engine::Button* levelUp =
        UiBuilder::CreateButton(cellObject, "levelUpButton", "Lv up", {-55.f, -128.f}, {100.f, 40.f});
    engine::Button* skill =
        UiBuilder::CreateButton(cellObject, "skillButton", "", {55.f, -128.f}, {100.f, 40.f});
    // A child of the button, so it moves and hides with it; the button's own caption is empty and
    // leaves the place to the cost.
    engine::Label* cost = Text(skill->object(), "cost", "", {0.f, 0.f}, {100.f, 40.f});
    engine::Object* pointer =
        UiBuilder::CreateRect(cellObject, "Pointer", {80.f, 130.f}, {40.f, 40.f})->object();
    engine::Image* arrow = Picture(pointer, "pointUp", {0.f, 0.f}, {40.f, 40.f}, "pets/pointer_up");
    engine::Label* saving = Text(cellObject, "saving", "Saving...", {0.f, 60.f}, {200.f, 50.f});

    auto* cell = cellObject->AddComponent<Cell_TeamMember>();
    cell->iconParent = iconParent;
    cell->rare = rare;
    cell->iconTrigger = relay;
    cell->expSlider = bar;
    cell->goldSlider = gold->object();
    cell->hpBar = hpBar;
    cell->petIcon = icon;
    cell->levelUpButton = levelUp;
    cell->skillButton = skill;
    cell->cost = cost;
    cell->eneryText = energy;
    cell->hpText = hp;
    cell->atkText = atk;
    cell->spdText = spd;
    cell->petParam = params;
    cell->level = level;
    cell->pointUp = Anim(arrow->object(), "PointUpAnimIdle");
    cell->highLight = highLight->object();
    cell->saving = saving->object();
    cell->barBg = barBg;
    // By index: 0 is the empty slot, 1 the filled one.
    cell->barBgSprites = {"pets/slot_empty", "pets/slot_filled"};
    // The callbacks are kept by the relay, not by the cell, and may run when the cell is gone. So
    // they hold a Ref instead of a bare pointer, and each does nothing when get() gives null.
    engine::Ref<Cell_TeamMember> target(cell);
    // OnPointer gets false when the press begins and true when it ends; the click comes
    // separately, through OnClick.
    relay->AcPointDown = [target] {
        if (Cell_TeamMember* c = target.get()) c->OnPointer(false);
    };
    relay->AcPointUp = [target] {
        if (Cell_TeamMember* c = target.get()) c->OnPointer(true);
    };
    relay->AcPointClick = [target] {
        if (Cell_TeamMember* c = target.get()) c->OnClick();
    };
    // Comes after the last field is set, so that the reset finds the parts in place.
    cell->ResetCell();
    return cell;
}

engine::ObjectTemplate PetBagContent::PetRowTemplate() {
    return engine::ObjectTemplate("PetRow", [](engine::World& w) {
        engine::Object* row = w.CreateObject("PetRow");
        auto* rect = row->AddComponent<engine::UiRect>();
        rect->pivot = {0.5f, 1.f};  // as the list sets it
        // As wide as the list, and 260 high so that cells of 250, centred at -130, keep 5 free
        // above and below. If the height changes, the offset in BagCell has to follow.
        rect->extraSize = {960.f, 260.f};
        auto* group = row->AddComponent<PetGroupManager>();
        for (int k = 0; k < PetGroupManager::kCells; ++k)
            group->_petInfoCell[static_cast<size_t>(k)] = BagCell(row, k);
        return row;
    });
}

void PetBagContent::Build(engine::Object* canvas, WatchUIManager& hub) {
    // Without the page there is nowhere to build: the error is logged, PetBag is left untouched
    // and no PetTeamBtn is made.
    if (canvas == nullptr || hub.CanvasPet_CG == nullptr) {
        engine::Log::Error("PetBagContent.Build: no canvas or no pet page");
        return;
    }
    PetBagData& d = hub.PetBag;
    d.CanvasPet_CG = hub.CanvasPet_CG;
    engine::Object* page = hub.CanvasPet_CG->object();
    // The order is the layering: the info page, the skill frame and the level-up page each lie
    // over what was built before, so the level-up page ends on top.
    BuildPanel(page, d);
    BuildInfoPage(page, d);
    BuildSkillFrame(page, d);
    BuildLevelUpPage(page, d);
    // Put on the canvas and not on the page, since it has to be there to press while the page is
    // hidden.
    d.PetTeamBtn = UiBuilder::CreateButton(canvas, "PetTeamBtn", "Pets", {-450.f, 760.f}, {160.f, 100.f});
}

void PetBagContent::BuildCombatReady(engine::Object* canvas, WatchUIManager& hub) {
    // Unlike Build, this makes its own page and needs none from the caller; with no canvas it
    // returns without a log entry.
    if (canvas == nullptr) return;
    WatchUIManager::CombatReadyRefs& r = hub.CombatReady;
    r.canvasGroupCombatReady = Hidden(canvas, "canvasGroupCombatReady", {0.f, 0.f}, {1000.f, 1400.f});
    engine::Object* page = r.canvasGroupCombatReady->object();
    r.btnTeamEdit = UiBuilder::CreateButton(page, "btnTeamEdit", "Edit team", {300.f, -150.f}, {260.f, 90.f});
    auto* teams = UiBuilder::CreateRect(page, "Teams", {0.f, 0.f}, {900.f, 90.f})->object();
    auto* group = teams->AddComponent<engine::ToggleGroup>();
    for (int t = 0; t < 3; ++t) {
        engine::Toggle* toggle =
            UiBuilder::CreateToggle(teams, "toggle_Team" + std::to_string(t), "Team " + std::to_string(t + 1),
                                    {-300.f + 300.f * static_cast<float>(t), 0.f}, {240.f, 80.f});
        toggle->SetGroup(group);
        r.toggles[static_cast<size_t>(t)] = toggle;
    }
    auto* slots = UiBuilder::CreateRect(page, "teamMembers", {0.f, -330.f}, {960.f, 300.f})->object();
    for (int i = 0; i < PetBagData::kTeamSlots; ++i)
        r.combatTeamMembers[static_cast<size_t>(i)] =
            TeamMemberCell(slots, "Slot" + std::to_string(i), -360.f + 240.f * static_cast<float>(i), 0.f);
    // Made last, so it lies over the team toggles, which its span from -50 to 450 takes in. The
    // slots begin lower, at -180, and stay in reach.
    r.canvasGroup_skillFrame = Hidden(page, "canvasGroup_skillFrame", {0.f, 200.f}, {700.f, 500.f});
    engine::Object* frame = r.canvasGroup_skillFrame->object();
    // The parts stand exactly as in BuildSkillFrame but fill other fields, so a change of layout
    // meant for both frames has to be made in both places.
    r.imageSkill = Picture(frame, "imageSkill", {-220.f, 120.f}, {140.f, 140.f});
    r.textSkillCost = Text(frame, "textSkillCost", "", {-220.f, 20.f}, {140.f, 50.f});
    r.textSkillName = Text(frame, "textSkillName", "", {100.f, 150.f}, {420.f, 50.f});
    r.textSkillInstruction = Text(frame, "textSkillInstruction", "", {100.f, 50.f}, {420.f, 120.f});
    r.btnBackSkillPage =
        UiBuilder::CreateButton(frame, "btnBackSkillPage", "Back", {0.f, -180.f}, {200.f, 80.f});
}
