/*
 * Runs the pet panel: the sorted list of owned pets, the team slots and the pages for one pet.
 * Pets and teams live in Infoinspector; Category sorts the shared pet list in place, and
 * OnFillItem and PetOf read it by the same index. Taps on bag and team cells come in through
 * CellCallback, which passes them on by type. A team change runs from OnSelection to TeamSetting,
 * which sends it over HTTP, and OnTeamReply writes it to the store only after the server has
 * answered. SetSceneRefs has to run before InitialPet, which adds the listeners.
 */
#include "inventory/PetBackageManager.h"

#include <cmath>
#include <utility>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseNewPets.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "inventory/Cell_TeamBag.h"
#include "inventory/Cell_TeamMember.h"
#include "inventory/IPetBagHub.h"
#include "inventory/PetFigures.h"
#include "inventory/PetGroupManager.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/ui/UIEventManager.h"
#include "shell/widgets/RowCacheScrollList.h"

using Quorvale::Infoinspector;
using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

PetBackageManager::PetBackageManager() = default;

// Replies still on the way find the panel gone and do nothing.
PetBackageManager::~PetBackageManager() { *alive_ = false; }

// An entry of teamMembers stands for the team slot of the same position, so their order matters.
// InitialPet adds listeners only to the controls it finds set, so this has to run first; a control
// set afterwards gets none.
void PetBackageManager::SetSceneRefs(const PetBagData& d) {
    Scroll = d.Inf_PetScroll;
    teamMembers = d.teamMembers;
    _background_CG = d.Background_CG;
    _petTeamBtn = d.PetTeamBtn;
    _canvasPet_CG = d.CanvasPet_CG;
    _exitPetBackageBtn = d.ExitPetBackageBtn;
    _isExistPetText_CG = d.IsExistPetText_CG;
    _RAREToggle = d.RAREToggle;
    _HPToggle = d.HPToggle;
    _ATKToggle = d.ATKToggle;
    _SPDToggle = d.SPDToggle;
    _rareTypeSprite = d.RareTypeSprite;
    _rareInfoSprite = d.RareInfoSprite;
    _rareTeamSprite = d.RareTeamSprite;
    _team0_Toggle = d.Team0_Toggle;
    _team1_Toggle = d.Team1_Toggle;
    _team2_Toggle = d.Team2_Toggle;
    _pointerDownHint_CG = d.PointerDownHint_CG;
    _pointerDownHintAnim = d.PointerDownHintAnim;
    _petInfoFrame = d.PetInfoFrame;
    _petName = d.PetName;
    _petImage = d.PetImage;
    _rareImage = d.RareImage;
    _petInfoImageAnim = d.PetInfoImageAnim;
    _baseImageAnim = d.BaseImageAnim;
    _LVText = d.LVText;
    _HPText = d.HPText;
    _ATKText = d.ATKText;
    _SPDText = d.SPDText;
    _PercentCountText = d.PercentCountText;
    _levelUp = d.LevelUp;
    _levelUpBtn = d.LevelUpBtn;
    _pointerAnim = d.PointerAnim;
    _skill_Image = d.Skill_Image;
    _skill_Cost = d.Skill_Cost;
    _skillName = d.SkillName;
    _skillInstruction = d.SkillInstruction;
    _exitPetInfoBtn = d.ExitPetInfoBtn;
    _skillFrame_CG = d.SkillFrame_CG;
    _skillImage = d.SkillImage;
    _skillCostText = d.SkillCostText;
    _skillNameText = d.SkillNameText;
    _skillInstructionText = d.SkillInstructionText;
    _skillPageExitBtn = d.SkillPageExitBtn;
    _LevelUpFrame_CG = d.LevelUpFrame_CG;
    _PetLevelImage = d.PetLevelImage;
    _RareLevelImage = d.RareLevelImage;
    _LevelPetNameText = d.LevelPetNameText;
    _LVBeforeText = d.LVBeforeText;
    _LVAfterText = d.LVAfterText;
    _HPBeforeText = d.HPBeforeText;
    _HPAfterText = d.HPAfterText;
    _ATKBeforeText = d.ATKBeforeText;
    _ATKAfterText = d.ATKAfterText;
    _SPDBeforeText = d.SPDBeforeText;
    _SPDAfterText = d.SPDAfterText;
    _CountBeforeText = d.CountBeforeText;
    _CountAfterText = d.CountAfterText;
    _SCoinBeforeText = d.SCoinBeforeText;
    _SCoinAfterText = d.SCoinAfterText;
    _LevelPointerAnim = d.LevelPointerAnim;
    _LevelPointer_CG = d.LevelPointer_CG;
    _CancelBtn = d.CancelBtn;
    _UpgrateBtn = d.UpgrateBtn;
}

// ---- set-up ----

void PetBackageManager::InitialPet() {
    // Meant to run once, after SetSceneRefs: a second call would add the listeners again, and one
    // tap would then act twice.
    _newPetsBackPack = Infoinspector::GetNewPetBackPack();
    _categoryBackPack = _newPetsBackPack;
    _newPetsBackPackCount = _newPetsBackPack ? static_cast<float>(_newPetsBackPack->size()) : 0.f;
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userlangdata, user_lang}, folderName,
                                 {{strbtnConfirm, "Confirm"}, {strbtnCacnel, "Cacnel"}})) {
        engine::Log::Warning(
            "PetBackageManager.InitialPet: the language choice cannot be read; English texts");
    }
    if (_isExistPetText_CG != nullptr) _isExistPetText_CG->setAlpha(_newPetsBackPackCount == 0.f ? 1.f : 0.f);
    TeamInfo = Infoinspector::GetPetTeamInfo();
    // TeamSetting sends to this URL, so the HTTP client has to be set before InitialPet runs;
    // without one, URL keeps its former value.
    if (_httpConnection != nullptr) URL = _httpConnection->Url_Server;

    if (Scroll != nullptr) {
        // Both handlers go on before InitData, so that the first rows it asks for are already
        // filled and measured by this panel.
        Scroll->OnFill.AddListener([this](int index, engine::Object* view, const auto&, const auto&,
                                          const auto&, const auto&,
                                          const auto&) { OnFillItem(index, view); });
        Scroll->OnHeight.Add([this](int index) { return OnHeightItem(index); });
        // The count is a float so that the division keeps its fraction for ceil: were kRowCells 4,
        // 9 pets would give 2.25 and so 3 rows, where whole-number division would give 2. An empty
        // bag still gets one row, whose cells OnFillItem sets without a pet.
        Scroll->InitData(std::max(1, static_cast<int>(std::ceil(_newPetsBackPackCount / kRowCells))));
    }

    if (_petTeamBtn != nullptr) {
        _petTeamBtn->onClick.AddListener([this] {
            if (_uIEventManager != nullptr)
                _uIEventManager->FadeInOut(_canvasPet_CG, true, 0.25f, engine::Ease::Linear);
            Category(0, true);
            // The combat pages can move _SelectTeam while this panel is closed, so the members are
            // read again at each opening.
            SetMember(Infoinspector::_SelectTeam, false);
        });
    }
    if (_exitPetBackageBtn != nullptr) {
        _exitPetBackageBtn->onClick.AddListener([this] {
            if (_uIEventManager != nullptr)
                _uIEventManager->FadeInOut(_canvasPet_CG, false, 0.25f, engine::Easing::kDefault);
            if (_watchUIManager != nullptr) _watchUIManager->SetTeam_Ready(Infoinspector::_SelectTeam);
            // The page of a single pet may still be open at this point, so it is closed together
            // with the panel.
            LeavePetInfoPage();
        });
    }
    if (_exitPetInfoBtn != nullptr) _exitPetInfoBtn->onClick.AddListener([this] { LeavePetInfoPage(); });
    if (_skillPageExitBtn != nullptr) {
        _skillPageExitBtn->onClick.AddListener([this] {
            if (_uIEventManager != nullptr)
                _uIEventManager->FadeInOut_Scale(_skillFrame_CG, false, 0.2f, engine::Ease::Linear);
        });
    }
    if (_CancelBtn != nullptr) {
        _CancelBtn->onClick.AddListener([this] {
            if (_uIEventManager != nullptr)
                _uIEventManager->FadeInOut_Scale(_LevelUpFrame_CG, false, 0.2f, engine::Ease::Linear);
            for (engine::Animator* arrow : _LevelPointerAnim)
                if (arrow != nullptr) arrow->SetTrigger("Idle");
        });
    }
    // infoData is read when the button is tapped, not now, so the pet passed on is the one whose
    // page was opened last.
    if (_levelUpBtn != nullptr) _levelUpBtn->onClick.AddListener([this] { UpgrateEvent(infoData); });
    const std::pair<engine::Toggle*, int> sorts[] = {
        {_RAREToggle, 0}, {_HPToggle, 1}, {_ATKToggle, 2}, {_SPDToggle, 3}};
    for (const auto& [toggle, key] : sorts) {
        if (toggle == nullptr) continue;
        // Off reports are ignored, so a switch between two toggles sorts only for the one that
        // came on. The init capture of key is needed because a C++17 lambda cannot capture a
        // structured binding by name.
        toggle->onValueChanged.AddListener([this, key = key](bool on) {
            if (on) Category(key, true);
        });
    }
    for (int team = 0; team < kTeams; ++team) {
        if (engine::Toggle* toggle = TeamToggle(team)) {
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
        // Highlight, saving mark and stored UUID are all looked up by this position, so the cell
        // has to carry the same number as its place in teamMembers.
        teamMembers[i]->memberIndex = static_cast<int>(i);
    }

    Category(0, true);
    InitialTeam();
    initialized_ = true;
}

// Gives null for a number outside 0 to 2 as well as for a toggle that is not set, so callers test
// the result before using it.
engine::Toggle* PetBackageManager::TeamToggle(int team) const {
    switch (team) {
        case 0:
            return _team0_Toggle;
        case 1:
            return _team1_Toggle;
        case 2:
            return _team2_Toggle;
        default:
            return nullptr;
    }
}

// The mode has no flag of its own: OnChange locks the team toggles, and one locked toggle is
// enough to count as choosing. Other code must therefore not turn off interactable on a team
// toggle for another purpose, or SetMember would refuse to work.
bool PetBackageManager::changeMode() const {
    for (int team = 0; team < kTeams; ++team)
        if (engine::Toggle* toggle = TeamToggle(team); toggle != nullptr && !toggle->interactable)
            return true;
    return false;
}

const std::string& PetBackageManager::Sprite(const std::vector<std::string>& sprites,
                                             const PetPtr& pet) const {
    // Static because the method returns a reference; a local string would be gone by the time the
    // caller read it.
    static const std::string none;
    if (pet == nullptr) return none;
    // A rarity without an entry gives the empty name: value 4 in a list of 4 names is past the
    // end. A negative value would become a huge size_t and end the same way.
    auto rare = static_cast<size_t>(pet->_rareType);
    return rare < sprites.size() ? sprites[rare] : none;
}

std::string PetBackageManager::LangText(const std::string& key, const std::string& fallback) const {
    // The fallback is used when the key or user_lang is empty, when there is no language manager,
    // or when the lookup gives nothing, so a missing translation shows the text stored with the
    // pet.
    if (key.empty() || user_lang.empty()) return fallback;
    LanguageManager* lang = LanguageManager::Instance();
    if (lang == nullptr) return fallback;
    std::string text = lang->GetText(key);
    return text.empty() ? fallback : text;
}

// ---- the list ----

bool PetBackageManager::CategoryFormat(int sort, const PetList& list, int i, int j, bool isEqual) {
    // Answers one of two questions about the same key: with isEqual false, whether entry j ranks
    // above entry i; with true, whether the two tie. Larger keys rank first, and a tie is left to
    // the Level and ID tests in Category. Both indexes must be valid, as they are not checked
    // here.
    const auto& a = *list[static_cast<size_t>(i)];
    const auto& b = *list[static_cast<size_t>(j)];
    switch (sort) {
        case 0: {
            auto ka = static_cast<int32_t>(a._rareType), kb = static_cast<int32_t>(b._rareType);
            return isEqual ? ka == kb : kb > ka;
        }
        case 1:
            return isEqual ? a.Max_HP == b.Max_HP : b.Max_HP > a.Max_HP;
        case 2:
            return isEqual ? a.ATK == b.ATK : b.ATK > a.ATK;
        case 3:
            return isEqual ? a.SPD == b.SPD : b.SPD > a.SPD;
        default:
            return false;  // an unknown key never swaps, nor counts as equal
    }
}

void PetBackageManager::ChangeValue(PetList& list, int _v1, int _v2) {
    std::swap(list[static_cast<size_t>(_v1)], list[static_cast<size_t>(_v2)]);
}

void PetBackageManager::Category(int sort, bool isIntial) {
    _SelectCategory = sort;
    _newPetsBackPack = Infoinspector::GetNewPetBackPack();
    _categoryBackPack = _newPetsBackPack;
    const size_t count = _newPetsBackPack ? _newPetsBackPack->size() : 0;
    if (_isExistPetText_CG != nullptr) _isExistPetText_CG->setAlpha(count == 0 ? 1.f : 0.f);
    if (count == 0) return;

    // The store's own list: every screen that reads the owned pets sees this order.
    PetList& list = *_categoryBackPack;
    const int n = static_cast<int>(list.size());
    // Exchange sort by key descending, then Level descending, then ID ascending. Entries are read
    // afresh after each swap, so a pair is swapped at most once: after a key swap the keys no
    // longer tie, and after a Level swap the levels differ. Take three pets with equal keys,
    // written as Level/ID: 3/8, 5/9, 5/2. With i = 0 the front becomes 5/9 and then 5/2, leaving
    // 5/2, 3/8, 5/9; i = 1 swaps the last two and ends with 5/2, 5/9, 3/8.
    for (int i = 0; i < n; ++i) {
        for (int j = i; j < n; ++j) {
            if (CategoryFormat(sort, list, i, j, false)) ChangeValue(list, i, j);
            if (list[static_cast<size_t>(i)]->Level < list[static_cast<size_t>(j)]->Level &&
                CategoryFormat(sort, list, i, j, true))
                ChangeValue(list, i, j);
            if (list[static_cast<size_t>(j)]->ID < list[static_cast<size_t>(i)]->ID &&
                CategoryFormat(sort, list, i, j, true) &&
                list[static_cast<size_t>(i)]->Level == list[static_cast<size_t>(j)]->Level)
                ChangeValue(list, i, j);
        }
    }

    if (_petGroupManager != nullptr) {
        for (Cell_TeamBag* cell : _petGroupManager->_petInfoCell) {
            if (cell == nullptr || cell->PointUpAnim == nullptr) continue;
            if (!cell->PointUpAnim->IsInState("PointUpAnimIdle")) cell->PointUpAnim->SetTrigger("Idle");
        }
    }
    _newPetsBackPackCount = static_cast<float>(list.size());
    ScrollCount = std::max(1, static_cast<int>(std::ceil(_newPetsBackPackCount / kRowCells)));
    if (Scroll == nullptr) return;
    // Only with isIntial does the scroll list get the new row count, so a caller that comes after
    // a change in the number of pets has to pass true.
    if (isIntial) Scroll->InitData(ScrollCount);
    Scroll->UpdateVisible();
}

void PetBackageManager::OnFillItem(int index, engine::Object* view) {
    if (view == nullptr) return;
    auto* row = view->GetComponent<PetGroupManager>();
    if (row == nullptr) return;
    _petGroupManager = row;
    // Assigned and not added, so a row view that is filled again for another index still has a
    // single callback.
    row->CellCallback = [this](int i, CbFrom from, CellCallbackType type) { CellCallback(i, from, type); };
    _newPetsBackPack = Infoinspector::GetNewPetBackPack();
    const int count = _newPetsBackPack ? static_cast<int>(_newPetsBackPack->size()) : 0;
    for (int k = 0; k < kRowCells; ++k) {
        Cell_TeamBag* cell = row->_petInfoCell[static_cast<size_t>(k)];
        if (cell == nullptr) continue;
        // The position counts through the whole bag: were kRowCells 4, row 2 would hold positions
        // 8 to 11, and with 10 pets the cells for 10 and 11 would be set without a pet. PetOf
        // reads the store with this same number, so a new order in the store has to be followed by
        // a refill, as Category does.
        const int i = kRowCells * index + k;
        if (i < count) {
            const PetPtr& pet = (*_newPetsBackPack)[static_cast<size_t>(i)];
            cell->SetCell(pet, Sprite(_rareTypeSprite, pet), i);
        } else {
            cell->SetCell(nullptr, {}, i);
        }
    }
}

// ---- teams ----

void PetBackageManager::SaveTeamSelect(int teamSort) {
    // The record is made here only if InitialTeam has not made it yet. A failed write is logged
    // and nothing more: the choice holds for this run but is not remembered.
    if (!_qzvjsTeamSelect) _qzvjsTeamSelect.emplace(folderName, fileName, TeamSelectData{});
    _qzvjsTeamSelect->InputData = TeamSelectData{teamSort};
    if (!_qzvjsTeamSelect->Save()) engine::Log::Warning("PetBackageManager: \"TeamSelect\" not written");
}

void PetBackageManager::InitialTeam() {
    _qzvjsTeamSelect.emplace(folderName, fileName, TeamSelectData{});
    std::optional<TeamSelectData> read = _qzvjsTeamSelect->Load();
    TeamSelectData record = read.value_or(TeamSelectData{});
    // A team outside 0 to 2 from a damaged file would index past the teams.
    if (record.TeamSelectSort < 0 || record.TeamSelectSort >= kTeams) record.TeamSelectSort = 0;
    _qzvjsTeamSelect->InputData = record;
    // Writing the record back at once puts a valid team in place of an absent or damaged one.
    _qzvjsTeamSelect->Save();
    read = _qzvjsTeamSelect->Load();
    int team = read ? read->TeamSelectSort : record.TeamSelectSort;
    // The write above can fail and leave the old value to be read again, so the range is tested a
    // second time: a stored 5 ends as 0 either way.
    if (team < 0 || team >= kTeams) team = 0;
    SetMember(team, false);
}

void PetBackageManager::SetMember(int teamSort, bool /*isInitial*/) {
    // Refused while a slot is being chosen, so the team cannot change under the highlighted slot.
    // A caller that ends a choice has to unlock the toggles with OnChange(false) first.
    if (changeMode()) return;
    if (teamSort < 0 || teamSort >= kTeams) return;
    SaveTeamSelect(teamSort);
    Infoinspector::_SelectTeam = teamSort;
    // A toggle that was off runs its handler, which selects the same team once more.
    if (engine::Toggle* toggle = TeamToggle(teamSort)) toggle->SetIsOn(true);
    TeamInfo = Infoinspector::GetPetTeamInfo();
    const std::vector<int32_t>* team = TeamInfo && static_cast<size_t>(teamSort) < TeamInfo->size()
                                           ? &(*TeamInfo)[static_cast<size_t>(teamSort)]
                                           : nullptr;
    for (size_t i = 0; i < teamMembers.size(); ++i) {
        if (teamMembers[i] == nullptr) continue;
        // A team that is not in the store, or a slot past the end of its list, is treated as -1,
        // the mark of an empty slot. Each cell is set again, so no pet of the former team stays on
        // show.
        int32_t uuid = team != nullptr && i < team->size() ? (*team)[i] : -1;
        PetPtr pet = Infoinspector::GetPetsbyUUID(uuid);
        teamMembers[i]->SetCell(pet, Sprite(_rareTeamSprite, pet));
    }
}

void PetBackageManager::ShowTeam(int teamSort) {
    ResetTeamData();
    SetMember(teamSort, false);
}

void PetBackageManager::ResetTeamData() {
    for (Cell_TeamMember* cell : teamMembers)
        if (cell != nullptr) cell->ResetCell();
}

void PetBackageManager::OnTeamToggle(int team) {
    // Only code can switch a toggle on in change mode (the combat pages' own toggles do, and they
    // move the selected team): the choice the panel was waiting for ends, so no later tap edits a
    // team other than the one the panel shows.
    if (changeMode()) EndChangeMode();
    // SetMember returns at once while the toggles are locked, so this call depends on the mode
    // having been ended just above.
    SetMember(team, false);
}

void PetBackageManager::HideHint() {
    if (_pointerDownHintAnim != nullptr && !_pointerDownHintAnim->IsInState("PointDownAnimIdle"))
        _pointerDownHintAnim->SetTrigger("Idle");
    if (_pointerDownHint_CG != nullptr) _pointerDownHint_CG->setAlpha(0.f);
}

void PetBackageManager::EndChangeMode() {
    // The highlight goes off while selectMember still names the cell; once that is -1 the cell
    // could not be found any more.
    if (selectMember >= 0 && static_cast<size_t>(selectMember) < teamMembers.size() &&
        teamMembers[static_cast<size_t>(selectMember)] != nullptr)
        teamMembers[static_cast<size_t>(selectMember)]->OnHighLightSwitch(false);
    HideHint();
    OnChange(false);
    selectMember = -1;
}

// interactable doubles as the flag that changeMode reads, so this also decides whether SetMember
// and taps on bag pets are accepted.
void PetBackageManager::OnChange(bool changing) {
    for (int team = 0; team < kTeams; ++team)
        if (engine::Toggle* toggle = TeamToggle(team)) toggle->interactable = !changing;
}

PetBackageManager::PetPtr PetBackageManager::PetOf(int index, CbFrom from) const {
    // The same index means two things: for Bag a place in the sorted pet list, for Member a slot
    // of the selected team, whose UUID is then looked up. With slots 7, -1, 9, Member 2 asks for
    // the pet with UUID 9, while Bag 2 is the third pet of the list. An index out of range gives
    // null in both cases, so callers have to test for it.
    if (from == CbFrom::Bag) {
        auto pets = Infoinspector::GetNewPetBackPack();
        if (!pets || index < 0 || static_cast<size_t>(index) >= pets->size()) return nullptr;
        return (*pets)[static_cast<size_t>(index)];
    }
    auto teams = Infoinspector::GetPetTeamInfo();
    int team = Infoinspector::_SelectTeam;
    if (!teams || team < 0 || static_cast<size_t>(team) >= teams->size()) return nullptr;
    const auto& slots = (*teams)[static_cast<size_t>(team)];
    if (index < 0 || static_cast<size_t>(index) >= slots.size()) return nullptr;
    return Infoinspector::GetPetsbyUUID(slots[static_cast<size_t>(index)]);
}

void PetBackageManager::CellCallback(int index, CbFrom from, CellCallbackType type) {
    switch (type) {
        case CellCallbackType::PetInfo:
            PetInfoEvent(index, from);
            break;
        case CellCallbackType::SkillInfo:
            SkillInfoEvent(index);
            break;
        case CellCallbackType::LevelUp:
            UpgrateEvent(index, from);
            break;
        case CellCallbackType::Select:
            OnSelection(index, from);
            break;
    }
}

// Two taps make a change. The first, on a team slot, opens the choice; the second names the
// partner: the same slot cancels, another slot trades places, and a bag pet goes into the chosen
// slot. selectMember is the chosen slot, or -1 when there is none.
void PetBackageManager::OnSelection(int index, CbFrom from) {
    auto teams = Infoinspector::GetPetTeamInfo();
    const int team = Infoinspector::_SelectTeam;
    if (!teams || team < 0 || static_cast<size_t>(team) >= teams->size()) return;
    const std::vector<int32_t>& slots = (*teams)[static_cast<size_t>(team)];
    auto slotOk = [&](int slot) { return slot >= 0 && static_cast<size_t>(slot) < slots.size(); };
    auto cell = [&](int slot) -> Cell_TeamMember* {
        return slot >= 0 && static_cast<size_t>(slot) < teamMembers.size()
                   ? teamMembers[static_cast<size_t>(slot)]
                   : nullptr;
    };

    if (from == CbFrom::Member) {
        if (!slotOk(index)) return;
        if (selectMember == -1) {
            if (_pointerDownHint_CG != nullptr) _pointerDownHint_CG->setAlpha(1.f);
            if (_pointerDownHintAnim != nullptr) _pointerDownHintAnim->SetTrigger("Play");
            OnChange(true);
            if (Cell_TeamMember* c = cell(index)) c->OnHighLightSwitch(true);
            selectMember = index;
        } else if (selectMember == index) {
            EndChangeMode();
        } else if (slotOk(selectMember) && slots[static_cast<size_t>(selectMember)] == -1 &&
                   slots[static_cast<size_t>(index)] == -1) {
            // Two empty slots have nothing to trade, so the choice moves to the one tapped last
            // and no request is sent.
            if (Cell_TeamMember* c = cell(selectMember)) c->OnHighLightSwitch(false);
            if (Cell_TeamMember* c = cell(index)) c->OnHighLightSwitch(true);
            selectMember = index;
        } else {
            if (Cell_TeamMember* c = cell(selectMember)) c->OnHighLightSwitch(false);
            const int from_slot = selectMember;
            // The choice is over, but the toggles stay locked until the server answers, so a tap
            // cannot switch the team while the request is out.
            selectMember = -1;
            TeamSetting(from_slot, index, CbFrom::Member);
        }
        return;
    }

    // A bag tap counts only while a slot is chosen. The slot test also drops taps during a
    // request, when the toggles are still locked but selectMember is already -1.
    if (!changeMode() || !slotOk(selectMember)) return;
    PetPtr pet = PetOf(index, CbFrom::Bag);
    if (pet == nullptr) return;
    if (Cell_TeamMember* c = cell(selectMember)) c->OnHighLightSwitch(false);
    int at = -1;
    for (size_t s = 0; s < slots.size(); ++s)
        if (slots[s] == pet->UUID) at = static_cast<int>(s);
    engine::Log::Warning("PetBackageManager.OnSelection: the pet stands in slot " + std::to_string(at));
    const int from_slot = selectMember;
    selectMember = -1;
    // Take slots 7, -1, 9 with slot 0 chosen. Pet 5 is not in the team and is put in place of 7.
    // Pet 7 already stands there, and sending it again takes it out. Pet 9 stands in slot 2, so it
    // trades places with 7 and does not end up in the team twice.
    if (at == -1 || at == from_slot) {
        TeamSetting(from_slot, index, CbFrom::Bag);
    } else {
        TeamSetting(from_slot, at, CbFrom::Member);
    }
}

void PetBackageManager::ShowSaving(int slot, bool shown) {
    if (slot < 0 || static_cast<size_t>(slot) >= teamMembers.size()) return;
    Cell_TeamMember* c = teamMembers[static_cast<size_t>(slot)];
    if (c != nullptr && c->saving != nullptr) c->saving->SetActive(shown);
}

// Asks the server to put one UUID into slot fromIdx. toIdx says where that UUID comes from: a slot
// of the same team for Member, a position in the bag for Bag. The stored team is not changed here.
void PetBackageManager::TeamSetting(int fromIdx, int toIdx, CbFrom from) {
    HideHint();
    auto teams = Infoinspector::GetPetTeamInfo();
    const int team = Infoinspector::_SelectTeam;
    if (!teams || team < 0 || static_cast<size_t>(team) >= teams->size()) return;
    const std::vector<int32_t>& slots = (*teams)[static_cast<size_t>(team)];
    if (fromIdx < 0 || static_cast<size_t>(fromIdx) >= slots.size()) return;
    // Both UUIDs are read now and handed to the reply, which needs the values as they were when
    // the request was made.
    const int32_t fromUUID = slots[static_cast<size_t>(fromIdx)];
    int32_t toUUID = -1;
    if (from == CbFrom::Member) {
        if (toIdx < 0 || static_cast<size_t>(toIdx) >= slots.size()) return;
        toUUID = slots[static_cast<size_t>(toIdx)];
    } else {
        PetPtr pet = PetOf(toIdx, CbFrom::Bag);
        if (pet == nullptr) return;
        toUUID = pet->UUID;
    }
    ShowSaving(fromIdx, true);
    // For Bag, toIdx is a position in the pet list, and marking it would show the saving sign on
    // an unrelated slot.
    if (from == CbFrom::Member) ShowSaving(toIdx, true);
    if (_httpConnection == nullptr) {
        engine::Log::Error("PetBackageManager.TeamSetting: no HTTP client; nothing is sent");
        return;
    }
    // The path names only the chosen slot: team 1, slot 2 and UUID 35 add /1/2/35 to the Team
    // path, and an empty partner slot sends -1. The other half of a trade is written to the store
    // by OnTeamReply.
    const std::string api = _httpConnection->GetAPI(APICode::Team) + "/" + std::to_string(team) + "/" +
                            std::to_string(fromIdx) + "/" + std::to_string(toUUID);
    // The answer can arrive after the panel is destroyed, so both callbacks test this flag before
    // they touch a member: either the lock fails or the flag reads false.
    std::weak_ptr<bool> alive = alive_;
    _httpConnection->SendData(
        URL, api, HttpMethod::PUT,
        [this, alive, team, fromIdx, toIdx, from, fromUUID, toUUID](const std::string&) {
            if (auto a = alive.lock(); a && *a) OnTeamReply(team, fromIdx, toIdx, from, fromUUID, toUUID);
        },
        [this, alive, fromIdx, toIdx, from](const Message_JsonBundle& error) {
            if (auto a = alive.lock(); a && *a) OnTeamFailure(fromIdx, toIdx, from, error);
        },
        {{"Authorization", TCPconnection::Token}});
}

void PetBackageManager::OnTeamReply(int team, int fromIdx, int toIdx, CbFrom from, int32_t fromUUID,
                                    int32_t toUUID) {
    // The team the request named, which the combat pages may have moved away from meanwhile.
    auto teams = Infoinspector::GetPetTeamInfo();
    if (teams && static_cast<size_t>(team) < teams->size()) {
        std::vector<int32_t>& slots = (*teams)[static_cast<size_t>(team)];
        // Sending the UUID the slot already held means removal. From slots 7, -1, 9 with slot 0
        // chosen, pet 7 again gives -1, -1, 9, while a trade with slot 2 gives 9, -1, 7, its
        // second half written by the next step from fromUUID.
        if (static_cast<size_t>(fromIdx) < slots.size())
            slots[static_cast<size_t>(fromIdx)] = toUUID == fromUUID ? -1 : toUUID;
        if (from == CbFrom::Member && toIdx >= 0 && static_cast<size_t>(toIdx) < slots.size())
            slots[static_cast<size_t>(toIdx)] = fromUUID;
    }
    // The toggles are unlocked first, because SetMember does nothing in change mode and the cells
    // would keep the old pets. What it draws is the team selected now, which need not be the one
    // just changed.
    OnChange(false);
    SetMember(Infoinspector::_SelectTeam, false);
    ShowSaving(fromIdx, false);
    if (from == CbFrom::Member) ShowSaving(toIdx, false);
    selectMember = -1;
}

// The store was not touched when the request went out, so there is nothing to roll back and the
// cells need no redraw; only the lock and the saving marks have to go.
void PetBackageManager::OnTeamFailure(int fromIdx, int toIdx, CbFrom from, const Message_JsonBundle& error) {
    OnChange(false);
    ShowError(error);
    ShowSaving(fromIdx, false);
    if (from == CbFrom::Member) ShowSaving(toIdx, false);
    selectMember = -1;
}

void PetBackageManager::ShowError(const Message_JsonBundle& error) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("PetBackageManager: no popup builder; the failure is not shown");
        return;
    }
    // The error's level picks which popup is shown, and the button texts are the two members that
    // InitialPet had localized.
    GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level),
                               popups->GetError(error, strbtnConfirm, strbtnCacnel));
}

// ---- info page and skill frame ----

void PetBackageManager::PetInfoEvent(int index, CbFrom from) {
    PetPtr pet = PetOf(index, from);
    if (pet == nullptr) return;
    // Kept for the level-up button, whose listener passes infoData on. The overload that takes a
    // pet only draws, so calling it directly leaves infoData as it was.
    infoData = pet;
    PetInfoEvent(pet);
}

void PetBackageManager::PetInfoEvent(const PetPtr& pet) {
    if (pet == nullptr) return;
    // blocksRaycasts serves as the sign that the page is already open, so drawing it again with
    // new figures does not replay the opening fade.
    if (_petInfoFrame != nullptr && !_petInfoFrame->blocksRaycasts && _uIEventManager != nullptr)
        _uIEventManager->FadeInOut_Scale(_petInfoFrame, true, 0.3f, engine::Ease::OutSine);
    if (_petName != nullptr) _petName->text = LangText(pet->Name_0, pet->Name);
    if (_petImage != nullptr) _petImage->sprite = pet->FullSprite;
    if (_rareImage != nullptr) _rareImage->sprite = Sprite(_rareInfoSprite, pet);
    if (_petInfoImageAnim != nullptr) _petInfoImageAnim->SetTrigger("Play");
    static const char* const kRareNames[] = {"Rare_White", "Rare_Copper", "Rare_Silver", "Rare_Gold",
                                             "Rare_Rainbow"};
    // The trigger names have to stand in the order of the rarity values: 3 gives Rare_Gold. A
    // value of 5 or more sets no trigger and leaves the base animation as it is.
    auto rare = static_cast<size_t>(pet->_rareType);
    if (_baseImageAnim != nullptr && rare < std::size(kRareNames))
        _baseImageAnim->SetTrigger(kRareNames[rare]);
    if (_LVText != nullptr) _LVText->text = std::to_string(pet->Level);
    if (_HPText != nullptr) _HPText->text = PetFigures::Number(pet->Max_HP);
    if (_ATKText != nullptr) _ATKText->text = PetFigures::Number(pet->ATK);
    if (_SPDText != nullptr) _SPDText->text = PetFigures::Number(pet->SPD);
    // 0 of 0 fragments counts as full here too, as on the cells.
    const float r = PetFigures::Fill(*pet);
    if (_PercentCountText != nullptr) {
        _PercentCountText->text = PetFigures::Percent(r) + " (" + std::to_string(pet->Now_Fragment) + "/" +
                                  std::to_string(pet->Require_Fragment) + ")";
    }
    // One test drives both the button and the mark beside it, so the two agree. The arrow goes by
    // the ratio r instead: 1 or more sends Up, anything less Stop.
    const bool canLevelUp = PetFigures::CanLevelUp(*pet);
    if (_levelUpBtn != nullptr) _levelUpBtn->interactable = canLevelUp;
    if (_levelUp != nullptr) _levelUp->SetActive(canLevelUp);
    if (_pointerAnim != nullptr) _pointerAnim->SetTrigger(r >= 1.f ? "Up" : "Stop");
    if (_skill_Image != nullptr) _skill_Image->sprite = pet->Skill_Icon;
    if (_skill_Cost != nullptr) _skill_Cost->text = PetFigures::Number(pet->Skill_Cost);
    if (_skillName != nullptr) _skillName->text = LangText(pet->Skill_Name_0, pet->Skill_Name);
    if (_skillInstruction != nullptr)
        _skillInstruction->text = LangText(pet->Skill_Instruction_0, pet->Skill_Instruction);
}

void PetBackageManager::LeavePetInfoPage() {
    // The panel's exit button calls this too, even when no pet page was opened, so an animator
    // that is already in its idle state is not sent another trigger.
    if (_petInfoImageAnim != nullptr && !_petInfoImageAnim->IsInState("PetShowMoveIdle"))
        _petInfoImageAnim->SetTrigger("Idle");
    if (_baseImageAnim != nullptr && !_baseImageAnim->IsInState("Anim_Pets"))
        _baseImageAnim->SetTrigger("Idle");
    if (_pointerAnim != nullptr && !_pointerAnim->IsInState("PointUpAnimIdle"))
        _pointerAnim->SetTrigger("Idle");
    if (_uIEventManager != nullptr)
        _uIEventManager->FadeInOut_Scale(_petInfoFrame, false, 0.2f, engine::Ease::Linear);
}

void PetBackageManager::SkillInfoEvent(int index) {
    // index is read as a slot of the selected team, since CellCallback does not pass on where the
    // tap came from; a position in the bag would give the wrong pet here.
    PetPtr pet = PetOf(index, CbFrom::Member);
    if (pet == nullptr) return;
    if (_uIEventManager != nullptr)
        _uIEventManager->FadeInOut_Scale(_skillFrame_CG, true, 0.3f, engine::Ease::OutSine);
    if (_skillImage != nullptr) _skillImage->sprite = pet->Skill_Icon;
    if (_skillCostText != nullptr) _skillCostText->text = PetFigures::Number(pet->Skill_Cost);
    if (_skillNameText != nullptr) _skillNameText->text = LangText(pet->Skill_Name_0, pet->Skill_Name);
    if (_skillInstructionText != nullptr)
        _skillInstructionText->text = LangText(pet->Skill_Instruction_0, pet->Skill_Instruction);
}
