// The level's outcome: the chapter result request, the success and fail pages with their stars and
// rewards, and the level-up page.
#include <algorithm>
#include <cmath>
#include <string>

#include "combat/ChapterResultState_JsonBundle.h"
#include "combat/CombatLevelUpTextAnimController.h"
#include "combat/SceneManager_BattleStory.h"
#include "data/lang/LanguageManager.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseCombatLevel.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBasePlayer.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/math/Color.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/ui/UIEventManager.h"
#include "shell/widgets/RowCacheScrollList.h"

namespace Quorvale::Battle {

namespace {

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;
constexpr const char* kPlay = "Play";

// Returns a pointer into the caller's vector, so it is good only while that vector stays
// unchanged. The first match wins, and a list without a coin entry gives null, which the callers
// test for.
const ChapterResultReward_JsonBundle* FirstCoin(const std::vector<ChapterResultReward_JsonBundle>& list) {
    for (const auto& r : list)
        if (r.ID == CombatChapterResult_JsonBundle::kCoinItemId) return &r;
    return nullptr;
}

// Alpha alone would leave an invisible page catching taps, so raycasts are switched off with it.
// An unset reference is skipped.
void Hide(const engine::Ref<engine::CanvasGroup>& group) {
    if (engine::CanvasGroup* g = group.get()) {
        g->setAlpha(0.f);
        g->blocksRaycasts = false;
    }
}

}  // namespace

// Undoes what OnChapterResult and PlayStarAnim put on show: both outcome pages vanish and the
// stars' play flag is cleared, so the next result can set it afresh.
void SceneManager_BattleStory::ResetResultPage() {
    Hide(SuccessFrameCG);
    Hide(FailFrameCG);
    for (const auto& star : StarAnim_Success)
        if (engine::Animator* a = star.get()) a->SetBool(kPlay, false);
}

// Turns the outcome into one PUT request and notes in ResultAction which page the reply opens: 0
// for a story level, 1 for a victory, 2 for a defeat. A story level has no fight to judge, so it
// overwrites ResultState with "2" and counts as won. ResultState must be "2" or "4" beforehand for
// the other kinds.
void SceneManager_BattleStory::DoResultAction() {
    if (resultSent_) {
        engine::Log::Warning("SceneManager_BattleStory.DoResultAction: the result was asked for already");
        return;
    }
    ChapterResultState_JsonBundle state;
    if (SType == StoryType::OnlyStory) {
        ResultAction = 0;
        ResultState = "2";
        state.Type = "2";
    } else if (ResultState == "2") {
        ResultAction = 1;
        state.Type = "2";
    } else if (ResultState == "4") {
        ResultAction = 2;
        state.Type = "4";
    } else {
        engine::Log::Error("SceneManager_BattleStory.DoResultAction: the level has no outcome yet");
        return;
    }
    if (_httpConnection == nullptr) {
        engine::Log::Error("SceneManager_BattleStory: no HTTP client; the result is not asked for");
        return;
    }
    // Set only once an outcome and a client are known, so the early returns above leave a later
    // call free to try again. From here on a second call is refused, which keeps one level from
    // being reported twice.
    resultSent_ = true;
    std::string body = engine::JsonWriter::Write(state);
    // The reply can arrive after this manager is gone. The callbacks therefore hold a Ref and ask
    // it for the object when they run, and a null result drops the reply.
    engine::Ref<SceneManager_BattleStory> self(this);
    _httpConnection->SendData(
        _httpConnection->Url_Server, _httpConnection->GetAPI(APICode::CombatChapter), HttpMethod::PUT,
        [self](const std::string& reply) {
            if (SceneManager_BattleStory* m = self.get()) m->OnChapterResult(reply);
        },
        [self](const Message_JsonBundle& error) {
            if (SceneManager_BattleStory* m = self.get())
                m->ShowFailure(error, m->strbtnConfirm, m->strbtnCacnel);
        },
        Quorvale::HttpConnection::HttpConnection::Body(body.begin(), body.end()),
        {{"Authorization", TCPconnection::Token}});
}

// Stores the reply, updates the coin balance, opens the level-up page if there is one, and then
// fades in the page chosen by ResultAction. An unreadable body is reported like a connection
// error, and neither result page opens.
void SceneManager_BattleStory::OnChapterResult(const std::string& body) {
    CombatChapterResult_JsonBundle result;
    if (!engine::JsonReader::Read(body, result)) {
        std::string api = _httpConnection->GetAPI(APICode::CombatChapter);
        engine::Log::Error("SceneManager_BattleStory: the reply of " + api + " is no chapter result");
        Message_JsonBundle error = _httpConnection->ConnectionErrorRecord(api, true);
        ShowFailure(error, strbtnConfirm, strbtnCacnel);
        return;
    }
    // Must come before InitData, because OnFillItem_resultReward reads its rows from this member
    // and not from the local reply.
    _resultLvUp_JSBundle = result;
    int rows = static_cast<int>(result.PetFin.size() + result.ItemFin.size());
    if (rows > 0)
        if (RowCacheScrollList* list = ResultRewardScrollZK.get()) list->InitData(rows);
    // The level's own coins are added before LevelUpEvent, so its "before" label already includes
    // them. With 500 coins and a reward of 30, the level-up page starts from 530.
    auto player = Infoinspector::GetCurrentPlayer();
    if (const auto* coin = FirstCoin(result.ItemFin); coin != nullptr && player)
        player->Coin += coin->Quantity;
    LevelUpEvent(result);
    // The stars go to the level row's own entries, which the combat pages show.
    CombatLevelData* row =
        _dataBaseManager != nullptr
            ? _dataBaseManager->GetCombatLevelData(episode_JsonBundle.Chapter, episode_JsonBundle.Level)
            : nullptr;
    // At most three stars are taken over, and a flag the reply lacks counts as not earned: three
    // achievements with a Star list of two leave the third unlit.
    for (size_t i = 0; i < _achData.size() && i < 3; ++i) {
        bool star = i < result.Star.size() && result.Star[i];
        _achData[i].star = star;
        if (row != nullptr && i < row->datasAchievement.size()) row->datasAchievement[i].star = star;
    }
    // Started after the loop above because the task reads the star flags through this pointer. It
    // points at the member, not at a local, since the task goes on after this method has returned.
    StartTask(PlayStarAnim(&_achData));
    if (engine::Label* exp = ExpText.get()) exp->text = std::to_string(result.HasExp);
    if (ResultAction == 0 || ResultAction == 1) {
        if (engine::Object* t = completeTitle.get()) t->SetActive(ResultAction == 0);
        if (engine::Object* t = victoryTitle.get()) t->SetActive(ResultAction == 1);
        if (engine::CanvasGroup* page = SuccessFrameCG.get())
            _UIEventManager->FadeInOut(page, true, kFade, engine::Ease::Linear);
        AddListenerGroup(true);
    } else {
        SetHowToBeAGodInfo(BattleFailMemo1 + "\n" + BattleFailMemo2);
        if (engine::CanvasGroup* page = FailFrameCG.get())
            _UIEventManager->FadeInOut(page, true, kFade, engine::Ease::Linear);
        AddListenerGroup(false);
    }
    if (engine::CanvasGroup* top = resultTop.get())
        _UIEventManager->FadeInOut(top, true, kFade, engine::Ease::Linear);
}

// Fills in the condition texts at once, then reveals the stars one by one. The vector is read
// again after each wait, so it has to outlive the task. An empty lookup through Text falls back to
// the condition text stored in the entry.
engine::Task SceneManager_BattleStory::PlayStarAnim(std::vector<AchievementData>* achData) {
    for (size_t i = 0; i < achData->size() && i < AchText_Success.size(); ++i) {
        const AchievementData& a = (*achData)[i];
        std::string text = Text(a.textAchCondition_0);
        if (engine::Label* label = AchText_Success[i].get())
            label->text = text.empty() ? a.textAchCondition : text;
    }
    // Real time: the battle's speed-up does not hurry the page.
    co_await engine::WaitSecondsRealtime(StarWaitTime);
    // Runs three times whatever the vector's size, so both star arrays need three entries. A
    // missing or unearned star is switched off and its text turns black, yet its wait still
    // passes: with only the first and third earned, the third appears two StarWaitEachTime steps
    // after the first.
    for (size_t i = 0; i < 3; ++i) {
        bool star = i < achData->size() && (*achData)[i].star;
        if (engine::Animator* anim = StarAnim_Success[i].get()) {
            anim->object()->SetActive(star);
            anim->SetBool(kPlay, star);
        }
        if (engine::Label* label = AchText_Success[i].get())
            label->color = star ? engine::Color::white() : engine::Color::black();
        co_await engine::WaitSecondsRealtime(StarWaitEachTime);
    }
}

// Wires the buttons of the page being shown. The number given to Leave tells the exits apart: 3
// for back, 2 for again, and 1 from NextLevel, which is offered only after a win.
void SceneManager_BattleStory::AddListenerGroup(bool _state) {
    engine::Ref<SceneManager_BattleStory> self(this);
    auto leave = [self](int code) {
        return [self, code] {
            if (SceneManager_BattleStory* m = self.get()) m->Leave(code);
        };
    };
    if (_state) {
        _UIEventManager->BtnEventAddListener(NextLevelBtn.get(), [self] {
            if (SceneManager_BattleStory* m = self.get()) m->NextLevel();
        });
        _UIEventManager->BtnEventAddListener(WinBackBtn.get(), leave(3));
        _UIEventManager->BtnEventAddListener(WinAgainBtn.get(), leave(2));
    } else {
        _UIEventManager->BtnEventAddListener(LoseBackBtn.get(), leave(3));
        _UIEventManager->BtnEventAddListener(LoseAgainBtn.get(), leave(2));
    }
}

// Checks whether the current level is the last of its chapter before leaving with code 1. Levels
// count from 1 here, so in a chapter of 12 levels, level 12 brings up the popup and level 11 moves
// on.
void SceneManager_BattleStory::NextLevel() {
    int32_t chapter = episode_JsonBundle.Chapter;
    // Chapters below 100 sit one place further on in the table list, while from 100 up the last
    // two digits are the place: chapter 3 reads entry 4, chapter 103 reads entry 3. A negative
    // entry is rejected below before it is cast to size_t.
    int64_t entry = chapter < 100 ? int64_t{chapter} + 1 : chapter % 100;
    size_t levels = 0;
    if (_dataBaseManager != nullptr && entry >= 0 &&
        static_cast<size_t>(entry) < _dataBaseManager->ListDataBaseCombatLevel.size() &&
        _dataBaseManager->ListDataBaseCombatLevel[static_cast<size_t>(entry)])
        levels =
            _dataBaseManager->ListDataBaseCombatLevel[static_cast<size_t>(entry)]->combatLevelDatas.size();
    if (episode_JsonBundle.Level >= 0 && static_cast<size_t>(episode_JsonBundle.Level) == levels) {
        PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
        if (popups == nullptr) return;
        Message_JsonBundle msg;
        msg.Level = "-1";
        msg.Title = TipTitle;
        msg.Memo = LevelMemo;
        GameLoop::ShowPopupMessage("PopupError", popups->GetError(msg, [] {}));
        return;
    }
    Leave(1);
}

void SceneManager_BattleStory::SetHowToBeAGodInfo(const std::string& _msg) {
    if (engine::Label* label = HowToBeAGodText.get()) label->text = _msg;
}

// Items are searched before pets, so an id present in both tables gets the item's icon. An id in
// neither gives an empty string.
std::string SceneManager_BattleStory::RewardIcon(int32_t id) const {
    if (_dataBaseManager == nullptr) return {};
    if (auto item = _dataBaseManager->GetItemsDataBaseByID(id)) return item->icon;
    if (auto pet = _dataBaseManager->GetPetsDataBaseByID(id)) return pet->icon;
    return {};
}

// Maps a row index onto two lists laid end to end, items first and then pets. With three items and
// two pets, row 3 is the first pet and row 5 matches nothing, so that row is left as it was. The
// subtraction cannot wrap, since it is reached only when the index is at least the item count.
void SceneManager_BattleStory::OnFillItem_resultReward(
    int index, engine::Object*, const std::vector<engine::Ref<engine::Image>>& images,
    const std::vector<engine::Ref<engine::Label>>& labels,
    const std::vector<engine::Ref<engine::Animator>>& animators) {
    const auto& r = _resultLvUp_JSBundle;
    if (index < 0) return;
    auto i = static_cast<size_t>(index);
    const ChapterResultReward_JsonBundle* entry = nullptr;
    if (i < r.ItemFin.size()) {
        entry = &r.ItemFin[i];
    } else if (i - r.ItemFin.size() < r.PetFin.size()) {
        entry = &r.PetFin[i - r.ItemFin.size()];
    }
    if (entry == nullptr) return;
    if (images.size() > 1)
        if (engine::Image* icon = images[1].get()) icon->sprite = RewardIcon(entry->ID);
    if (!labels.empty())
        if (engine::Label* count = labels[0].get()) count->text = std::to_string(entry->Quantity);
    if (!animators.empty())
        if (engine::Animator* anim = animators[0].get()) anim->SetBool(kPlay, entry->IsNew);
}

// Builds the level-up rows, items first and then pets, as pointers into _resultLvUp_JSBundle. They
// dangle once that member is replaced, so callers rebuild the list instead of keeping it. Only the
// first coin entry is left out, and only if its quantity is not zero.
std::vector<const ChapterResultReward_JsonBundle*> SceneManager_BattleStory::LevelUpRows() const {
    std::vector<const ChapterResultReward_JsonBundle*> rows;
    const auto& r = _resultLvUp_JSBundle;
    const ChapterResultReward_JsonBundle* coin = FirstCoin(r.ItemLp);
    // The coin entry is shown by the coin labels, not as a row.
    for (const auto& e : r.ItemLp)
        if (&e != coin || e.Quantity == 0) rows.push_back(&e);
    for (const auto& e : r.PetLp) rows.push_back(&e);
    return rows;
}

// Indexes the list from LevelUpRows and not ItemLp itself, because the left-out coin entry shifts
// the rows after it. The count given to InitData comes from the same method, so both agree.
void SceneManager_BattleStory::OnFillItem_lvUpReward(
    int index, engine::Object*, const std::vector<engine::Ref<engine::Image>>& images,
    const std::vector<engine::Ref<engine::Animator>>& animators) {
    auto rows = LevelUpRows();
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return;
    const ChapterResultReward_JsonBundle& entry = *rows[static_cast<size_t>(index)];
    if (images.size() > 1)
        if (engine::Image* icon = images[1].get()) icon->sprite = RewardIcon(entry.ID);
    if (!animators.empty())
        if (engine::Animator* anim = animators[0].get()) anim->SetBool(kPlay, entry.IsNew);
}

void SceneManager_BattleStory::LevelUpEvent(const CombatChapterResult_JsonBundle& result) {
    // A level of 0 in the reply means no level-up, and the page stays closed.
    if (result.Level == 0) return;
    // The rows are filled from the reply the page shows.
    if (&result != &_resultLvUp_JSBundle) _resultLvUp_JSBundle = result;
    auto player = Infoinspector::GetCurrentPlayer();
    if (!player) {
        engine::Log::Error("SceneManager_BattleStory.LevelUpEvent: no current role");
        return;
    }
    _UIEventManager->FadeInOut(LevelUpFrameCG.get(), true, kFade, engine::Ease::Linear);
    _UIEventManager->FadeInOut(LevelUpBGCG.get(), true, kFade, engine::Ease::Linear);
    _UIEventManager->FadeInOut_Scale(LevelUpContentCG.get(), true, kFade, engine::Ease::Linear);
    // The roll runs from the stored level to the one in the reply. This method does not change
    // player->Level, so the labels below can still show the old value.
    if (CombatLevelUpTextAnimController* roll = _lvUpAnimController.get()) {
        roll->SetInitialLevel(player->Level);
        roll->PlayTargetLevel(result.Level);
    }
    auto set = [](const engine::Ref<engine::Label>& label, int64_t value) {
        if (engine::Label* l = label.get()) l->text = std::to_string(value);
    };
    set(OriginalLevelText, player->Level);
    set(OriginPowerText, player->Fatigue);
    set(NewPowerText, result.Fatigue);
    set(OriginSilverCoinText, player->Coin);
    // The new balance is worked out for the label in 64 bits: 530 coins and an award of 120 show
    // 530 and 650. Without a coin entry both labels show the same number.
    const ChapterResultReward_JsonBundle* coin = FirstCoin(result.ItemLp);
    set(NewSilverCoinText, coin != nullptr && coin->Quantity != 0 ? int64_t{player->Coin} + coin->Quantity
                                                                  : int64_t{player->Coin});
    lvUpRowCount_ = static_cast<int>(LevelUpRows().size());
    if (RowCacheScrollList* list = LvUpRewardScrollZK.get()) {
        engine::Ref<SceneManager_BattleStory> self(this);
        // The fill listener and the row width are attached before InitData, so both are in place
        // when the rows are first built. With no rows InitData is not called at all.
        list->OnFill.AddListener(
            [self](int index, engine::Object* row, const RowCacheScrollList::Images& images,
                   const RowCacheScrollList::Labels&, const RowCacheScrollList::Buttons&,
                   const RowCacheScrollList::CanvasGroups&, const RowCacheScrollList::Animators& animators) {
                if (SceneManager_BattleStory* m = self.get())
                    m->OnFillItem_lvUpReward(index, row, images, animators);
            });
        list->OnWidth.Add([](int) { return kRewardRowWidth; });
        if (lvUpRowCount_ > 0) list->InitData(lvUpRowCount_);
    }
    engine::Ref<SceneManager_BattleStory> self(this);
    // Confirm fades out the same three groups that were faded in above. The result page underneath
    // is not touched.
    _UIEventManager->BtnEventAddListener(ConfirmBtn.get(), [self] {
        SceneManager_BattleStory* m = self.get();
        if (m == nullptr) return;
        m->_UIEventManager->FadeInOut(m->LevelUpFrameCG.get(), false, kFade, engine::Ease::Linear);
        m->_UIEventManager->FadeInOut(m->LevelUpBGCG.get(), false, kFade, engine::Ease::Linear);
        m->_UIEventManager->FadeInOut_Scale(m->LevelUpContentCG.get(), false, kFade, engine::Ease::Linear);
    });
}

// Stops a count still running, since two of them would write different numbers to the same label
// in turn.
void SceneManager_BattleStory::CountExp(int _OriginExp, int _NewExp) {
    StopTask(CountExpIE);
    CountExpIE = StartTask(CountExpIEnum(_OriginExp, _NewExp));
}

// Counts at a rate that covers the gap in kCountExpSeconds, so a large gain takes as long as a
// small one. If the value is equal or lower, the new value appears at once and no frame is
// awaited.
engine::Task SceneManager_BattleStory::CountExpIEnum(int _OriginExp, int _NewExp) {
    auto show = [this](int64_t v) {
        if (engine::Label* label = ExpText.get()) label->text = std::to_string(v);
    };
    show(_OriginExp);
    double rate = (static_cast<double>(_NewExp) - _OriginExp) / kCountExpSeconds;
    if (rate <= 0) {
        show(_NewExp);
        co_return;
    }
    // The running value keeps its fraction, so a slow count still gets there.
    double running = _OriginExp;
    // The last step usually overshoots, so the shown value is capped: counting to 400, a running
    // value of 403.2 shows 400. The loop ends only after such a step, so the label finishes
    // exactly on _NewExp.
    while (running < _NewExp) {
        co_await engine::NextFrame{};
        running += world().clock().deltaTime() * rate;
        show(static_cast<int64_t>(std::floor(std::min(running, static_cast<double>(_NewExp)))));
    }
}

}  // namespace Quorvale::Battle
