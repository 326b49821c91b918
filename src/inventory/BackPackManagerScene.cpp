// The backpack's page in the lobby scene: the panel with its tabs and list, the sort panel and the
// three dialogs.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "inventory/BackPackManager.h"
#include "inventory/ItemEventManager.h"

namespace {

using engine::UiBuilder;

// Dark pages and cells under light labels; captions of the light buttons and toggles dark.
constexpr engine::Color kPage{0.12f, 0.14f, 0.18f, 1.f};
// Lighter than kPage, so that each cell stands out from the page behind it.
constexpr engine::Color kCell{0.3f, 0.35f, 0.48f, 1.f};
constexpr engine::Color kCaption{0.08f, 0.08f, 0.1f, 1.f};

// Finds the captions by walking the finished page, one label for each button or toggle. Labels
// outside a button or toggle keep the light colour they were built with. It has to run after the
// page's controls exist.
void DarkCaptions(engine::Object* page) {
    for (engine::Button* button : page->GetComponentsInChildren<engine::Button>(true))
        if (auto* label = button->object()->GetComponentInChildren<engine::Label>(true))
            label->color = kCaption;
    for (engine::Toggle* toggle : page->GetComponentsInChildren<engine::Toggle>(true))
        if (auto* label = toggle->object()->GetComponentInChildren<engine::Label>(true))
            label->color = kCaption;
}

// Makes a page that exists but neither shows nor takes presses. Showing it later needs both halves
// undone: alpha raised and blocksRaycasts set. It relies on CreatePanel giving the page an Image
// and a CanvasGroup, as neither is tested for null.
engine::CanvasGroup* HiddenPage(engine::Object* parent, const std::string& name, engine::Vector2 size) {
    engine::Object* page = UiBuilder::CreatePanel(parent, name, {0.f, 0.f}, size);
    page->GetComponent<engine::Image>()->color = kPage;
    auto* group = page->GetComponent<engine::CanvasGroup>();
    group->setAlpha(0.f);
    // All five pages sit on the same centre. With alpha 0 alone, an unseen page could still catch
    // the presses meant for the one in view.
    group->blocksRaycasts = false;
    return group;
}

// Starts empty, to be filled when the page is shown. It is no raycast target, so a press on the
// text reaches whatever lies behind it.
engine::Label* Text(engine::Object* parent, const std::string& name, engine::Vector2 at,
                    engine::Vector2 size) {
    engine::Label* label = UiBuilder::CreateLabel(parent, name, "", at, size);
    label->raycastTarget = false;
    return label;
}

// Takes no presses either; in a row this lets a press on the icon land on the cell's back image.
engine::Image* Picture(engine::Object* parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size) {
    engine::Image* image = UiBuilder::CreateImage(parent, name, at, size);
    image->raycastTarget = false;
    return image;
}

// A row of four cells. Cell j: its canvas group and back image (the part a press lands on), the
// icon (image 2j + 1 of the row) and the number (text j); the row's tap relay holds the cells.
engine::ObjectTemplate RowTemplate() {
    // The lambda captures nothing from BuildScene, so the list can make rows with it long after
    // BuildScene has returned.
    return engine::ObjectTemplate("BPRow", [](engine::World& w) {
        engine::Object* row = w.CreateObject("BPRow");
        auto* rect = row->AddComponent<engine::UiRect>();
        // With the pivot at the top centre, a row's position is that of its upper edge, so row n
        // can be placed by adding up the heights before it.
        rect->pivot = {0.5f, 1.f};
        // The width equals that of the list in BuildScene. The height leaves 18 units between the
        // 220 high cells of neighbouring rows.
        rect->extraSize = {960.f, static_cast<float>(BackPackManager::kRowHeight)};
        auto* relay = row->AddComponent<ItemEventManager>();
        for (int j = 0; j < BackPackManager::kCellsPerRow; ++j) {
            // The centres fall at -360, -120, 120 and 360. With cells 220 wide that leaves gaps of
            // 20, and the outer edges at -470 and 470 stay inside the row's 960.
            const float x = -360.f + 240.f * static_cast<float>(j);
            engine::Object* cell =
                UiBuilder::CreatePanel(row, "Cell" + std::to_string(j), {x, 0.f}, {220.f, 220.f});
            cell->GetComponent<engine::Image>()->color = kCell;
            // The image order is a contract: the back comes first as 2j, the icon second as 2j +
            // 1, so cell 2 owns images 4 and 5. Another image in the cell would shift the icon
            // index of the cells after it.
            Picture(cell, "Icon", {0.f, 25.f}, {140.f, 140.f});
            engine::RichLabel* count =
                UiBuilder::CreateRichLabel(cell, "Count", "", {50.f, -80.f}, {100.f, 40.f});
            count->raycastTarget = false;
            ItemEventManager::ItemInfoData slot;
            slot.ClickItem = engine::Ref<engine::Object>(cell);
            // Pushed in the order of j, so that entry j of the relay is cell j.
            relay->ClickItem.push_back(std::move(slot));
        }
        return row;
    });
}

// Only one of the toggles is on: switching one on switches the others off, and the one that is on
// cannot be switched off by a press.
void OneOf(const std::vector<engine::Toggle*>& toggles) {
    // One toggle must already be on before this is called, since nothing here switches one on by
    // itself.
    for (engine::Toggle* toggle : toggles) {
        // The listener keeps its own copy of the vector, because it outlives this call and the
        // caller's list may be a temporary one.
        toggle->onValueChanged.AddListener([toggle, toggles](bool on) {
            if (!on) {
                // Put back on without notice, or the listener would run again from inside itself.
                // Other listeners on this toggle still hear the "off" of such a press, although
                // the toggle ends up on.
                toggle->SetIsOnWithoutNotify(true);
                return;
            }
            // The others go off silently, so their listeners hear nothing. Code that follows a
            // choice has to act on the "on" of the new toggle.
            for (engine::Toggle* other : toggles)
                if (other != toggle && other->isOn()) other->SetIsOnWithoutNotify(false);
        });
    }
}

}  // namespace

// Builds the pages in a fixed order and writes each reference as it goes. The only behaviour
// attached here is the toggle groups; the buttons get no listeners. A null parent leaves `refs`
// untouched.
void BackPackManager::BuildScene(engine::Object* parent, BackPackData& refs) {
    if (parent == nullptr) return;
    // The panel.
    refs.CVBackPack_CG = HiddenPage(parent, "CVBackPack_CG", {1000.f, 1400.f});
    engine::Object* panel = refs.CVBackPack_CG->object();
    refs.CloseBPBtn = UiBuilder::CreateButton(panel, "CloseBPBtn", "Close", {400.f, 620.f}, {140.f, 100.f});
    refs.TogglePets = UiBuilder::CreateToggle(panel, "TogglePets", "Pets", {-380.f, 620.f}, {200.f, 90.f});
    refs.ToggleItem = UiBuilder::CreateToggle(panel, "ToggleItem", "Items", {-160.f, 620.f}, {200.f, 90.f});
    // Matches the manager's starting tab, PET, and gives OneOf the one toggle it needs to be on.
    refs.TogglePets->SetIsOnWithoutNotify(true);
    OneOf({refs.TogglePets, refs.ToggleItem});
    refs.Tex_Number = Text(panel, "Tex_Number", {60.f, 620.f}, {200.f, 80.f});
    refs.CategoryBtn = UiBuilder::CreateButton(panel, "CategoryBtn", "Sort", {240.f, 620.f}, {140.f, 100.f});
    // Centred at -80, the list reaches from -660 to 500, below the buttons of the top line, which
    // end at 570. About 4.9 rows of 238 fit into the 1160.
    const engine::Vector2 listSize{960.f, 1160.f};
    engine::ScrollView* scroll =
        UiBuilder::CreateScrollView(panel, "BP_ScrollZK", {0.f, -80.f}, listSize, {listSize.x, 0.f});
    scroll->horizontal = false;
    scroll->vertical = true;
    if (engine::UiRect* viewport = scroll->viewport.get())
        if (auto* back = viewport->object()->GetComponent<engine::Image>()) back->color = kPage;
    refs.BP_ScrollZK = scroll->object()->AddComponent<RowCacheScrollList>();
    refs.BP_ScrollZK->Prefab = RowTemplate();

    // The sort panel, over the list: a toggle per key, the direction and the confirm button.
    refs.Category_CG = HiddenPage(parent, "Category_CG", {800.f, 1100.f});
    engine::Object* sort = refs.Category_CG->object();
    // The captions stand in the order of the keys that PetKey and ItemKey switch on: position 5 is
    // HP, 6 is ATK, 7 is SPD. Moving a caption without its key would mislabel a toggle.
    static const char* const kKeys[] = {"ID", "Count", "Strokes", "Rarity", "Level",
                                        "HP", "ATK",   "SPD",     "Gained"};
    // Emptied first because the loop appends; a second build would otherwise keep the old toggles
    // in front and shift each index by nine.
    refs.CategoryKinds.clear();
    for (int k = 0; k < 9; ++k) {
        // The nine toggles run from 440 down to -360. The last one ends at -400, just above the
        // confirm button, whose top is at -420; a tenth would overlap it.
        const float y = 440.f - 100.f * static_cast<float>(k);
        refs.CategoryKinds.push_back(UiBuilder::CreateToggle(sort, "CategoryKinds" + std::to_string(k),
                                                             kKeys[k], {-150.f, y}, {300.f, 80.f}));
    }
    // Key 0 and ascending, set below, are the manager's own starting values of CategoryKinds and
    // CategoryWays.
    refs.CategoryKinds[0]->SetIsOnWithoutNotify(true);
    OneOf(refs.CategoryKinds);
    // Position 0 is ascending and 1 descending, which corresponds to false and true of the
    // manager's CategoryWays.
    refs.CategoryWays = {
        UiBuilder::CreateToggle(sort, "CategoryWays0", "Ascending", {200.f, 440.f}, {300.f, 80.f}),
        UiBuilder::CreateToggle(sort, "CategoryWays1", "Descending", {200.f, 340.f}, {300.f, 80.f})};
    refs.CategoryWays[0]->SetIsOnWithoutNotify(true);
    OneOf(refs.CategoryWays);
    refs.CategoryConfirmBtn =
        UiBuilder::CreateButton(sort, "CategoryConfirmBtn", "Confirm", {0.f, -470.f}, {300.f, 100.f});

    // The pet info dialog.
    refs.PetInfo_CG = HiddenPage(parent, "PetInfo_CG", {900.f, 1300.f});
    engine::Object* pet = refs.PetInfo_CG->object();
    refs.PetTitle = Text(pet, "PetTitle", {0.f, 580.f}, {600.f, 80.f});
    // The base and the pet share one centre, with the pet 40 units smaller. Each has an animator
    // of its own, so the two can be in different states.
    engine::Image* base = Picture(pet, "BaseImage", {0.f, 250.f}, {520.f, 520.f});
    refs.BaseImageAnim = base->object()->AddComponent<engine::Animator>();
    refs.BaseImageAnim->SetDefaultState("Anim_Pets");
    refs.PetImage = Picture(pet, "PetImage", {0.f, 250.f}, {480.f, 480.f});
    refs.PetInfoImageAnim = refs.PetImage->object()->AddComponent<engine::Animator>();
    refs.PetInfoImageAnim->SetDefaultState("PetShowMoveIdle");
    refs.PetRareImg = Picture(pet, "PetRareImg", {-340.f, 470.f}, {120.f, 120.f});
    refs.PetRareSprite = {"ui/rare_white", "ui/rare_copper", "ui/rare_silver", "ui/rare_gold",
                          "ui/rare_rainbow"};
    refs.PetLVText = Text(pet, "PetLVText", {-300.f, -60.f}, {240.f, 60.f});
    refs.PetHPText = Text(pet, "PetHPText", {-300.f, -140.f}, {240.f, 60.f});
    refs.PetATKText = Text(pet, "PetATKText", {0.f, -140.f}, {240.f, 60.f});
    refs.PetSPDText = Text(pet, "PetSPDText", {300.f, -140.f}, {240.f, 60.f});
    refs.PetSkillName = Text(pet, "PetSkillName", {0.f, -240.f}, {800.f, 60.f});
    refs.PetSkillInst = Text(pet, "PetSkillInst", {0.f, -400.f}, {800.f, 240.f});
    refs.ClosePetInfoBtn =
        UiBuilder::CreateButton(pet, "ClosePetInfoBtn", "Close", {360.f, 580.f}, {140.f, 100.f});

    // The item info dialog.
    refs.ItemInfo_CG = HiddenPage(parent, "ItemInfo_CG", {800.f, 900.f});
    engine::Object* info = refs.ItemInfo_CG->object();
    refs.ItemTitle = Text(info, "ItemTitle", {0.f, 360.f}, {600.f, 80.f});
    refs.ItemImage = Picture(info, "ItemImage", {0.f, 120.f}, {300.f, 300.f});
    refs.ItemInst = Text(info, "ItemInst", {0.f, -220.f}, {700.f, 300.f});
    refs.CloseItemInfoBtn =
        UiBuilder::CreateButton(info, "CloseItemInfoBtn", "Close", {310.f, 380.f}, {140.f, 100.f});

    // The item use dialog.
    refs.ItemUse_CG = HiddenPage(parent, "ItemUse_CG", {800.f, 900.f});
    engine::Object* use = refs.ItemUse_CG->object();
    refs.ItemUseImg = Picture(use, "ItemUseImg", {0.f, 200.f}, {260.f, 260.f});
    refs.ItemUseEffect = Text(use, "ItemUseEffect", {0.f, -40.f}, {700.f, 160.f});
    refs.HintText = Text(use, "HintText", {0.f, -200.f}, {700.f, 120.f});
    refs.ConfirmBtn = UiBuilder::CreateButton(use, "ConfirmBtn", "Confirm", {0.f, -360.f}, {300.f, 100.f});
    refs.CloseItemUseBtn =
        UiBuilder::CreateButton(use, "CloseItemUseBtn", "Close", {310.f, 380.f}, {140.f, 100.f});
    // Done last, once all the buttons and toggles of the pages are in place; one added after this
    // loop would keep the builder's caption colour.
    for (engine::CanvasGroup* page :
         {refs.CVBackPack_CG, refs.Category_CG, refs.PetInfo_CG, refs.ItemInfo_CG, refs.ItemUse_CG})
        DarkCaptions(page->object());
}
