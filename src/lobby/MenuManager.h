#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "lobby/RegionSites.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Object;
}  // namespace engine
class UIEventManager;
class WatchUIManager;

// The watch face's pie menu: the circle button opens an animated ring of four buttons, any tap
// around it closes it again; button A brings the lobby view back, button D opens the region's
// web site. It also wires the watch face's amusement-park button. A plain object the watch hub
// builds last, wires and starts.
class MenuManager {
public:
    // The menu's own objects, as the scene makes them; the hub hands them on. The circle button
    // is the hub's.
    struct SceneRefs {
        engine::CanvasGroup* pieMenu_CG = nullptr;
        engine::Button* mainMenuMask = nullptr;
        engine::Animator* pieMenu = nullptr;
        engine::Button* imageBackGroundWatch_L_CG = nullptr;
        engine::Button* imageBackGroundWatch_R_CG = nullptr;
        engine::Button* buttonA = nullptr;
        engine::Button* buttonB = nullptr;
        engine::Button* buttonC = nullptr;
        engine::Button* buttonD = nullptr;
        engine::Button* pieCloseBg = nullptr;
        engine::Button* btnEntertainment = nullptr;
    };
    static constexpr const char* kEntertainmentRoute = "Entertainment";
    static constexpr const char* kOpenParameter = "Open";
    static constexpr const char* kCloseIdle = "Close_Idle";
    static constexpr const char* kOpenIdle = "Open_Idle";

    // Under parent: the watch backgrounds, the park button and the ring "PieMenu_CG" with its
    // mask, background, four buttons and animator (resting closed).
    static SceneRefs BuildScene(engine::Object* parent);

    MenuManager();
    ~MenuManager();
    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;

    void Initail();
    void CloseSubMenuAnim();
    void ResetMainLobby();
    void GoToOfficialWebsite();
    std::string GetRegionURL() const;
    void SetSceneRefs(const SceneRefs& refs);

    WatchUIManager* _watchUIManager = nullptr;
    UIEventManager* _uIEventManager = nullptr;  // not used here
    engine::Button* _buttonCircleMenu = nullptr;
    engine::CanvasGroup* _pieMenu_CG = nullptr;  // not used here
    engine::Button* _mainMenuMask = nullptr;
    engine::Animator* _pieMenu = nullptr;
    engine::Object* _menuAnim = nullptr;  // not used
    engine::Button* _imageBackGroundWatch_L_CG = nullptr;
    engine::Button* _imageBackGroundWatch_R_CG = nullptr;
    engine::Button* _buttonA = nullptr;
    engine::Button* _buttonB = nullptr;
    engine::Button* _buttonC = nullptr;
    engine::Button* _buttonD = nullptr;
    engine::Button* _pieCloseBg = nullptr;
    engine::Button* _BtnEntertainment = nullptr;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string ErrorTitle = "Warning";
    std::string DataErrorMemo = "Data Error!";
    // The two regions' sites; read from the content when the menu starts.
    RegionSites regionSites;

    bool initialized() const { return initialized_; }

private:
    void LocalizeTexts();
    void OpenSubMenuAnim();
    void ShowNoRegion();
    int NowServerID() const;

    // Listeners on scene widgets check it, so a press after the panel is gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
};
