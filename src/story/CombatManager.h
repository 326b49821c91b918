#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "inventory/CellCallbackType.h"

namespace engine {
class Button;
class CanvasGroup;
class Component;
class Image;
class Label;
class Toggle;
}  // namespace engine
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class Cell_TeamMember;
class ICombatPetPanel;
class SceneStateController;
class UIEventManager;
class WatchUIManager;
namespace Quorvale {
class IFarmContainer;
}

// The lobby's chapter, level and team pages. For now the ready page's team: its three team toggles,
// kept in step with the pet panel's, its four team cells and the member's skill frame; the chapter
// and level pages come with the combat work.
class CombatManager {
public:
    static constexpr int kTeams = 3;
    static constexpr int kTeamSlots = 4;

    CombatManager();
    ~CombatManager();
    CombatManager(const CombatManager&) = delete;
    CombatManager& operator=(const CombatManager&) = delete;

    void Initialize();
    void SetTeam_Ready(int teamSort);
    void ShowTeam(int teamSort);
    void ResetTeamData();
    void CellCallback(int index, CbFrom from, CellCallbackType type);
    void SkillInfoEvent(int index);
    void UpgrateEvent(int index);

    WatchUIManager* watchUIManager = nullptr;
    engine::Component* taskHost = nullptr;  // the hub's component, which runs the pages' tasks
    Quorvale::IFarmContainer* _farmCon = nullptr;
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    UIEventManager* uIEventManager = nullptr;
    // The pet panel, handed over by the hub once it has built it.
    ICombatPetPanel* petBackageManager = nullptr;
    engine::CanvasGroup* CanvasPet_CG = nullptr;  // the hub's pet panel

    // Ready page: its team.
    engine::CanvasGroup* canvasGroupCombatReady = nullptr;
    engine::Button* btnTeamEdit = nullptr;
    engine::Toggle* toggle_Team0 = nullptr;
    engine::Toggle* toggle_Team1 = nullptr;
    engine::Toggle* toggle_Team2 = nullptr;
    std::array<engine::Toggle*, kTeams> _toggles{};
    std::array<Cell_TeamMember*, kTeamSlots> teamMembers{};
    std::vector<std::string> _rareTeamSprite;
    // Skill frame.
    engine::CanvasGroup* canvasGroup_skillFrame = nullptr;
    engine::Image* imageSkill = nullptr;
    engine::Label* textSkillCost = nullptr;
    engine::Label* textSkillName = nullptr;
    engine::Label* textSkillInstruction = nullptr;
    engine::Button* btnBackSkillPage = nullptr;

    std::string strbtnConfirm = "Confirm", strbtnCacnel = "Cancel", TipTitle = "Tip";
    std::string OnePetMessage = "At least one pet to play";
    float waitSeconds = 1.8f;
    bool _teamInitial = false;

    bool initialized() const { return initialized_; }

private:
    engine::Task GetPetBackageManager();
    void OnTeamToggle(int team);

    bool initialized_ = false;
    engine::TaskHandle petTask_;
};
