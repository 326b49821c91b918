#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/core/World.h"
#include "engine/platform/DateTime.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "entry/LoginManager.h"
#include "gameserver/LocalGameServer.h"
#include "lobby/MainLobbyManager.h"
#include "lobby/NewsDate.h"
#include "lobby/WatchUIManager.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "shell/states/SceneStateController.h"
#include "support/BootShellTest.h"

namespace lobbytest {

inline constexpr const char* kToken = "token-of-the-role";
inline constexpr int kToday = 20270315;

// A bag entry of the replies: item kind, item ID, count.
struct Prop {
    int type;
    int itemId;
    int count;
};

inline std::string BagReply(const std::vector<Prop>& props) {
    std::string json = R"({"Props":[)";
    for (size_t i = 0; i < props.size(); ++i) {
        if (i) json += ",";
        json += R"({"ItemType":")" + std::to_string(props[i].type) + R"(","ItemID":)" +
                std::to_string(props[i].itemId) + R"(,"Quantity":)" + std::to_string(props[i].count) +
                R"(,"GainTime":"g","EditTime":"e","Rare":1,"Level":1,"IsConsumption":true})";
    }
    return json + R"(],"Equip":[]})";
}

inline std::string PlayerReply(int gold, int coin, int level, int fatigue, int totalFatigue, int exp,
                               int totalExp, int nextSec, int fatigueSec) {
    return R"({"UserID":7,"RoleID":3,"RID":3,"Level":)" + std::to_string(level) + R"(,"Name":"Ann","Coin":)" +
           std::to_string(coin) + R"(,"GCoin":)" + std::to_string(gold) + R"(,"Exp":)" + std::to_string(exp) +
           R"(,"BagSize":100,"PetSize":50,"FarmSize":20,"Fatigue":)" + std::to_string(fatigue) +
           R"(,"Wallet":0,"TotalExp":)" + std::to_string(totalExp) + R"(,"TotalFatigue":)" +
           std::to_string(totalFatigue) + R"(,"NextSec":)" + std::to_string(nextSec) + R"(,"FatigueSec":)" +
           std::to_string(fatigueSec) + "}";
}

inline std::string PetReply(const std::vector<int>& uuids) {
    std::string json = R"({"List":[)";
    for (size_t i = 0; i < uuids.size(); ++i) {
        if (i) json += ",";
        json +=
            R"({"UUID":)" + std::to_string(uuids[i]) +
            R"(,"PetID":101,"Level":1,"HP":10,"MaxHP":10,"Atk":2,"Speed":1,"Fragment":0,"GainTime":"g",)"
            R"("EditTime":"e","Rare":0,"FragmentCost":1,"UpgrateCost":1,"NextHP":11,"NextAtk":3,"NextSpeed":1})";
    }
    return json + "]}";
}

struct ShownPopup {
    std::string name;
    std::vector<std::string> texts;
};

// The shell booted against the local game server, the bundles reported at once, the language
// file written (as the login scene leaves it), a current role with its token, and the five lobby
// replies and the calendar scripted. EnterLobby moves there as role selection's "enter" does.
class LobbyTest : public qvtest::BootShellTest {
protected:
    LobbyTest() {
        Quorvale::Infoinspector::Reset();
        Boot();
        // The tables of the content, kept with the shell as the game keeps them across scenes.
        world().CreateObject("DataBaseManager", shell()->object())->AddComponent<Quorvale::DataBaseManager>();
        AssetBundleManager::instance()->framesUntilDone = 2;
        UserLangData lang;
        lang.userLang = "0";
        QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", lang).Save();
        // The news page opened by itself earlier today; its own tests remove the file.
        LoginManager::SetDateSource([] { return engine::DateTime{2027, 3, 15}; });
        NewsDate seen;
        seen.data = kToday;
        QZV_Script::QZVJsonManager<NewsDate>("Scripts/00.Core/JsonData", "News", seen).Save();
        role = std::make_shared<Quorvale::DataBasePlayer>();
        role->RoleID = 3;
        Quorvale::Infoinspector::SetCurrentPlayer(role);
        TCPconnection::Token = kToken;
        world().Service<engine::PopupFacility>().onShown.AddListener([this](engine::Popup& p) {
            ShownPopup shown{p.templateName(), {}};
            for (size_t i = 0; i < p.textSlotCount(); ++i) shown.texts.push_back(p.text(i));
            popups.push_back(shown);
        });
        Reply("/home/farm",
              R"({"CropList":[{"Index":0,"UUID":1,"ItemID":2001,"ActivitySec":30,"Status":4}]})");
        Reply("/home/player", PlayerReply(1234567, 890, 12, 10, 20, 50, 200, 300, 300));
        Reply("/home/bag", BagReply({{15, 2001, 3}, {15, 2002, 0}, {4, 1047, 9}, {15, 2003, 5}}));
        Reply("/home/pet", PetReply({11, 12}));
        Reply("/home/team", R"({"Team":[[11,12,-1,-1],[-1,-1,-1,-1],[-1,-1,-1,-1]]})");
        Reply("/home/chapter",
              R"({"List":[{"Chapter":100,"Interactive":true},{"Chapter":1,"Interactive":true},)"
              R"({"Chapter":2,"Interactive":false},{"Chapter":3,"Interactive":false}]})");
        // Today already signed, so the calendar page stays closed over the lobby.
        Reply("/home/calendar",
              R"({"SignList":[{"Day":1,"ItemType":"coin","ItemID":1048,"Count":100,"Status":"D"}]})");
    }
    ~LobbyTest() override {
        TCPconnection::Token.clear();
        Quorvale::Infoinspector::Reset();
        Quorvale::DataBaseManager::ResetStatics();
    }

    void Reply(const std::string& path, const std::string& body) {
        server().setReply("GET", path, qvtools::ScriptedReply{200, body, {}});
    }
    void FailWith(const std::string& path, const std::string& level) {
        server().setReply("GET", path,
                          qvtools::ScriptedReply::ErrorRecord(500, "9", "E-1", "Tip", "went wrong", level));
    }

    SceneStateController* controller() { return shell()->sceneStateController(); }
    Quorvale::MainLobbyManager* lobby() { return world().FindFirstComponent<Quorvale::MainLobbyManager>(); }
    WatchUIManager* hub() { return world().FindFirstComponent<WatchUIManager>(); }

    // Into the lobby through the loading scene, up to the lobby state's begin step.
    void EnterLobby() {
        shell()->ScenceTransform("MainLobby");
        ASSERT_TRUE(stepUntil(
            [&] {
                return controller()->NowSceneStateType() == SceneStateType::MainLobbyState &&
                       controller()->runBegin() && lobby() != nullptr;
            },
            600));
    }
    // The lobby paths the server received, in order.
    std::vector<std::string> LobbyPaths() {
        std::vector<std::string> out;
        for (const auto& r : server().requests()) {
            // The combat pages' chapter fetch runs beside the lobby's own.
            if (r.path.rfind("/home/", 0) == 0 && r.path != "/home/chapter") out.push_back(r.path);
        }
        return out;
    }
    bool StepUntilLobbyRequests(size_t n) {
        return stepUntil([&] { return LobbyPaths().size() >= n; }, 600);
    }
    // Steps until every lobby reply has been handled: nothing in flight, and the pet bag exists.
    bool StepUntilSettled() {
        auto* http = Quorvale::HttpConnection::HttpConnection::instance();
        return stepUntil(
            [&] {
                return hub() != nullptr && hub()->_petBackageManager != nullptr && http->apiList().empty();
            },
            600);
    }

    std::shared_ptr<Quorvale::DataBasePlayer> role;
    std::vector<ShownPopup> popups;
};

}  // namespace lobbytest
