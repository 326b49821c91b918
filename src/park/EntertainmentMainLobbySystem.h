/*
 * Declares the object behind the park's game menu, made to be held by a shared_ptr.
 * EntertainmentManager creates it, fills in its borrowed pointers, stores it and only then calls
 * Initialize, so the scene references are in place by that time. When a game screen closes, the
 * manager's own CloseGame passes the call on to the one here.
 */
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
}  // namespace engine
namespace QZV_Script {
class QZVPageControl;
}
namespace Quorvale::HttpConnection {
class HttpConnection;
}
struct DataBaseEntertainmentMiainLobby;
class EntertainmentBaseSystem;
class EntertainmentManager;
class UIEventManager;

// The park's main view: a paged strip with one card per game, the current card's introduction, an
// open button for its game panel and a way back to the lobby.
class EntertainmentMainLobbySystem : public std::enable_shared_from_this<EntertainmentMainLobbySystem> {
public:
    // Sizes canvasGroupsGameCollection, so its valid indexes are 0 to 2.
    static constexpr size_t kGamePanels = 3;  // the wheel, the slot machine, and a place left empty
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kParkMusic = 3;

    void Initialize();
    void InitializeUIComponent();
    void InitializeCanvasGroupsGameCollection();
    void InitializeScrollView();
    void CreateMainViwe();
    void UpdeteIntroduction();
    void OpenGame();
    void CloseGame(engine::CanvasGroup* canvasGame);
    void Inspection() const;

    // Borrowed: the manager holds this object by shared_ptr, and this plain pointer back does not
    // keep the manager alive.
    EntertainmentManager* sceneManager = nullptr;
    UIEventManager* uIEventManager = nullptr;
    engine::CanvasGroup* canvasGroupEntertainmentMainLobby = nullptr;
    // Points at the manager's own member and is no copy, so it is valid only while the manager
    // lives.
    const DataBaseEntertainmentMiainLobby* dataBaseEntertainmentMiainLobby = nullptr;
    QZV_Script::QZVPageControl* pageControl_MainLobby = nullptr;
    engine::Button* btnLift = nullptr;
    engine::Button* btnRight = nullptr;
    engine::ObjectTemplate objCell_EntertainmentMiainLobby;
    engine::Label* textIntroduction__MainLobby = nullptr;
    engine::Button* btnBackMainScene = nullptr;
    engine::Button* btnOpenGames = nullptr;
    engine::CanvasGroup* canvasGroupEntertainmentBalance = nullptr;
    engine::CanvasGroup* canvasGroupEntertainmentLuckySpin = nullptr;
    engine::CanvasGroup* canvasGroupEntertainmentSlotMachine = nullptr;

    Quorvale::HttpConnection::HttpConnection* httpConnection = nullptr;
    std::vector<EntertainmentBaseSystem*> entertainSystems;  // nothing fills it
    // The braces make each entry null at first, so code that reads an entry has to allow for null.
    std::array<engine::CanvasGroup*, kGamePanels> canvasGroupsGameCollection{};
    std::string folderName = "Scripts/00.Core/JsonData";
    // Empty until a value is put in, like the optional below it; test either one before reading
    // through it.
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string user_lang;

private:
    void Fade(engine::CanvasGroup* group, bool in);
    int CurrentPage() const;
};
