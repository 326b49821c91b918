#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/records/ItemType.h"
#include "data/tables/IDataBaseInventoryItem.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/math/Color.h"
#include "inventory/Sample.h"
#include "shell/states/ISceneManager.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Label;
class Object;
}  // namespace engine

// The item scene of the older backpack design: three pages of bag entries by item kind, a sort by
// key text and an item detail. No scene name leads here; its buttons call the public steps.
class BackpackPackageManager : public ISceneManager {
public:
    enum class PageType : int32_t { Equip = 0, Item = 1, Chip = 2 };
    static constexpr int kPages = 3;
    static constexpr engine::Color kPageTextColor{80.f / 255.f, 214.f / 255.f, 252.f / 255.f, 1.f};
    static constexpr engine::Color kChosenPageTextColor{205.f / 255.f, 83.f / 255.f, 0.f, 1.f};
    static constexpr const char* kRaising = "▲";
    static constexpr const char* kFalling = "▼";
    static constexpr const char* kDescriptionHead = "物品敘述: \n";

    void StateBegin() override;
    void StateEnd() override {}
    void StateUpdate() override {}

    void ShowInfomation();
    void Sort(const std::string& key);
    void RaiseOrder();
    void OpenSelection();
    void SetPage(int page);

    static PageType PageOf(Quorvale::ItemType type);
    // The value a key text takes for a bag entry (the sort table; other keys give 1). A time
    // that does not read as a date counts as 0 and is logged.
    static float SortValue(const std::string& key, const Quorvale::IDataBaseInventoryItem& entry);

    std::vector<Quorvale::IDataBaseInventoryItemPtr> listDataItems;
    // Set in the scene.
    engine::ObjectTemplate btn_noScript;
    std::vector<engine::Object*> contentItem;  // one list parent per page
    engine::Label* txt_content = nullptr;
    engine::Canvas* itemDetail = nullptr;
    engine::Image* img_icon = nullptr;
    engine::Label* txt_desricption = nullptr;
    engine::Label* txt_detailName = nullptr;
    std::vector<engine::Button*> btn_detail = std::vector<engine::Button*>(5, nullptr);
    std::vector<engine::Object*> can_Selection;  // one filter panel per page
    std::array<std::vector<engine::Button*>, kPages> btnList;
    std::vector<std::string> img_btn;  // normal, chosen
    std::vector<engine::Button*> btn_Page;
    engine::Button* btn_openFilter = nullptr;
    engine::Button* btn_sortOrder = nullptr;
    PageType cur_page = PageType::Equip;
    std::string sortKey;
    bool raising = true;

private:
    std::vector<Quorvale::IDataBaseInventoryItemPtr> GetCurrentPageList() const;
    void ListBagItems(const std::vector<Quorvale::IDataBaseInventoryItemPtr>& entries);
    void UnSort();
    void DoSort();
    void ShowKey();
};
