#include "farm/FarmContainer.h"

#include "engine/core/Object.h"
#include "engine/standins/Collider.h"
#include "engine/ui/CanvasGroup.h"
#include "farm/Farmfield.h"
#include "lobby/MainLobbyManager.h"

void FarmContainer::OnCreate() {
    farmfields.clear();
    for (engine::Object* child : object()->children()) {
        if (auto* plot = child->GetComponent<Farmfield>()) farmfields.push_back(plot);
    }
}

Quorvale::IFarmfield* FarmContainer::GetFarmfield(int index) const {
    if (index < 0 || index >= FarmfieldCount()) return nullptr;
    return farmfields[static_cast<size_t>(index)];
}

void FarmContainer::Active() {
    for (Farmfield* plot : farmfields) {
        if (auto* collider = plot->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    }
}

bool FarmContainer::CheckSeedIsEmpty() {
    if (mainLobbyManager == nullptr) return true;
    bool empty = true;
    for (size_t i = 0; i < mainLobbyManager->m_list.size() && i < mainLobbyManager->seedList.size(); ++i) {
        if (mainLobbyManager->m_list[i]->count == 0) {
            mainLobbyManager->seedList[i]->SetActive(false);
        } else {
            empty = false;
        }
    }
    if (mainLobbyManager->NoSeedMsgText_CG != nullptr)
        mainLobbyManager->NoSeedMsgText_CG->setAlpha(empty ? 1.f : 0.f);
    return empty;
}

void FarmContainer::UpdateSeedBagByItemID(int itemId) {
    if (mainLobbyManager != nullptr) mainLobbyManager->UpdateSeedBagByItemID(itemId);
}

void FarmContainer::OnFocus(bool focused) {
    if (!focused || mainLobbyManager == nullptr) return;
    mainLobbyManager->_isConnectFail = false;
    mainLobbyManager->SetFarmInfo();
    mainLobbyManager->GetPlayer_Info();
}
