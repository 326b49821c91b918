#include "story/CombatManager.h"

#include "data/lang/LanguageManager.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseNewPets.h"
#include "engine/core/Component.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "inventory/Cell_TeamMember.h"
#include "inventory/PetFigures.h"
#include "shell/ui/UIEventManager.h"
#include "story/ICombatPetPanel.h"

using Quorvale::Infoinspector;

namespace {
std::string LangOr(const std::string& key, const std::string& fallback) {
    if (key.empty()) return fallback;
    LanguageManager* lang = LanguageManager::Instance();
    if (lang == nullptr) return fallback;
    std::string text = lang->GetText(key);
    return text.empty() ? fallback : text;
}

std::shared_ptr<Quorvale::DataBaseNewPets> MemberOf(int slot) {
    auto teams = Infoinspector::GetPetTeamInfo();
    int team = Infoinspector::_SelectTeam;
    if (!teams || team < 0 || static_cast<size_t>(team) >= teams->size()) return nullptr;
    const auto& slots = (*teams)[static_cast<size_t>(team)];
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
    return Infoinspector::GetPetsbyUUID(slots[static_cast<size_t>(slot)]);
}
}  // namespace

CombatManager::CombatManager() = default;

// The pet-panel wait dies with its host, the hub, which owns this object.
CombatManager::~CombatManager() = default;

void CombatManager::Initialize() {
    _toggles = {toggle_Team0, toggle_Team1, toggle_Team2};
    if (btnTeamEdit != nullptr) {
        btnTeamEdit->onClick.AddListener([this] {
            if (uIEventManager != nullptr)
                uIEventManager->FadeInOut(CanvasPet_CG, true, 0.25f, engine::Ease::Linear);
        });
    }
    if (btnBackSkillPage != nullptr) {
        btnBackSkillPage->onClick.AddListener([this] {
            if (uIEventManager != nullptr)
                uIEventManager->FadeInOut(canvasGroup_skillFrame, false, 0.3f, engine::Ease::OutSine);
        });
    }
    for (int team = 0; team < kTeams; ++team) {
        if (engine::Toggle* toggle = _toggles[static_cast<size_t>(team)]) {
            toggle->onValueChanged.AddListener([this, team](bool on) {
                if (on) OnTeamToggle(team);
            });
        }
    }
    for (size_t i = 0; i < teamMembers.size(); ++i) {
        if (teamMembers[i] == nullptr) continue;
        teamMembers[i]->CellCallback = [this](int index, CbFrom from, CellCallbackType type) {
            CellCallback(index, from, type);
        };
        teamMembers[i]->memberIndex = static_cast<int>(i);
    }
    if (taskHost != nullptr) petTask_ = taskHost->StartTask(GetPetBackageManager());
    initialized_ = true;
}

engine::Task CombatManager::GetPetBackageManager() {
    while (petBackageManager == nullptr) co_await engine::NextFrame{};
    ShowTeam(Infoinspector::_SelectTeam);
}

void CombatManager::OnTeamToggle(int team) {
    ShowTeam(team);
    if (petBackageManager != nullptr) {
        if (engine::Toggle* theirs = petBackageManager->TeamToggle(team)) theirs->SetIsOn(true);
    }
}

void CombatManager::SetTeam_Ready(int teamSort) {
    if (teamSort < 0 || teamSort >= kTeams) return;
    engine::Toggle* toggle = _toggles[static_cast<size_t>(teamSort)];
    if (toggle == nullptr || toggle->isOn()) {
        ShowTeam(teamSort);
        return;
    }
    toggle->SetIsOn(true);
}

void CombatManager::ShowTeam(int teamSort) {
    if (teamSort < 0 || teamSort >= kTeams) return;
    Infoinspector::_SelectTeam = teamSort;
    ResetTeamData();
    auto teams = Infoinspector::GetPetTeamInfo();
    if (petBackageManager != nullptr) petBackageManager->SetTeamInfo(teams);
    const std::vector<int32_t>* team = teams && static_cast<size_t>(teamSort) < teams->size()
                                           ? &(*teams)[static_cast<size_t>(teamSort)]
                                           : nullptr;
    for (size_t i = 0; i < teamMembers.size(); ++i) {
        if (teamMembers[i] == nullptr) continue;
        auto pet = Infoinspector::GetPetsbyUUID(team != nullptr && i < team->size() ? (*team)[i] : -1);
        std::string frame;
        if (pet != nullptr && static_cast<size_t>(pet->_rareType) < _rareTeamSprite.size())
            frame = _rareTeamSprite[static_cast<size_t>(pet->_rareType)];
        teamMembers[i]->SetCell(pet, frame);
    }
    _teamInitial = true;
}

void CombatManager::ResetTeamData() {
    for (Cell_TeamMember* cell : teamMembers) {
        if (cell == nullptr) continue;
        cell->SetCell(nullptr, {});
        if (_teamInitial && cell->pointUp != nullptr && !cell->pointUp->IsInState("PointUpAnimIdle"))
            cell->pointUp->SetTrigger("Idle");
    }
}

void CombatManager::CellCallback(int index, CbFrom /*from*/, CellCallbackType type) {
    if (type == CellCallbackType::LevelUp) UpgrateEvent(index);
    if (type == CellCallbackType::SkillInfo) SkillInfoEvent(index);
}

void CombatManager::SkillInfoEvent(int index) {
    auto pet = MemberOf(index);
    if (pet == nullptr) return;
    if (uIEventManager != nullptr) {
        uIEventManager->FadeInOut_Scale(canvasGroup_skillFrame, true, 0.3f, engine::Ease::Linear);
        uIEventManager->FadeInOut(canvasGroup_skillFrame, true, 0.3f, engine::Ease::Linear);
    }
    if (imageSkill != nullptr) imageSkill->sprite = pet->Skill_Icon;
    if (textSkillCost != nullptr) textSkillCost->text = PetFigures::Number(pet->Skill_Cost);
    if (textSkillName != nullptr) textSkillName->text = LangOr(pet->Skill_Name_0, pet->Skill_Name);
    if (textSkillInstruction != nullptr)
        textSkillInstruction->text = LangOr(pet->Skill_Instruction_0, pet->Skill_Instruction);
}

void CombatManager::UpgrateEvent(int index) {
    if (uIEventManager != nullptr) uIEventManager->FadeInOut(CanvasPet_CG, true, 0.25f, engine::Ease::Linear);
    if (petBackageManager == nullptr) {
        engine::Log::Warning("CombatManager.UpgrateEvent: the pet panel is not built yet");
        return;
    }
    petBackageManager->UpgrateEvent(MemberOf(index));
}
