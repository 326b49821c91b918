#pragma once
#include <memory>
#include <string>

#include "data/tables/DataBasePlayer.h"

class UIEventManager;
class WatchUIManager;
namespace Quorvale::HttpConnection {
class HttpConnection;
}

// The pet bag and team editor. For now only what the lobby hub calls: built once the lobby has
// the pets and the teams, it takes both from the store; its pages come with the pets' own work.
class PetBackageManager {
public:
    void InitialPet();
    // Takes the store's pet list again: each pet reply replaces that list as a whole.
    void RefreshPets();

    WatchUIManager* _watchUIManager = nullptr;
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    UIEventManager* _uIEventManager = nullptr;
    int ScrollCount = 100;
    int _SelectCategory = -1;
    int selectedMember = -1;
    std::string fileName = "TeamSelect";
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";

    // What the panel shows: the store's lists as they were when it last took them.
    std::shared_ptr<Quorvale::DataBasePlayer::PetList> pets;
    std::shared_ptr<Quorvale::DataBasePlayer::TeamList> teams;
    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
