#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/DataBasePets.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/math/Color.h"
#include "inventory/Sample.h"
#include "shell/states/ISceneManager.h"

namespace engine {
class Button;
class Canvas;
class Label;
class Object;
}  // namespace engine
class PetsDetail;

// The pet scene of the older backpack design: a paged list of pet buttons with a sort by key
// text, and the older pet detail. No scene name leads here; its buttons call the public steps.
class BackPackPetsManager : public ISceneManager {
public:
    static constexpr engine::Color kDetailButtonTextColor{80.f / 255.f, 214.f / 255.f, 252.f / 255.f, 1.f};
    static constexpr engine::Color kChosenDetailButtonTextColor{205.f / 255.f, 83.f / 255.f, 0.f, 1.f};
    static constexpr const char* kRaising = "▲";
    static constexpr const char* kFalling = "▼";

    void StateBegin() override {}
    void StateEnd() override {}
    void StateUpdate() override {}

    void ShowPetsInfo();
    void BackToMainLobby();
    void Open_infoDetail(int index);
    void Sort(const std::string& key);
    void RaiseOrder();
    void OpenSelection();

    // The value a key text takes for a pet (the sort table; other keys give 1).
    static float SortValue(const std::string& key, const Quorvale::DataBasePets& pet);

    // Set in the scene.
    engine::Object* PetsContainer = nullptr;
    std::vector<engine::Button*> btn_List;  // made by the listing
    engine::ObjectTemplate Pet_btn;
    engine::Label* txt_Counter = nullptr;
    std::string selectFrame;  // frame picture of a pet in a team
    std::string nor_Frame;    // of the others
    engine::Canvas* can_PetsInfo = nullptr;
    PetsDetail* can_petsDetail = nullptr;
    engine::Canvas* can_Fliter = nullptr;
    std::vector<engine::Object*> container_detail;
    engine::Label* equiptxt1 = nullptr;
    engine::Label* skilltxt1 = nullptr;
    std::vector<engine::Button*> btn_detailList;
    std::vector<std::string> img_btn;  // normal, chosen
    engine::Button* btn_openFilter = nullptr;
    engine::Button* btn_sortOrder = nullptr;
    std::string sortKey{Sample::kUnsorted};
    bool raising = false;

private:
    void ListPetScroll(const std::vector<std::shared_ptr<Quorvale::DataBasePets>>& pets);
    std::vector<std::shared_ptr<Quorvale::DataBasePets>> GetCurrentPetsList() const;
    void UnSort();
    void DoSort();
    void ShowKey();
};
