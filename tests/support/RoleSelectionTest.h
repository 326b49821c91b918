#pragma once
#include <string>
#include <vector>

#include "support/BootShellTest.h"

class SelectPlayerManager;

namespace qvtest {

// The booted shell (with its tables) and the local game server, ready to enter role selection as a
// signed-in player would: the language file saved and a login token held. Enter() changes the scene
// to "SelectPlayer" and steps until the scene reports ready (the scene's bundles stand in as loaded).
class RoleSelectionTest : public BootShellTest {
protected:
    struct ShownPopup {
        std::string name;
        std::vector<std::string> texts;
    };

    static constexpr const char* kLoginToken = "login-token-1";
    static constexpr const char* kSelect = "SelectPlayerCanvas/Select/";
    static constexpr const char* kCreate = "SelectPlayerCanvas/Create/";
    static constexpr const char* kDelete = "SelectPlayerCanvas/Delete/";

    RoleSelectionTest();

    // Wakes the shell once; Enter does it when the test has not.
    void Boot();
    void SaveLanguage(const std::string& code);
    // False when the scene did not report ready within maxFrames; that fails the test unless
    // expectReady is false.
    bool Enter(int maxFrames = 300, bool expectReady = true);
    SelectPlayerManager* manager();
    std::string scene();
    bool StepUntilScene(const std::string& name, int maxFrames = 300);
    // A label's or rich label's text by driver path; "<missing>" when there is none.
    std::string Text(const std::string& path);
    bool Interactable(const std::string& path);
    // Replaces the name field's text as a player types it.
    void TypeName(const std::string& text);
    // Presses the popup's first button, closing it.
    void ClosePopup();
    // The requests the server received with this method and target, in order.
    size_t CountRequests(const std::string& method, const std::string& target);

    std::vector<ShownPopup> popups;

private:
    bool booted_ = false;
};

}  // namespace qvtest
