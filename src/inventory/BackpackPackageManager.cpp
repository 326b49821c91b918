/*
 * Shows the bag as buttons on three pages, sorts a page by a key text and opens a detail for the
 * clicked entry. StateBegin copies the bag's list into listDataItems and opens page 0;
 * GetCurrentPageList filters that copy by cur_page, and ListBagItems rebuilds the page's buttons
 * from the result. The copy only supplies candidates: listing, sorting and clicks look an entry up
 * again by UUID before using it. The UUID travels as the button object's name, which is how a
 * click finds its entry. sortKey and raising keep the order between calls.
 */
#include "inventory/BackpackPackageManager.h"

#include <charconv>

#include "data/store/Infoinspector.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEventRouter.h"

using Quorvale::IDataBaseInventoryItem;
using Quorvale::IDataBaseInventoryItemPtr;
using Quorvale::Infoinspector;
using Quorvale::ItemType;

namespace {

void SetCaption(engine::Button* button, const std::string& text) {
    if (button == nullptr) return;
    if (auto* label = button->object()->GetComponentInChildren<engine::Label>(true)) label->text = text;
}

float TimeValue(const std::string& text) {
    std::optional<engine::DateTime> date = engine::DateTime::Parse(text);
    if (!date) {
        engine::Log::Warning("BackpackPackageManager: the time \"" + text +
                             "\" is not a date; it sorts as 0");
        return 0.f;
    }
    return Sample::Ticks(*date);
}

}  // namespace

// Goes by the numeric value of the kind, so the ranges depend on the enum's numbering: 9 lands on
// Equip, 10 on Chip, and 4 or 15 on Item. A kind outside both ranges shows up among the items
// without any error.
BackpackPackageManager::PageType BackpackPackageManager::PageOf(ItemType type) {
    const auto value = static_cast<int32_t>(type);
    if (value >= 5 && value <= 9) return PageType::Equip;
    if (value >= 10 && value <= 14) return PageType::Chip;
    return PageType::Item;
}

float BackpackPackageManager::SortValue(const std::string& key, const IDataBaseInventoryItem& entry) {
    if (key == Sample::kRare) return static_cast<float>(entry.Rare);
    if (key == Sample::kLevel) return static_cast<float>(entry.Level);
    if (key == Sample::kDurability) return entry.Durability;
    if (key == Sample::kRecentlyUsed) return TimeValue(entry.EditTime);
    if (key == Sample::kOrderGained) return TimeValue(entry.GainTime);
    // With a key outside the table each entry gets the same value, so the values no longer tell
    // entries apart.
    return 1.f;
}

void BackpackPackageManager::StateBegin() {
    ISceneManager::StateBegin();
    // Cleared first, so that a null bag leaves an empty list and not the entries of an earlier
    // visit.
    listDataItems.clear();
    if (auto* bag = Infoinspector::GetBackage(false)) listDataItems = *bag;
    if (itemDetail != nullptr) itemDetail->SetEnabled(false);
    if (btn_detail[0] != nullptr) {
        // The listener keeps a Ref and tests it on each click, so a click that finds no manager
        // does nothing.
        engine::Ref<BackpackPackageManager> self(this);
        btn_detail[0]->onClick.AddListener([self] {
            BackpackPackageManager* m = self.get();
            if (m != nullptr && m->itemDetail != nullptr) m->itemDetail->SetEnabled(false);
        });
    }
    for (engine::Object* panel : can_Selection)
        if (panel != nullptr) panel->SetActive(false);
    if (txt_content != nullptr) {
        // Counts entries, not pieces: a stack of 20 adds one. A UUID of -1 is left out, while an
        // entry whose count is 0 still adds here although GetCurrentPageList drops it.
        int held = 0;
        for (const auto& entry : listDataItems)
            if (entry && entry->UUID != -1) ++held;
        txt_content->text = std::to_string(held) + "/" + std::to_string(Infoinspector::GetBackPackLimit());
    }
    // Has to follow the copying of the bag, because SetPage lists from listDataItems at once.
    SetPage(0);
}

void BackpackPackageManager::SetPage(int page) {
    // cur_page is used as an index into btnList, which has exactly kPages entries, so a page
    // outside 0 to 2 is refused before any state changes.
    if (page < 0 || page >= kPages) {
        engine::Log::Error("BackpackPackageManager.SetPage: no page " + std::to_string(page));
        return;
    }
    // A page opens without a sort, in the order of listDataItems. The direction in raising is kept
    // and applies to the next sort.
    sortKey.clear();
    ShowKey();
    // Must be set before the next line, since both the filter and the listing read cur_page.
    cur_page = static_cast<PageType>(page);
    ListBagItems(GetCurrentPageList());
    // Needs both pictures, [0] normal and [1] chosen. With fewer, the page buttons keep their
    // looks, text colours included, though the list has already changed.
    if (img_btn.size() < 2) return;
    for (size_t i = 0; i < btn_Page.size(); ++i) {
        engine::Button* button = btn_Page[i];
        if (button == nullptr) continue;
        const bool chosen = i == static_cast<size_t>(page);
        if (auto* image = button->object()->GetComponent<engine::Image>())
            image->sprite = img_btn[chosen ? 1 : 0];
        if (auto* label = button->object()->GetComponentInChildren<engine::Label>(true))
            label->color = chosen ? kChosenPageTextColor : kPageTextColor;
    }
}

std::vector<IDataBaseInventoryItemPtr> BackpackPackageManager::GetCurrentPageList() const {
    std::vector<IDataBaseInventoryItemPtr> entries;
    for (const auto& entry : listDataItems)
        if (entry && entry->count > 0 && PageOf(entry->itemType) == cur_page) entries.push_back(entry);
    return entries;
}

void BackpackPackageManager::ListBagItems(const std::vector<IDataBaseInventoryItemPtr>& entries) {
    const auto page = static_cast<size_t>(cur_page);
    // The pointers are dropped before DestroyChildren removes the objects behind them.
    btnList[page].clear();
    engine::Object* parent = page < contentItem.size() ? contentItem[page] : nullptr;
    if (parent != nullptr) engine::ObjectTemplate::DestroyChildren(parent);
    engine::Ref<BackpackPackageManager> self(this);
    for (const auto& entry : entries) {
        engine::Object* made = btn_noScript.Instantiate(world(), parent);
        auto* button = made != nullptr ? made->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) continue;
        btnList[page].push_back(button);
        // The button is already in btnList here, so an entry skipped from this point on leaves a
        // button with no click listener and no UUID for a name.
        if (!entry || entry->count <= 0) continue;
        // The fresh lookup supplies the icon and the count, so the button shows what the bag holds
        // now.
        IDataBaseInventoryItemPtr held = Infoinspector::GetBackagebyUUID(entry->UUID);
        if (!held) continue;  // gone from the bag since the list was taken
        if (engine::Object* first = made->GetChild(0)) {
            if (auto* icon = first->GetComponent<engine::Image>()) {
                icon->sprite = held->itemInfo ? held->itemInfo->icon : std::string();
                icon->color = engine::Color::white();
            }
        }
        SetCaption(button, held->ItemID == -1 ? std::string("--") : std::to_string(held->count));
        button->onClick.AddListener([self] {
            if (BackpackPackageManager* m = self.get()) m->ShowInfomation();
        });
        // ShowInfomation parses this name back into a number, so it must stay the bare decimal
        // UUID, such as "42".
        made->setName(std::to_string(held->UUID));
    }
}

// The click carries no argument; the entry is found through the event router's selected object and
// its name.
void BackpackPackageManager::ShowInfomation() {
    engine::Object* selected = world().Service<engine::UiEventRouter>().selectedObject();
    if (selected == nullptr) return;
    int32_t uuid = -1;
    const std::string& name = selected->name();
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), uuid);
    // The whole name has to be a number. "42" passes, "42x" stops before the end and an empty name
    // is an error; the last two leave the detail as it was.
    if (error != std::errc() || end != name.data() + name.size()) return;
    IDataBaseInventoryItemPtr entry = Infoinspector::GetBackagebyUUID(uuid);
    if (!entry) return;
    if (itemDetail != nullptr) itemDetail->SetEnabled(true);
    if (!entry->itemInfo) return;
    if (img_icon != nullptr) img_icon->sprite = entry->itemInfo->icon;
    if (txt_detailName != nullptr) txt_detailName->text = entry->itemInfo->Name;
    if (txt_desricption != nullptr) txt_desricption->text = kDescriptionHead + entry->itemInfo->Description;
}

// Acts as a toggle: choosing the key already in force takes the sort off again.
void BackpackPackageManager::Sort(const std::string& key) {
    if (key == sortKey) {
        UnSort();
        return;
    }
    sortKey = key;
    DoSort();
}

void BackpackPackageManager::RaiseOrder() {
    raising = !raising;
    DoSort();
}

void BackpackPackageManager::ShowKey() { SetCaption(btn_openFilter, sortKey); }

// Nothing has to be undone, since sorting never reorders listDataItems; listing the filtered page
// again restores its order. The direction stays as it was.
void BackpackPackageManager::UnSort() {
    sortKey = std::string(Sample::kUnsorted);
    ShowKey();
    ListBagItems(GetCurrentPageList());
}

// Sorts pairs of UUID and value instead of the entries. Under the level key, UUID 7 at level 12
// and UUID 9 at level 3 become {7, 12} and {9, 3}; once ordered, each UUID is turned back into an
// entry. One that has left the bag since it was copied is dropped here.
void BackpackPackageManager::DoSort() {
    ShowKey();
    std::vector<Sample> samples;
    for (const auto& entry : GetCurrentPageList())
        samples.push_back({entry->UUID, SortValue(sortKey, *entry)});
    Sample::Sort(samples, raising);
    std::vector<IDataBaseInventoryItemPtr> sorted;
    for (const Sample& sample : samples)
        if (IDataBaseInventoryItemPtr entry = Infoinspector::GetBackagebyUUID(sample.UUID))
            sorted.push_back(entry);
    ListBagItems(sorted);
    SetCaption(btn_sortOrder, raising ? kRaising : kFalling);
}

// Opens the panel that belongs to the current page; StateBegin hides them all. A page without a
// panel does nothing.
void BackpackPackageManager::OpenSelection() {
    const auto page = static_cast<size_t>(cur_page);
    if (page < can_Selection.size() && can_Selection[page] != nullptr) can_Selection[page]->SetActive(true);
}
