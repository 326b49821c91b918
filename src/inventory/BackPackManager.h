#pragma once
#include <string>

#include "inventory/BackPackData.h"

class UIEventManager;
class WatchUIManager;
namespace Quorvale::HttpConnection {
class HttpConnection;
}

// The lobby's backpack of pets and items. For now only what the lobby hub calls: it is built with
// its references and started; the pages themselves come with the backpack's own work.
class BackPackManager {
public:
    enum class BackPackType { PET = 0, ITEM = 1 };

    void InitialBackPack();
    void SwitchBackPack(BackPackType _bpType);

    WatchUIManager* _watchUIManager = nullptr;
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    UIEventManager* _uIEventManager = nullptr;
    BackPackData _bpData;
    int ScrollCount = 20;
    std::string strUse = "Use";
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";

    bool initialized() const { return initialized_; }
    BackPackType shownTab() const { return shownTab_; }

private:
    bool initialized_ = false;
    BackPackType shownTab_ = BackPackType::PET;
};
