/*
 * Drives the lobby's path from the chapter carousel through the level page and the ready page to
 * the battle scene. Initialize wires the controls and starts two tasks: one waits for the pet
 * panel, the other asks which chapters are unlocked and may then reopen the page that belongs to
 * the last battle. The chapter and level replies are merged into the shared table rows, and the
 * pages are drawn from those rows. Each page leaves behind what the next one needs: the level
 * table, then the level row and its address, which the start request uses.
 */
#include "story/CombatManager.h"

#include <algorithm>
#include <cctype>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/store/Infoinspector.h"
#include "data/tables/ConstSkillEffect.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseNewPets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/Log.h"
#include "engine/popups/PopupContent.h"
#include "engine/standins/Animator.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "inventory/Cell_TeamMember.h"
#include "inventory/PetFigures.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/ui/UIEventManager.h"
#include "shell/widgets/RowCacheScrollList.h"
#include "story/CombatChapter_JsonBundle.h"
#include "story/CombatLevel_JsonBundle.h"
#include "story/CombatReadyRegister_JsonBundle.h"
#include "story/ICombatPetPanel.h"
#include "story/ItemDataCombatChapter.h"
#include "story/ScrollViewCombatChapter.h"
#include "story/StageItem.h"

using Quorvale::DataBaseManager;
using Quorvale::Infoinspector;
using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

namespace {
// An empty key, a missing language manager and an empty translation all lead to the fallback, so a
// gap in the language data does not blank a label.
std::string LangOr(const std::string& key, const std::string& fallback) {
    if (key.empty()) return fallback;
    LanguageManager* lang = LanguageManager::Instance();
    if (lang == nullptr) return fallback;
    std::string text = lang->GetText(key);
    return text.empty() ? fallback : text;
}

// Resolves a slot of the currently selected team to its pet. An unknown team or slot gives null,
// so callers have to expect null.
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
    _dataBaseManager = DataBaseManager::Instance;
    if (_dataBaseManager != nullptr) {
        combatChapter = _dataBaseManager->CombatChapter;
        listDataBaseCombatLevel = &_dataBaseManager->ListDataBaseCombatLevel;
    }
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userLangData, user_lang}, folderName,
                                 {{strbtnConfirm, "Confirm"},
                                  {strbtnCacnel, "Cacnel"},
                                  {m_title, "TipTitle"},
                                  {OnePetMessage, "OnePetMessage"}}))
        engine::Log::Warning("CombatManager: the language choice cannot be read; English texts");
    // The position in this array is the team number, which is how the listeners below and
    // SetTeam_Ready find a toggle. Entries may be null.
    _toggles = {toggle_Team0, toggle_Team1, toggle_Team2};
    if (btnCombatChapter != nullptr)
        btnCombatChapter->onClick.AddListener([this] { Fade(canvasGroupCombatChapter, true); });
    if (btnBackCombatChapter != nullptr)
        btnBackCombatChapter->onClick.AddListener([this] { Fade(canvasGroupCombatChapter, false); });
    if (btnBackCombatLevel != nullptr)
        btnBackCombatLevel->onClick.AddListener([this] {
            // Without the table, OnFillItem_Level and SetPage_Level turn down every row until the
            // next level reply sets it again. The level row remembered for the ready page stays
            // alive, because the database's list still owns its table.
            nowCombatLevel.reset();
            Fade(canvasGroupCombatLevel, false);
        });
    if (btnBackCombatReady != nullptr)
        btnBackCombatReady->onClick.AddListener([this] { Fade(canvasGroupCombatReady, false); });
    if (toggleReward != nullptr)
        toggleReward->onValueChanged.AddListener([this](bool on) {
            if (canvasGroupRewardGroup != nullptr) canvasGroupRewardGroup->SetActive(on);
        });
    if (toggleAch != nullptr)
        toggleAch->onValueChanged.AddListener([this](bool on) {
            if (canvasGroupAchGroup != nullptr) canvasGroupAchGroup->SetActive(on);
        });
    if (btnStartCanbat != nullptr) btnStartCanbat->onClick.AddListener([this] { StartLevel(); });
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
                // A toggle going off reports a change too, and that one must not select its team.
                if (on) OnTeamToggle(team);
            });
        }
    }
    for (size_t i = 0; i < teamMembers.size(); ++i) {
        if (teamMembers[i] == nullptr) continue;
        teamMembers[i]->CellCallback = [this](int index, CbFrom from, CellCallbackType type) {
            CellCallback(index, from, type);
        };
        // This number has to equal the slot in the team's list, because MemberOf uses the
        // callback's index to look up the pet.
        teamMembers[i]->memberIndex = static_cast<int>(i);
    }
    // Started after the toggles and member cells are wired, since the pet task ends in
    // SetTeam_Ready, which relies on a toggle's listener to show the team.
    if (taskHost != nullptr) {
        petTask_ = taskHost->StartTask(GetPetBackageManager());
        chapterTask_ = taskHost->StartTask(GetChapterIicense());
    }
    if (scrollCombatLevel != nullptr) {
        scrollCombatLevel->OnFill.AddListener(
            Guard([this](int index, engine::Object* view, const RowCacheScrollList::Images&,
                         const RowCacheScrollList::Labels&, const RowCacheScrollList::Buttons&,
                         const RowCacheScrollList::CanvasGroups&,
                         const RowCacheScrollList::Animators&) { OnFillItem_Level(index, view); }));
        scrollCombatLevel->OnHeight.Add([this](int i) { return OnHeightItem_Level(i); });
    }
    if (scrollCombatReadyMayReward != nullptr) {
        scrollCombatReadyMayReward->OnFill.AddListener(
            Guard([this](int index, engine::Object*, const RowCacheScrollList::Images& images,
                         const RowCacheScrollList::Labels& labels, const RowCacheScrollList::Buttons&,
                         const RowCacheScrollList::CanvasGroups&, const RowCacheScrollList::Animators&) {
                // A view without images or labels passes null, and OnFillItem_Ready skips that
                // part.
                OnFillItem_Ready(index, images.empty() ? nullptr : images[0].get(),
                                 labels.empty() ? nullptr : labels[0].get());
            }));
        scrollCombatReadyMayReward->OnWidth.Add([this](int i) { return OnWidthItem_Ready(i); });
    }
    initialized_ = true;
}

// Does nothing when the event manager or the group is missing, so callers can pass their group
// members without a check.
void CombatManager::Fade(engine::CanvasGroup* group, bool in) {
    if (uIEventManager != nullptr && group != nullptr)
        uIEventManager->FadeInOut(group, in, kFadeSeconds, engine::Ease::Linear);
}

// Unlike LangOr, this keeps the table's own text as long as no language has been chosen, even if
// the language manager could translate the key.
std::string CombatManager::Text(const std::string& key, const std::string& fallback) const {
    return user_lang.empty() ? fallback : LangOr(key, fallback);
}

void CombatManager::ShowError(const Message_JsonBundle& error, std::function<void()> then) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("CombatManager: no popup builder; the error is not shown");
        return;
    }
    // A given action is handed over twice, once for each button; an empty one takes the overload
    // without actions.
    engine::PopupContent content = then ? popups->GetError(error, {then, then}, strbtnConfirm, strbtnCacnel)
                                        : popups->GetError(error, strbtnConfirm, strbtnCacnel);
    GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level), content);
}

// Sends the chapter request and polls once a frame until OnChapterReply has accepted an answer.
// Only then does it look at what the last battle left in the database manager: state codes 1 to 3
// reopen a page, and with other codes the task simply ends.
engine::Task CombatManager::GetChapterIicense() {
    // Both flags are cleared before anything is sent, so a true left from an earlier request
    // cannot end a wait too soon.
    isChapterIicense = false;
    isOpenToLevelDone = false;
    if (_httpConnection != nullptr) {
        _httpConnection->SendData(
            _httpConnection->Url_Server, _httpConnection->GetAPI(APICode::CombatChapter), HttpMethod::GET,
            Guard([this](const std::string& body) { OnChapterReply(body); }),
            Guard([this](const Message_JsonBundle& error) {
                // The popup's kind follows what came; its way on is back to login, or quit.
                Message_JsonBundle shown = error;
                shown.Level = "1,2";
                PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
                if (popups == nullptr) return;
                GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level),
                                           popups->GetError(shown, strbtnConfirm, strbtnCacnel));
            }),
            {{"Authorization", TCPconnection::Token}});
    }
    while (!isChapterIicense) co_await engine::NextFrame{};
    if (_dataBaseManager == nullptr) co_return;
    int chapter = _dataBaseManager->IndexChapter, level = _dataBaseManager->IndexLevel;
    int code = _dataBaseManager->CombatStateCode;
    // Chapter, level and code are copied to locals before the reset, because the lines below still
    // need them.
    _dataBaseManager->ResetTempInfoCombat();
    if (code < 1 || code > 3 || taskHost == nullptr) co_return;
    // Code 1 leads to the level after the given one, code 2 to the same level and code 3 to no
    // ready page. With level 4 that makes 5, 4 and 0, and OpenChapterAndLevel stops at the level
    // page for 0.
    int ready = code == 1 ? level + 1 : code == 2 ? level : 0;
    // The battle numbers chapters from 0 after the prologue (100); the pages' number is one more.
    int page = chapter == kPrologue ? kPrologue : chapter + 1;
    openTask_ = taskHost->StartTask(OpenChapterAndLevel(page, ready));
}

// Merges the server's unlock flags into the chapter rows and then builds the carousel from them.
// An unreadable reply, a missing table or too few chapters returns false before any row is
// changed; a problem with a single row is logged and the others go on.
bool CombatManager::OnChapterReply(const std::string& body) {
    CombatChapter_JsonBundle reply;
    if (!engine::JsonReader::Read(body, reply) || !combatChapter) {
        engine::Log::Error("章之頁:後端章資料與前端不符，請檢查後端表格。");
        return false;
    }
    auto& rows = combatChapter->combatChapterDatas;
    // More chapters than rows are accepted, fewer are not: eight rows and seven entries end here.
    if (reply.List.size() < rows.size()) {
        engine::Log::Error("章之頁:後端章資料與前端不符，請檢查後端表格。");
        return false;
    }
    for (CombatChapterData& row : rows) {
        int api = 0;
        try {
            // stoi throws for an empty or non-numeric text and for a number out of range. Such a
            // row keeps the flag it had.
            api = std::stoi(row.api);
        } catch (const std::exception&) {
            engine::Log::Error(row.indexChapter + "的API未設定值");
            continue;
        }
        auto it = std::find_if(reply.List.begin(), reply.List.end(),
                               [api](const Chapter_JsonBundle& c) { return c.Chapter == api; });
        if (it == reply.List.end()) {
            engine::Log::Error("章之頁:後端沒有第" + row.api + "章");
            continue;
        }
        row.isInteractable = it->Interactive;
    }
    if (scrollCombatChapter != nullptr) {
        std::vector<ItemDataCombatChapter> items;
        items.reserve(rows.size());
        // The items hold pointers into combatChapterDatas, so that vector must not grow or shrink
        // while the carousel uses them.
        for (CombatChapterData& row : rows) items.emplace_back(this, &row);
        scrollCombatChapter->UpdateData(std::move(items));
        // Attached before the first selection below, so that SetChapterPage is already in place
        // for it.
        scrollCombatChapter->OnSelectionChanged([this](int index) { SetChapterPage(index); });
        scrollCombatChapter->SelectCell(0);
    }
    // Set last, because it releases GetChapterIicense, which may go on to select another chapter
    // in the carousel filled above. The early returns leave it false.
    isChapterIicense = true;
    return true;
}

void CombatManager::SetChapterPage(int index) {
    // An index outside the table, such as -1, leaves the page as it is.
    if (!combatChapter || index < 0 || static_cast<size_t>(index) >= combatChapter->combatChapterDatas.size())
        return;
    CombatChapterData& row = combatChapter->combatChapterDatas[static_cast<size_t>(index)];
    if (imageBackGround != nullptr) imageBackGround->sprite = row.spriteBackGround;
    if (textChapterIndex != nullptr) textChapterIndex->text = LangOr(row.indexChapter_0, row.indexChapter);
    if (textChapterName != nullptr) textChapterName->text = LangOr(row.nameChapter_0, row.nameChapter);
    // The status text is stored in the row, where CellCombatChapter reads it for a locked chapter.
    // The fallback is the text already there, so a missing translation changes nothing.
    row.statusBtn = LangOr(row.statusBtn_0, row.statusBtn);
}

// Rows keep their number as text, so the comparison is between strings: 3 matches "3" but not
// "03". The result points into the chapter table and is null when no row fits.
const CombatChapterData* CombatManager::ChapterRowOf(int chapter) const {
    if (!combatChapter) return nullptr;
    std::string api = std::to_string(chapter);
    for (const CombatChapterData& row : combatChapter->combatChapterDatas)
        if (row.api == api) return &row;
    return nullptr;
}

// Requests a chapter's levels without a click on its cell. The chapter is the server's number, as
// in the rows' api, not a position in the carousel. A reply that can be applied ends with
// isOpenToLevelDone set, for which OpenChapterAndLevel waits.
void CombatManager::OpenToLevel(int chapter) {
    if (_httpConnection == nullptr) return;
    std::string api = _httpConnection->GetAPI(APICode::CombatChapter) + "/" + std::to_string(chapter);
    _httpConnection->SendData(
        _httpConnection->Url_Server, api, HttpMethod::GET,
        Guard([this, chapter](const std::string& body) { OnLevelReply(chapter, body); }),
        Guard([this](const Message_JsonBundle& error) { ShowError(error); }),
        {{"Authorization", TCPconnection::Token}});
}

bool CombatManager::OnLevelReply(int chapter, const std::string& body) {
    engine::Log::Info("取得" + std::to_string(chapter) + "的節之頁API");
    const CombatChapterData* chapterRow = ChapterRowOf(chapter);
    if (chapterRow == nullptr) {
        engine::Log::Error("節之頁:後端章資料與前端不符，請檢查後端表格。");
        return false;
    }
    return ApplyLevelReply(*chapterRow, body, true);
}

// Merges a level reply into the chapter's level table and opens the level page; both the carousel
// cell and OnLevelReply end here. When it returns false the page is not faded in and
// isOpenToLevelDone is untouched, but nowCombatLevel may already have changed.
bool CombatManager::ApplyLevelReply(const CombatChapterData& chapterRow, const std::string& body,
                                    bool setDone) {
    CombatLevel_JsonBundle reply;
    if (!engine::JsonReader::Read(body, reply) || listDataBaseCombatLevel == nullptr) {
        engine::Log::Error("節之頁:後端章資料與前端不符，請檢查後端表格。");
        return false;
    }
    // The level table is found through the chapter's indexChapter; the api number serves only for
    // talking to the server.
    std::shared_ptr<DataBaseCombatLevel> table;
    for (const auto& t : *listDataBaseCombatLevel)
        if (t && t->ID == chapterRow.indexChapter) {
            table = t;
            break;
        }
    // Assigned before the check below, so a chapter without a table leaves null here instead of
    // the previous chapter's levels.
    nowCombatLevel = table;
    if (!table || reply.List.size() < table->combatLevelDatas.size()) {
        engine::Log::Error("節之頁:後端章資料與前端不符，請檢查後端表格。");
        return false;
    }
    for (CombatLevelData& row : table->combatLevelDatas) {
        auto it = std::find_if(reply.List.begin(), reply.List.end(),
                               [&row](const Level_JsonBundle& l) { return l.Level == row.api; });
        // A level the server does not name keeps the lock state and stars it had.
        if (it == reply.List.end()) {
            engine::Log::Error("節之頁:後端沒有第" + std::to_string(row.api) + "節");
            continue;
        }
        row.isInteractable = it->Interactive;
        // The table decides how many stars are read. With three achievements and two stars in the
        // reply, the third is logged and set unlit; surplus stars are ignored.
        for (size_t k = 0; k < row.datasAchievement.size(); ++k) {
            if (k >= it->Star.size()) {
                engine::Log::Error("節之頁:第" + std::to_string(row.api) + "節的星數不足");
                row.datasAchievement[k].star = false;
                continue;
            }
            row.datasAchievement[k].star = it->Star[k];
        }
    }
    // The rows must carry their new flags before this, because OnFillItem_Level draws the views
    // from them.
    if (scrollCombatLevel != nullptr)
        scrollCombatLevel->InitData(static_cast<int>(table->combatLevelDatas.size()));
    Fade(canvasGroupCombatLevel, true);
    // Comes after the table and the list are in place, since the waiting task opens the ready page
    // from them.
    if (setDone) isOpenToLevelDone = true;
    return true;
}

void CombatManager::OnFillItem_Level(int index, engine::Object* view) {
    StageItem* item = view != nullptr ? view->GetComponent<StageItem>() : nullptr;
    if (item == nullptr || !nowCombatLevel || index < 0 ||
        static_cast<size_t>(index) >= nowCombatLevel->combatLevelDatas.size())
        return;
    // The click keeps the index rather than the row, so SetPage_Level checks it again against
    // whichever table is current at that moment.
    item->SetItem(nowCombatLevel->combatLevelDatas[static_cast<size_t>(index)],
                  [this, index] { SetPage_Level(index); });
}

void CombatManager::OnFillItem_Ready(int index, engine::Image* icon, engine::Label* count) {
    if (nowCombatLevelData == nullptr || index < 0 ||
        static_cast<size_t>(index) >= nowCombatLevelData->datasMayReward.size())
        return;
    const MayRewardData& reward = nowCombatLevelData->datasMayReward[static_cast<size_t>(index)];
    // The message counts from one, so index 0 is reported as item 1. The entry is not dropped: its
    // count text is still shown.
    if (!reward.dataMayReward)
        engine::Log::Error((nowCombatLevel ? nowCombatLevel->ID : std::string()) + "_第" +
                           std::to_string(nowCombatLevelData->api) + "關_第" + std::to_string(index + 1) +
                           "項:對戰獎勵設定異常");
    // A missing reward record shows no icon.
    if (icon != nullptr) icon->sprite = reward.dataMayReward ? reward.dataMayReward->icon : std::string();
    if (count != nullptr) count->text = reward.textMayRewardCount;
}

// Fills the ready page for one level of the current chapter, remembers the row and its address for
// StartLevel, and fades the page in. The index counts from 0. Both early returns come before any
// member is changed, so a refused call leaves the previous level's page and address together.
void CombatManager::SetPage_Level(int index) {
    if (!nowCombatLevel || index < 0 ||
        static_cast<size_t>(index) >= nowCombatLevel->combatLevelDatas.size()) {
        engine::Log::Error("CombatManager.SetPage_Level: no level row " + std::to_string(index));
        return;
    }
    CombatLevelData& row = nowCombatLevel->combatLevelDatas[static_cast<size_t>(index)];
    // The level table knows its chapter only by ID, so the chapter row is looked up again for the
    // number that goes into the address.
    const CombatChapterData* chapterRow = nullptr;
    if (combatChapter)
        for (const CombatChapterData& c : combatChapter->combatChapterDatas)
            if (c.indexChapter == nowCombatLevel->ID) chapterRow = &c;
    if (chapterRow == nullptr || _httpConnection == nullptr) {
        engine::Log::Error("CombatManager.SetPage_Level: no chapter row " + nowCombatLevel->ID);
        return;
    }
    // For chapter "3" and level 5 the address ends in "/3/level/5". StartLevel posts to it
    // unchanged.
    readyApi = _httpConnection->GetAPI(APICode::CombatChapter) + "/" + chapterRow->api + "/level/" +
               std::to_string(row.api);
    engine::Log::Info("開啟關之頁");
    // Points into the table's own rows, without a copy. It has to be set before the reward list is
    // initialized below, since OnFillItem_Ready reads the rewards through it.
    nowCombatLevelData = &row;
    if (textLevelName != nullptr) textLevelName->text = Text(row.nameLevel_0, row.nameLevel);
    // Runs over the fixed number of slots, not over the level's achievements, so a level with
    // fewer of them clears the icons, stars and texts of the one shown before.
    for (size_t k = 0; k < static_cast<size_t>(kAchievements); ++k) {
        const AchievementData* ach = k < row.datasAchievement.size() ? &row.datasAchievement[k] : nullptr;
        if (ach == nullptr || !ach->dataAchReward)
            engine::Log::Error(nowCombatLevel->ID + "_第" + std::to_string(row.api) + "關_第" +
                               std::to_string(k + 1) + "項:成就獎勵設定異常");
        if (imageRewards[k] != nullptr)
            imageRewards[k]->sprite =
                ach != nullptr && ach->dataAchReward ? ach->dataAchReward->icon : std::string();
        bool lit = ach != nullptr && ach->star;
        // In each pair the first object is the unlit star and the second the lit one. Both pairs
        // follow the same flag, so the reward side and the achievement side agree.
        for (const StarPair* pair : {&canvasGroupRewardStars[k], &canvasGroupAchStars[k]}) {
            if ((*pair)[0] != nullptr) (*pair)[0]->SetActive(!lit);
            if ((*pair)[1] != nullptr) (*pair)[1]->SetActive(lit);
        }
        if (textAchs[k] != nullptr)
            textAchs[k]->text =
                ach != nullptr ? Text(ach->textAchCondition_0, ach->textAchCondition) : std::string();
    }
    // The selected team is shared with the pet panel and may have changed since this page was last
    // filled.
    SetTeam_Ready(Infoinspector::_SelectTeam);
    if (scrollCombatReadyMayReward != nullptr) {
        scrollCombatReadyMayReward->InitData(static_cast<int>(row.datasMayReward.size()));
        // _Statesad is false only until the ready list has been initialized once; from the second
        // level on the views are refreshed as well.
        if (_Statesad) scrollCombatReadyMayReward->RefreshViews();
        _Statesad = true;
    }
    Fade(canvasGroupCombatReady, true);
}

// Asks the server to start the level on the ready page. Before SetPage_Level has set the row and
// the address, a press does nothing. A wholly empty team is turned away first, then the cover goes
// up and the request is sent; GoBattleScene starts only from the reply.
void CombatManager::StartLevel() {
    if (nowCombatLevelData == nullptr || readyApi.empty() || _httpConnection == nullptr) return;
    auto teams = Infoinspector::GetPetTeamInfo();
    int team = Infoinspector::_SelectTeam;
    // An id of -1 marks an empty slot. A missing team list or a team number outside it counts as a
    // wholly empty team.
    int empty = 0;
    if (teams && team >= 0 && static_cast<size_t>(team) < teams->size())
        for (int32_t uuid : (*teams)[static_cast<size_t>(team)]) empty += uuid == -1 ? 1 : 0;
    else
        empty = kTeamSlots;
    // Only a level of type OnlyStory may start without a pet; for others one filled slot is
    // enough.
    if (empty >= kTeamSlots && nowCombatLevelData->storyType != StoryType::OnlyStory) {
        Message_JsonBundle message;
        message.Title = m_title;
        message.Memo = OnePetMessage;
        message.Err = "";
        message.Level = "-1";
        if (PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem())
            GameLoop::ShowPopupMessage("PopupError", popups->GetError(message, [] {}));
        return;
    }
    // Raised with no fade time and before the request leaves, so the cover is there for the whole
    // wait. After a successful start it is not lowered here, because the scene change follows.
    if (uIEventManager != nullptr && canvasGroup_MasklRaycast != nullptr)
        uIEventManager->FadeInOut(canvasGroup_MasklRaycast, true, 0.f, engine::Ease::Linear);
    // The server gets the number of the team, not its pets: team 1 gives {"Team":1}.
    std::string body = "{\"Team\":" + std::to_string(team) + "}";
    _httpConnection->SendData(
        _httpConnection->Url_Server, readyApi, HttpMethod::POST, Guard([this](const std::string& reply) {
            // A reply without a usable skill list still starts the battle; the empty optional goes
            // on to GoBattleScene, which then picks no bundles.
            auto skills = SkillsOfStartReply(reply);
            if (taskHost != nullptr) battleTask_ = taskHost->StartTask(GoBattleScene(std::move(skills)));
        }),
        Guard([this](const Message_JsonBundle& error) {
            // Whichever button closes the popup lifts the cover, so the player can try again.
            ShowError(error, Guard([this] {
                          if (uIEventManager != nullptr && canvasGroup_MasklRaycast != nullptr)
                              uIEventManager->FadeInOut(canvasGroup_MasklRaycast, false, 0.f,
                                                        engine::Ease::Linear);
                      }));
        }),
        Quorvale::HttpConnection::HttpConnection::Body(body.begin(), body.end()),
        {{"Authorization", TCPconnection::Token}});
}

std::string CombatManager::IfExistConstSkillEffect(const std::string& skillID) {
    return ConstSkillEffect::Of(skillID);
}

// None means that the reply was unreadable or had no skill list. An empty list is a different
// result: BundlesFor then returns every category without entries, while none leaves the battle's
// bundle list with no categories.
std::optional<std::vector<std::string>> CombatManager::SkillsOfStartReply(const std::string& body) {
    CombatReadyRegister_JsonBundle bundle;
    if (!engine::JsonReader::Read(body, bundle)) {
        engine::Log::Error("CombatManager: the start reply is no skill list");
        return std::nullopt;
    }
    if (!bundle.Skill) return std::nullopt;
    // Each id costs a bundle per category in the battle; a longer list is no battle's.
    if (bundle.Skill->size() > kMaxBattleSkills) {
        engine::Log::Error("CombatManager: the start reply names " + std::to_string(bundle.Skill->size()) +
                           " skills; the first " + std::to_string(kMaxBattleSkills) + " are kept");
        bundle.Skill->resize(kMaxBattleSkills);
    }
    // The cap was applied to the server's ids, and each can add at most one effect, so the
    // returned list may hold up to twice kMaxBattleSkills.
    GrowSkillList(*bundle.Skill);
    return bundle.Skill;
}

void CombatManager::GrowSkillList(std::vector<std::string>& skills) {
    // Taken before the loop, so the appended effects are not looked up in turn. If only the first
    // of A and B has an effect X, the list becomes A, B, X. Access by index stays valid when
    // push_back moves the elements.
    size_t given = skills.size();
    for (size_t i = 0; i < given; ++i) {
        std::string effect = IfExistConstSkillEffect(skills[i]);
        if (!effect.empty()) skills.push_back(effect);
    }
}

// Makes one result category for each input category, with the same name and in the same order,
// even when nothing matches. Within a category the entries follow the order of the skills, and
// each id contributes at most the first bundle whose name contains it.
std::vector<Quorvale::DataBaseBundle> CombatManager::BundlesFor(
    const std::vector<std::string>& skills, const std::vector<Quorvale::DataBaseBundle>& categories) {
    std::vector<Quorvale::DataBaseBundle> out;
    for (const Quorvale::DataBaseBundle& category : categories) {
        Quorvale::DataBaseBundle picked;
        picked.name = category.name;
        for (const std::string& id : skills) {
            // Only the id is lowered, so the bundle names have to be lowercase already: "Fire01"
            // finds a name containing "fire01".
            std::string lower = id;
            // tolower is undefined for negative values, hence the unsigned char parameter for
            // bytes above 127.
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            for (const auto& entry : category._bundleData)
                if (entry.BundleName.find(lower) != std::string::npos) {
                    picked._bundleData.push_back(entry);
                    break;
                }
        }
        out.push_back(std::move(picked));
    }
    return out;
}

// Runs once the server has answered the start request: it shows the energy cost, waits, hands the
// picked bundles to the asset manager and changes the scene. The skills are taken by value, so
// they belong to the coroutine and last through the wait.
engine::Task CombatManager::GoBattleScene(std::optional<std::vector<std::string>> skill) {
    int energy = nowCombatLevelData != nullptr ? nowCombatLevelData->energyLevel : 0;
    if (textEnergy != nullptr) textEnergy->text = std::to_string(energy);
    if (animatorEnergy != nullptr) animatorEnergy->SetTrigger("Play");
    if (auto player = Infoinspector::GetCurrentPlayer()) {
        // The sum is cut back to 16 bits, as the field holds no more: 32767 plus 1 becomes -32768.
        player->Fatigue =
            static_cast<int16_t>(static_cast<uint16_t>(player->Fatigue) + static_cast<uint16_t>(energy));
        if (fatigueLabel != nullptr)
            fatigueLabel->text =
                std::to_string(player->Fatigue) + "<size=50>/" + std::to_string(player->TotalFatigue);
    }
    // Gives the energy animation its time before the scene goes.
    co_await engine::WaitSeconds(waitSeconds);
    if (AssetBundleManager* bundles = AssetBundleManager::instance()) {
        // Cleared even when there is no skill list, so that the bundles picked for an earlier
        // battle are not carried into this one.
        bundles->Dbundle.clear();
        if (skill) {
            bundles->Dbundle = BundlesFor(*skill, bundles->_dataBaseBundle);
            engine::Log::Info("資源添加完畢");
        }
    }
    // Comes last, so the bundle list is complete when the battle scene is asked for.
    if (GameLoop* shell = GameLoop::Instance()) shell->ScenceTransform("BattleStory");
}

// Walks the pages as a player would: chapter page, chapter, level page and, for a positive
// readyLevel, the ready page. The chapter is the server's number, compared with the rows' api, and
// readyLevel counts from 1. A chapter without a row is logged and no page opens.
engine::Task CombatManager::OpenChapterAndLevel(int chapter, int readyLevel) {
    int cell = -1;
    if (combatChapter)
        for (size_t i = 0; i < combatChapter->combatChapterDatas.size(); ++i)
            if (combatChapter->combatChapterDatas[i].api == std::to_string(chapter))
                cell = static_cast<int>(i);
    if (cell < 0) {
        engine::Log::Error("CombatManager: no chapter " + std::to_string(chapter) + " to reopen");
        co_return;
    }
    // Invoking the click runs the listener that Initialize attached, so the page opens the same
    // way as by hand.
    if (btnCombatChapter != nullptr) btnCombatChapter->onClick.Invoke();
    // With a carousel its selection callback brings up the chapter's page; without one,
    // SetChapterPage has to be called directly.
    if (scrollCombatChapter != nullptr)
        scrollCombatChapter->SelectCell(cell);
    else
        SetChapterPage(cell);
    co_await engine::NextFrame{};
    OpenToLevel(chapter);
    co_await engine::NextFrame{};
    if (readyLevel <= 0) co_return;
    // Three things must be there first: the level table from the reply, the pet panel and, if a
    // lobbyRepliesDone callback is set, the replies it reports on. SetPage_Level reads the table
    // and passes the selected team to the panel.
    while (!isOpenToLevelDone || petBackageManager == nullptr || (lobbyRepliesDone && !lobbyRepliesDone()))
        co_await engine::NextFrame{};
    // Turns the count from one into a row index, so 5 opens row 4. A number past the last row is
    // logged there and opens nothing.
    SetPage_Level(readyLevel - 1);
    co_await engine::NextFrame{};
}

// Does not fetch the panel, but waits until petBackageManager has been set from outside this task,
// and then shows the selected team again so that the cells and the panel match.
engine::Task CombatManager::GetPetBackageManager() {
    while (petBackageManager == nullptr) co_await engine::NextFrame{};
    // The panel has chosen its saved team by now; a toggle switched before it came must not stay
    // lit over another team's members.
    SetTeam_Ready(Infoinspector::_SelectTeam);
}

void CombatManager::OnTeamToggle(int team) {
    // Comes before the panel's toggle is switched, so _SelectTeam already holds the new team by
    // then. It also runs without a panel, so the member cells follow the choice at once.
    ShowTeam(team);
    if (petBackageManager == nullptr) {
        engine::Log::Warning("CombatManager: team " + std::to_string(team) +
                             " chosen before the pet panel is built; its toggle is left");
        return;
    }
    if (engine::Toggle* theirs = petBackageManager->TeamToggle(team)) theirs->SetIsOn(true);
}

void CombatManager::SetTeam_Ready(int teamSort) {
    if (teamSort < 0 || teamSort >= kTeams) return;
    engine::Toggle* toggle = _toggles[static_cast<size_t>(teamSort)];
    // A toggle that is already on has no change to report, so the team is shown directly.
    // Otherwise SetIsOn leads to ShowTeam through the listener and OnTeamToggle. A missing toggle
    // also takes the direct way.
    if (toggle == nullptr || toggle->isOn()) {
        ShowTeam(teamSort);
        return;
    }
    toggle->SetIsOn(true);
}

// Makes a team the selected one and redraws the member cells from it. A number outside 0 to kTeams
// - 1 changes nothing.
void CombatManager::ShowTeam(int teamSort) {
    if (teamSort < 0 || teamSort >= kTeams) return;
    // MemberOf and StartLevel read this value, so the skill page and the start request refer to
    // the team shown in the cells.
    Infoinspector::_SelectTeam = teamSort;
    ResetTeamData();
    auto teams = Infoinspector::GetPetTeamInfo();
    if (petBackageManager != nullptr) petBackageManager->SetTeamInfo(teams);
    const std::vector<int32_t>* team = teams && static_cast<size_t>(teamSort) < teams->size()
                                           ? &(*teams)[static_cast<size_t>(teamSort)]
                                           : nullptr;
    for (size_t i = 0; i < teamMembers.size(); ++i) {
        if (teamMembers[i] == nullptr) continue;
        // A cell beyond the end of the team's list is looked up with -1, the id of an empty slot.
        auto pet = Infoinspector::GetPetsbyUUID(team != nullptr && i < team->size() ? (*team)[i] : -1);
        std::string frame;
        // Without a pet, or with a rarity that has no sprite, the frame stays empty. A negative
        // rarity becomes a huge index in the cast and fails the same test.
        if (pet != nullptr && static_cast<size_t>(pet->_rareType) < _rareTeamSprite.size())
            frame = _rareTeamSprite[static_cast<size_t>(pet->_rareType)];
        teamMembers[i]->SetCell(pet, frame);
    }
    // Lets later calls of ResetTeamData send the pointUp animators back to idle, which the first
    // call leaves alone.
    _teamInitial = true;
}

// Empties the member cells before ShowTeam fills them. An animator already in its idle state is
// not triggered again.
void CombatManager::ResetTeamData() {
    for (Cell_TeamMember* cell : teamMembers) {
        if (cell == nullptr) continue;
        cell->SetCell(nullptr, {});
        if (_teamInitial && cell->pointUp != nullptr && !cell->pointUp->IsInState("PointUpAnimIdle"))
            cell->pointUp->SetTrigger("Idle");
    }
}

// The index is the cell's slot in the team. Types other than LevelUp and SkillInfo are ignored,
// and where the call came from makes no difference.
void CombatManager::CellCallback(int index, CbFrom /*from*/, CellCallbackType type) {
    if (type == CellCallbackType::LevelUp) UpgrateEvent(index);
    if (type == CellCallbackType::SkillInfo) SkillInfoEvent(index);
}

void CombatManager::SkillInfoEvent(int index) {
    auto pet = MemberOf(index);
    // Checked before the fades, so a slot without a pet does not open an empty skill page.
    if (pet == nullptr) return;
    if (uIEventManager != nullptr) {
        // Scale and fade run on the same group for the same 0.3 seconds; the back button set up in
        // Initialize fades that group out.
        uIEventManager->FadeInOut_Scale(canvasGroup_skillFrame, true, 0.3f, engine::Ease::Linear);
        uIEventManager->FadeInOut(canvasGroup_skillFrame, true, 0.3f, engine::Ease::Linear);
    }
    if (imageSkill != nullptr) imageSkill->sprite = pet->Skill_Icon;
    if (textSkillCost != nullptr) textSkillCost->text = PetFigures::Number(pet->Skill_Cost);
    if (textSkillName != nullptr) textSkillName->text = LangOr(pet->Skill_Name_0, pet->Skill_Name);
    if (textSkillInstruction != nullptr)
        textSkillInstruction->text = LangOr(pet->Skill_Instruction_0, pet->Skill_Instruction);
}

// Brings up the pet page for the pet in this slot. The page fades in before the panel is checked,
// so it appears even when the panel is not built yet and only a warning follows.
void CombatManager::UpgrateEvent(int index) {
    if (uIEventManager != nullptr) uIEventManager->FadeInOut(CanvasPet_CG, true, 0.25f, engine::Ease::Linear);
    if (petBackageManager == nullptr) {
        engine::Log::Warning("CombatManager.UpgrateEvent: the pet panel is not built yet");
        return;
    }
    // MemberOf's result is passed on as it is, null included.
    petBackageManager->UpgrateEvent(MemberOf(index));
}
