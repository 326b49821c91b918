/*
 * Brings a client to a settled main lobby with fixed data. The answers are scripted first, then
 * the client boots, and the news date and the player are set before the lobby is entered. Callers
 * should check the outcome in ok_, because a lobby that never settles is recorded there and not
 * thrown.
 */
#include "BenchLobby.h"

#include <memory>

#include "data/prefs/QZVJsonManager.h"
#include "data/store/Infoinspector.h"
#include "entry/LoginManager.h"
#include "lobby/MainLobbyManager.h"
#include "lobby/NewsDate.h"
#include "lobby/WatchUIManager.h"
#include "net/http/HttpConnection.h"

namespace {

// Ids cycle through 2001 to 2003 and quantities through 0 to 3: i = 5 gives item 2003 with
// quantity 1, and i = 4 gives item 2002 with quantity 0. Zero seeds give an empty Props list.
std::string Bag(int seeds) {
    std::string json = R"({"Props":[)";
    for (int i = 0; i < seeds; ++i) {
        if (i) json += ",";
        json += R"({"ItemType":"15","ItemID":)" + std::to_string(2001 + i % 3) + R"(,"Quantity":)" +
                std::to_string(i % 4) +
                R"(,"GainTime":"g","EditTime":"e","Rare":1,"Level":1,"IsConsumption":true})";
    }
    return json + R"(],"Equip":[]})";
}

}  // namespace

BenchLobby::BenchLobby(const std::string& name, const std::function<void(BenchClient&)>& more)
    : client_(name) {
    client_.Reply("/home/farm",
                  R"({"CropList":[{"Index":0,"UUID":1,"ItemID":2001,"ActivitySec":30,"Status":4}]})");
    client_.Reply("/home/player",
                  R"({"Level":12,"Coin":890,"GCoin":1234567,"Exp":50,"Fatigue":10,"TotalExp":200,)"
                  R"("TotalFatigue":20,"NextSec":2,"FatigueSec":300})");
    client_.Reply("/home/bag", Bag(12));
    client_.Reply("/home/pet", R"({"List":[{"UUID":11,"PetID":101,"Level":1}]})");
    // The 11 is the UUID of the pet in the answer above, so the two must change together.
    client_.Reply("/home/team", R"({"Team":[[11,-1,-1,-1]]})");
    client_.Reply("/home/chapter",
                  R"({"List":[{"Chapter":100,"Interactive":true},{"Chapter":1,"Interactive":true},)"
                  R"({"Chapter":2,"Interactive":false},{"Chapter":3,"Interactive":false}]})");
    // Today already signed, so the calendar page stays closed over the lobby.
    client_.Reply("/home/calendar",
                  R"({"SignList":[{"Day":1,"ItemType":"coin","ItemID":1048,"Count":100,"Status":"D"}]})");
    // Runs after the standard answers and before Boot, so a caller's own answers are ready before
    // the first request.
    if (more) more(client_);
    client_.Boot();
    // The news page opened by itself earlier today, so no page or popup lies over the lobby.
    NewsDate seen;
    seen.data = LoginManager::TodayNumber();
    QZV_Script::QZVJsonManager<NewsDate>("Scripts/00.Core/JsonData", "News", seen).Save();
    auto role = std::make_shared<Quorvale::DataBasePlayer>();
    role->RoleID = 3;
    Quorvale::Infoinspector::SetCurrentPlayer(role);
    ok_ = client_.Enter("MainLobby", [this] { return Settled(); });
}

// Looked up on each call; null until the lobby scene has created it.
WatchUIManager* BenchLobby::hub() { return world().FindFirstComponent<WatchUIManager>(); }

Quorvale::MainLobbyManager* BenchLobby::lobby() {
    return world().FindFirstComponent<Quorvale::MainLobbyManager>();
}

// An empty request list is not enough, since it is also empty before the lobby has asked for
// anything. The pet bag manager and a filled seed list show that the lobby has been built and has
// its data. The null tests come first, as this is called from the first frame on.
bool BenchLobby::Settled() {
    auto* watch = hub();
    return watch != nullptr && watch->_petBackageManager != nullptr &&
           Quorvale::HttpConnection::HttpConnection::instance()->apiList().empty() && lobby() != nullptr &&
           !lobby()->seedList.empty();
}
