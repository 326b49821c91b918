#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/ui/UiDriver.h"
#include "support/HttpTest.h"

class SelectPlayerManager;
class WatchUIManager;
namespace Quorvale {
class MainLobbyManager;
}

namespace qvtest {

// The client's scenes against the local game server's own answers, on the road a player takes into
// the main lobby: boot to the login scene, what that scene leaves behind (the language file, the
// tables and a guest's token) put in place as it would, a role made through the server's answer, then
// role selection and its "enter". Every popup shown is kept with its texts.
class LobbyFlowFixture : public HttpTest {
protected:
    struct Shown {
        std::string name;
        std::vector<std::string> texts;
    };

    LobbyFlowFixture();
    ~LobbyFlowFixture() override;

    std::string scene();
    bool StepUntilScene(const std::string& name, int maxFrames = 900);
    Quorvale::MainLobbyManager* lobby();
    WatchUIManager* hub();
    SelectPlayerManager* selection();

    // The device's day is `day`, and the news page of that day was seen already.
    void SeenNewsOn(const engine::DateTime& day);
    // Up to role selection (in the language of that choice, "0" English) listing the guest's new role, ready
    // for a press; no popup shown, and the server's record of requests cleared.
    void ToRoleSelection(const std::string& device = "e2e", const std::string& language = "0");
    // Role selection's "enter": the role's token, then the lobby, initialised (its replies may
    // still be on the way).
    void EnterLobby();
    // The lobby scene active and initialised.
    void AwaitLobby();
    // Steps until every lobby reply is handled: the hub's pet bag is built and nothing is in flight.
    void AwaitLobbyReplies(int maxFrames = 900);
    // A call of the client's HTTP client that must succeed; its reply is the last of `bodies`.
    void Post(const std::string& api, const std::string& body, const std::string& token);
    // No request of the client's HTTP client in flight or queued.
    static bool Idle();
    void Press(const std::string& path);
    std::vector<std::string> PopupNames() const;

    std::vector<Shown> popups;
    std::unique_ptr<engine::UiDriver> driver;
};

}  // namespace qvtest
