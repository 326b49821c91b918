/*
 * Runs the lucky-spin wheel: it fetches the prizes and the win log, takes the drawn sector from
 * the server's reply, and turns that reply into animation, sound and a result panel. Initialize
 * expects the widgets and managers to be wired already; it sets texts, hides panels and sends both
 * requests before it hooks up the buttons. Replies return through callbacks that hold a weak
 * pointer, and the handlers check a body before they touch a widget or the balance. The first good
 * prize list and win log set the two flags behind WaitForSceneInitialize. Event_Lot locks the
 * panel for a spin and, when it succeeds, Event_ResultConfirm unlocks it.
 */
#include "park/EntertainmentLuckySpinSystem.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/IDataBase.h"
#include "engine/core/Object.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"
#include "engine/tweens/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "net/tcp/TCPconnection.h"
#include "park/BalanceType.h"
#include "park/EntertainmentManager.h"
#include "park/LuckySpinResult_JsonBundle.h"
#include "park/LuckySpinRewardList_JsonBundle.h"
#include "park/LuckySpinWinLog_JsonBundle.h"
#include "shell/audio/AudioController.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/ui/UIEventManager.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpConnection;
using Quorvale::HttpConnection::HttpMethod;

namespace {

// Clip numbers for AudioController, played in this order by SoundSequence.
constexpr int kSoundStart = 5, kSoundSpinning = 6, kSoundStop = 7;

// Puts a panel in its closed state: invisible and letting clicks through to what lies behind.
// interactable stays true because alpha and blocksRaycasts do the hiding; NotHidden tests for
// exactly these three values, so change both together.
void Hide(engine::CanvasGroup* group) {
    if (group == nullptr) return;
    group->setAlpha(0.f);
    group->interactable = true;
    group->blocksRaycasts = false;
}

// Null is accepted so that InitializeUIComponent can walk lists in which some widgets are not
// wired.
void Clear(engine::Label* label) {
    if (label != nullptr) label->text.clear();
}

void Clear(engine::Image* image) {
    if (image != nullptr) image->sprite.clear();
}

// Prefers the translated text for the record's Name_0 key and falls back to the plain Name when
// there is no language manager or the lookup yields no text.
std::string NameOf(const Quorvale::IDataBase& record) {
    LanguageManager* lang = LanguageManager::Instance();
    std::string text = lang != nullptr ? lang->GetText(record.Name_0) : "";
    return text.empty() ? record.Name : text;
}

// Only logs. The callers carry on without the record, so one unknown item does not cost the player
// the whole list or a spin already drawn.
void MissingItem(int id, const std::string& type) {
    engine::Log::Error("找不到該物件資源 資源編號 : " + std::to_string(id) + " , 資源型態 : " + type);
}

// The Level codes that lead somewhere: back to the login scene, or quit.
bool HasWayOn(const std::string& level) {
    // One matching code is enough, whatever other codes the level carries.
    for (const std::string& code : PopupContentDataSystem::SplitLevel(level))
        if (code == "1" || code == "2") return true;
    return false;
}

}  // namespace

// Works in two passes: fixed English texts first, then the player's language over them. If the
// language choice cannot be read, the second pass reports failure and the English texts are what
// remains. It also fills strbtnConfirm and strbtnCacnel, which ShowError passes to its popups, so
// it has to run before any request can fail.
void EntertainmentLuckySpinSystem::Localize() {
    if (tmpTitle_LuckySpin != nullptr) tmpTitle_LuckySpin->text = "LuckySpin";
    if (tmpPlayTitle_LuckySpin != nullptr) tmpPlayTitle_LuckySpin->text = "Go";
    if (tmpAwardedOddsTitle_LuckySpin != nullptr) tmpAwardedOddsTitle_LuckySpin->text = "Reward List";
    if (tmpAwardedLogTitle_LuckySpin != nullptr) tmpAwardedLogTitle_LuckySpin->text = "Record";
    if (tmpTitle_Description_LuckySpin != nullptr) tmpTitle_Description_LuckySpin->text = "Tip";
    if (tmpBtnBack_Description_LuckySpin != nullptr) tmpBtnBack_Description_LuckySpin->text = "Confirm";
    if (tmpSubTitle_Description_LuckySpin != nullptr)
        tmpSubTitle_Description_LuckySpin->text = "The game introduction";
    if (tmpContainer_Description_LuckySpin != nullptr)
        tmpContainer_Description_LuckySpin->text =
            "Reward of that color.The angles are "
            "<color=#ffff00>10°、15°、20°、30°、35°、45°、55°、65°、85°。</color>";
    if (tmpTitle_Result_LuckySpin != nullptr) tmpTitle_Result_LuckySpin->text = "Reward";
    if (tmpBtnBack_Result_LuckySpin != nullptr) tmpBtnBack_Result_LuckySpin->text = "Confirm";
    // Labels the scene lacks still get their texts, so the table below stays one list.
    std::string none[10];
    // Returns a reference, so a table row names the label's own string and not a copy. A missing
    // label gets its own slot in none; the slots run from 0 to 9, so a new label row needs a new
    // number and a larger array.
    auto text = [&none](engine::Label* label, int slot) -> std::string& {
        return label != nullptr ? label->text : none[slot];
    };
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userlangdata, user_lang}, folderName,
                                 {{text(tmpTitle_LuckySpin, 0), "LuckySpin"},
                                  {text(tmpPlayTitle_LuckySpin, 1), "Spinstart"},
                                  {text(tmpAwardedOddsTitle_LuckySpin, 2), "RewardList"},
                                  {text(tmpAwardedLogTitle_LuckySpin, 3), "Record"},
                                  {text(tmpTitle_Description_LuckySpin, 4), "TipTitle"},
                                  {text(tmpBtnBack_Description_LuckySpin, 5), "Confirm"},
                                  {text(tmpSubTitle_Description_LuckySpin, 6), "Spinexplain"},
                                  {text(tmpContainer_Description_LuckySpin, 7), "Spinmemo"},
                                  {text(tmpTitle_Result_LuckySpin, 8), "GameReward_Title"},
                                  {text(tmpBtnBack_Result_LuckySpin, 9), "Confirm"},
                                  {strbtnConfirm, "Confirm"},
                                  {strbtnCacnel, "Cacnel"}}))
        engine::Log::Error(
            "EntertainmentLuckySpinSystem.Initialize: the language choice cannot be read; English texts");
}

// The fade runs over kFadeSeconds, so the panel has not reached its final alpha when this returns;
// code that needs the end has to wait for it, as Event_Back does.
void EntertainmentLuckySpinSystem::Fade(engine::CanvasGroup* group, bool in) {
    if (uIEventManager == nullptr || group == nullptr) return;
    uIEventManager->FadeInOut(group, in, kFadeSeconds, engine::Ease::Linear);
}

// The order matters: Localize supplies the popup button texts the requests may need, and
// InitializeUIComponent blanks the widgets before a reply can fill them. Only httpConnection and
// dataBaseManager are fetched here; sceneManager and uIEventManager have to be set by the owner
// beforehand.
void EntertainmentLuckySpinSystem::Initialize() {
    httpConnection = HttpConnection::instance();
    dataBaseManager = Quorvale::DataBaseManager::Instance;
    Localize();
    InitializeUIComponent();
    InitializeGameRewardList();
    InitializeGameWinLog();
    // Both requests are already out at this point, so the prize list and win log can still arrive
    // and set their flags without working buttons.
    if (uIEventManager == nullptr) {
        engine::Log::Error(
            "EntertainmentLuckySpinSystem.Initialize: no UI event manager; the wheel's buttons do nothing");
        return;
    }
    // The buttons may outlive this object, so their actions hold it weakly. This needs the object
    // to be owned by a shared_ptr; otherwise the weak pointer is empty and every guarded click
    // does nothing.
    std::weak_ptr<EntertainmentLuckySpinSystem> self = weak_from_this();
    // Takes a plain function pointer, so an action cannot capture anything, this included. It
    // reaches the system only through the reference, which is valid because the lock keeps the
    // object alive during the call.
    auto guarded = [self](void (*action)(EntertainmentLuckySpinSystem&)) {
        return [self, action] {
            if (auto s = self.lock()) action(*s);
        };
    };
    // Event_Back and Event_Lot are coroutines that wait over several frames, so they are handed to
    // the scene manager to run; the other buttons finish at once and are called directly.
    uIEventManager->BtnEventAddListener(btnBack_LuckySpin, guarded([](EntertainmentLuckySpinSystem& s) {
                                            if (s.sceneManager != nullptr)
                                                s.sceneManager->StartTask(s.Event_Back());
                                        }));
    uIEventManager->BtnEventAddListener(
        btnDescription_LuckySpin,
        guarded([](EntertainmentLuckySpinSystem& s) { s.Fade(s.canvasGroupDescription_LuckySpin, true); }));
    uIEventManager->BtnEventAddListener(btnPlay_LuckySpin, guarded([](EntertainmentLuckySpinSystem& s) {
                                            if (s.sceneManager != nullptr)
                                                s.sceneManager->StartTask(s.Event_Lot());
                                        }));
    uIEventManager->BtnEventAddListener(
        btnBack_Description_LuckySpin,
        guarded([](EntertainmentLuckySpinSystem& s) { s.Fade(s.canvasGroupDescription_LuckySpin, false); }));
    uIEventManager->BtnEventAddListener(
        btnBack_Result_LuckySpin, guarded([](EntertainmentLuckySpinSystem& s) { s.Event_ResultConfirm(); }));
}

// Brings the three panels and the dynamic widgets to the blank state that Inspection expects of
// the panels. It must not run after the replies have arrived, or it would wipe the prizes and log
// lines they filled in.
void EntertainmentLuckySpinSystem::InitializeUIComponent() {
    Hide(canvasGroupEntertainmentLuckySpin);
    Hide(canvasGroupDescription_LuckySpin);
    Hide(canvasGroupResult_LuckySpin);
    for (engine::Image* icon : imagesAwardedOdds) Clear(icon);
    for (engine::Label* count : tmpAwardedOdds) Clear(count);
    for (engine::Label* line : textAwardedLog) Clear(line);
    Clear(imageFrame_AwardedOdds_LuckySpin);
    Clear(tmpIconCount_Result_LuckySpin);
    Clear(tmpAwardedOdds_Result_LuckySpin);
    Clear(tmpCount_Result_LuckySpin);
}

// Chooses between two popups. The ordinary one offers what the error's Level offers; the other
// returns to the lobby and is used only when the player is stranded and the Level has no way on of
// its own. A stranded error whose Level holds code 1 therefore still gets the ordinary popup.
void EntertainmentLuckySpinSystem::ShowError(const Message_JsonBundle& error, bool stranded) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("EntertainmentLuckySpinSystem: no popup builder; the failure is not shown");
        return;
    }
    const std::string name = PopupContentDataSystem::PopupNameFor(error.Level);
    if (stranded && !HasWayOn(error.Level)) {
        // Nothing else leads out of the loading wait.
        GameLoop::ShowPopupMessage(name, popups->GetErrorThen(error, strbtnConfirm, strbtnCacnel, [] {
            if (GameLoop* shell = GameLoop::Instance()) shell->ScenceTransform("MainLobby");
        }));
        return;
    }
    GameLoop::ShowPopupMessage(name, popups->GetError(error, strbtnConfirm, strbtnCacnel));
}

// Handles a body that arrived but was refused by OnRewardList or OnWinLog. A refused spin does not
// come here: its player is already in the game and can stay there.
void EntertainmentLuckySpinSystem::RefuseReply(const std::string& api) {
    Message_JsonBundle error;
    // Without a client the record keeps its default fields; the popup is still shown.
    if (httpConnection != nullptr) error = httpConnection->ConnectionErrorRecord(api, true);
    // Asking the server again would give the same reply: the only way on is back to the lobby.
    error.Level = "0";
    // Level 0 is neither of the codes HasWayOn accepts, so together with the stranded mark this
    // takes the branch that leads to the lobby.
    ShowError(error, true);
}

// Asks for the prizes with a GET on the same path that Event_Lot uses with POST to spin. The
// result comes later through OnRewardList, so the list is not filled when this returns.
void EntertainmentLuckySpinSystem::InitializeGameRewardList() {
    if (httpConnection == nullptr) {
        engine::Log::Error("EntertainmentLuckySpinSystem: no HTTP client; no prize list");
        return;
    }
    const std::string api = httpConnection->GetAPI(APICode::GameLuckySpin);
    std::weak_ptr<EntertainmentLuckySpinSystem> self = weak_from_this();
    httpConnection->SendData(
        httpConnection->Url_Server, api, HttpMethod::GET,
        [self, api](const std::string& body) {
            // The lock comes first in the condition: if the system has been dropped, the body is
            // neither read nor reported.
            if (auto s = self.lock(); s && !s->OnRewardList(body)) s->RefuseReply(api);
        },
        [self](const Message_JsonBundle& error) {
            if (auto s = self.lock()) s->ShowError(error, true);
        },
        {{"Authorization", TCPconnection::Token}});
}

// The first fetch and the refetch after a spin share SendWinLog, which tells them apart by
// isGameWinLog_LuckySpin.
void EntertainmentLuckySpinSystem::InitializeGameWinLog() { SendWinLog(); }

void EntertainmentLuckySpinSystem::SendWinLog() {
    if (httpConnection == nullptr) {
        engine::Log::Error("EntertainmentLuckySpinSystem: no HTTP client; no win log");
        return;
    }
    const std::string api = httpConnection->GetAPI(APICode::GameLuckySpin) + "/win";
    std::weak_ptr<EntertainmentLuckySpinSystem> self = weak_from_this();
    httpConnection->SendData(
        httpConnection->Url_Server, api, HttpMethod::GET,
        [self, api](const std::string& body) {
            if (auto s = self.lock(); s && !s->OnWinLog(body)) s->RefuseReply(api);
        },
        [self](const Message_JsonBundle& error) {
            // Only the first log keeps the park waiting; a refetch after a spin leaves the lines.
            if (auto s = self.lock()) s->ShowError(error, !s->isGameWinLog_LuckySpin);
        },
        {{"Authorization", TCPconnection::Token}});
}

// All checks come before the first widget is written, so a refused reply leaves the old icons and
// counts whole.
bool EntertainmentLuckySpinSystem::OnRewardList(const std::string& body) {
    LuckySpinRewardList_JsonBundle reply;
    // The size is tested first, so an oversized body is never parsed. The limit is 256 * 1024 =
    // 262144 bytes, and a body of exactly that size still passes. Fields of the wrong type,
    // counted in mismatched, refuse the reply as well.
    if (body.size() > kMaxReplyBytes || !engine::JsonReader::Read(body, reply) ||
        reply.jsonNotes.mismatched > 0) {
        engine::Log::Error("EntertainmentLuckySpinSystem: the prize list does not parse");
        return false;
    }
    // The loop below indexes both widget lists with the reply's positions, so all three sizes have
    // to agree. With nine icons and nine labels, a reply of eight or ten prizes is refused.
    if (reply.items.size() != imagesAwardedOdds.size() || reply.items.size() != tmpAwardedOdds.size()) {
        engine::Log::Error("獎品數量異常 : <color=#9D0000>" + std::to_string(reply.items.size()) +
                           "</color> 。 正常應為 9。");
        return false;
    }
    for (size_t i = 0; i < reply.items.size(); ++i) {
        const LuckySpinReward_JsonBundle& prize = reply.items[i];
        Quorvale::IDataBasePtr record = dataBaseManager != nullptr
                                            ? dataBaseManager->GetIDataBaseByIdAndType(prize.id, prize.type)
                                            : nullptr;
        // A prize without a table record is logged but still shows its count, and the list as a
        // whole is accepted.
        if (record == nullptr) MissingItem(prize.id, prize.type);
        if (imagesAwardedOdds[i] != nullptr) imagesAwardedOdds[i]->sprite = record ? record->icon : "";
        if (tmpAwardedOdds[i] != nullptr) tmpAwardedOdds[i]->text = std::to_string(prize.count);
    }
    // One half of WaitForSceneInitialize; OnWinLog sets the other half, and the two replies may
    // arrive in either order.
    isGameRoulette_LuckySpin = true;
    return true;
}

// A month, day, hour or minute below ten is padded with a zero: 3 July, 09:05, with name Gem and
// count 2 gives "07/03 09:05   GemX2". A time that does not parse falls back to a default
// DateTime, so the win keeps its line.
std::string EntertainmentLuckySpinSystem::WinLogLine(const std::string& time, const std::string& name,
                                                     int count) {
    engine::DateTime at = engine::DateTime::Parse(time).value_or(engine::DateTime{});
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d %02d:%02d", at.month, at.day, at.hour, at.minute);
    return std::string(stamp) + "   " + name + "X" + std::to_string(count);
}

// Runs for the first log and again after each finished spin, writing the entries in the order the
// server sent them.
bool EntertainmentLuckySpinSystem::OnWinLog(const std::string& body) {
    std::vector<LuckySpinWinLog_JsonBundle> log;
    if (body.size() > kMaxReplyBytes || !engine::JsonReader::ReadArray(body, log)) {
        engine::Log::Error("EntertainmentLuckySpinSystem: the win log does not parse");
        return false;
    }
    // Fewer entries than lines are normal, an empty log included; more would run past
    // textAwardedLog in the loop below.
    if (log.size() > textAwardedLog.size()) {
        engine::Log::Error("紀錄數量異常 : <color=#9D0000>" + std::to_string(log.size()) +
                           "</color> 。 正常應 0~5。");
        return false;
    }
    for (size_t i = 0; i < log.size(); ++i) {
        const LuckySpinWinLog_JsonBundle& win = log[i];
        Quorvale::IDataBasePtr record =
            dataBaseManager != nullptr ? dataBaseManager->GetIDataBaseByIdAndType(win.item_id, win.item_type)
                                       : nullptr;
        if (record == nullptr) MissingItem(win.item_id, win.item_type);
        if (textAwardedLog[i] != nullptr)
            textAwardedLog[i]->text = WinLogLine(win.time, record ? NameOf(*record) : "", win.count);
    }
    // Never reset here, so from now on SendWinLog treats a failed request as a failed refetch and
    // no longer as a stranded player.
    isGameWinLog_LuckySpin = true;
    return true;
}

// The whole label has to be a number that fits an int. "500" gives 500; "1,000" stops at the
// comma, so at is not end and the result is kDefaultPrice, 300. An empty label or an overflowing
// number gives 300 too.
int EntertainmentLuckySpinSystem::PriceOf(const std::string& label) {
    int price = 0;
    const char* end = label.data() + label.size();
    auto [at, ec] = std::from_chars(label.data(), end, price);
    if (label.empty() || ec != std::errc{} || at != end) return kDefaultPrice;
    return price;
}

// Checks the reply, books the cost, starts sound and wheel, and fills the result panel while that
// is still hidden. It does not wait for the wheel; Event_Lot does that and then fades the panel
// in.
bool EntertainmentLuckySpinSystem::OnSpinReply(const std::string& body) {
    LuckySpinResult_JsonBundle reply;
    if (body.size() > kMaxReplyBytes || !engine::JsonReader::Read(body, reply) ||
        reply.jsonNotes.mismatched > 0) {
        engine::Log::Error("EntertainmentLuckySpinSystem: the spin reply does not parse");
        return false;
    }
    const int index = reply.item.index;
    // The index drives the animator and selects a frame sprite, so it is checked before anything
    // changes: 0 to 8 pass, 9 and -1 are refused, and a refused spin leaves balance and wheel
    // alone.
    if (index < 0 || index >= kSectors) {
        engine::Log::Error("EntertainmentLuckySpinSystem: the spin names sector " + std::to_string(index) +
                           " of " + std::to_string(kSectors));
        return false;
    }
    Quorvale::IDataBasePtr record =
        dataBaseManager != nullptr ? dataBaseManager->GetIDataBaseByIdAndType(reply.item.id, reply.item.type)
                                   : nullptr;
    if (record == nullptr) MissingItem(reply.item.id, reply.item.type);
    const int price = PriceOf(tmpCount_Cost_LuckySpin != nullptr ? tmpCount_Cost_LuckySpin->text : "");
    // The price comes from the label the player saw, while the new balances are the server's own
    // figures. The visible follow-up, UpdateBalance, is called when the player confirms the
    // result.
    if (sceneManager != nullptr) {
        sceneManager->ConsumeBalance(price, Quorvale::BalanceType::CoinAg);
        sceneManager->UpdateBalanceData(reply.balance.gCoin, reply.balance.coin);
    }
    PlaySoundEffect();
    if (animatorSpin != nullptr) {
        // The sector is set before the triggers, so that the transitions they start already find
        // this spin's value.
        animatorSpin->SetInteger("color", index);
        animatorSpin->SetTrigger("define");
        animatorSpin->SetTrigger("spin");
    }
    // The frame list is wired separately and may be shorter than the wheel; without an entry for
    // this sector the previous frame stays.
    if (imageFrame_AwardedColor_LuckySpin != nullptr &&
        static_cast<size_t>(index) < spritesFrame_AwardedColor_LuckySpin.size())
        imageFrame_AwardedColor_LuckySpin->sprite =
            spritesFrame_AwardedColor_LuckySpin[static_cast<size_t>(index)];
    if (imageFrame_AwardedOdds_LuckySpin != nullptr)
        imageFrame_AwardedOdds_LuckySpin->sprite = record ? record->icon : "";
    if (tmpIconCount_Result_LuckySpin != nullptr)
        tmpIconCount_Result_LuckySpin->text = std::to_string(reply.item.count);
    if (tmpAwardedOdds_Result_LuckySpin != nullptr)
        tmpAwardedOdds_Result_LuckySpin->text = record ? NameOf(*record) : "";
    if (tmpCount_Result_LuckySpin != nullptr)
        tmpCount_Result_LuckySpin->text = "X " + std::to_string(reply.item.count);
    return true;
}

// One spin from click to result. Either the reply handler or the failure handler ends the first
// wait, the animator ends the second, and the panel stays locked until a failure or the player's
// confirmation unlocks it.
engine::Task EntertainmentLuckySpinSystem::Event_Lot() {
    // Shared with the HTTP callbacks, which hold their own references, so a flag can still be
    // written whether the callback runs before, during or after the coroutine's wait.
    auto success = std::make_shared<bool>(false);
    auto error = std::make_shared<bool>(false);
    // Blocks a second click on the play or back button while this spin is running. Each way out
    // that shows no result has to set it back to true.
    if (canvasGroupEntertainmentLuckySpin != nullptr)
        canvasGroupEntertainmentLuckySpin->blocksRaycasts = false;
    if (httpConnection == nullptr) {
        engine::Log::Error("EntertainmentLuckySpinSystem: no HTTP client; no spin");
        if (canvasGroupEntertainmentLuckySpin != nullptr)
            canvasGroupEntertainmentLuckySpin->blocksRaycasts = true;
        co_return;
    }
    const std::string api = httpConnection->GetAPI(APICode::GameLuckySpin);
    std::weak_ptr<EntertainmentLuckySpinSystem> self = weak_from_this();
    // Serves both a failed request and a reply that OnSpinReply refused. It unlocks the panel
    // before showing the popup, so the player can try again, and passes stranded as false because
    // the game is already open.
    auto failed = [self, error](const Message_JsonBundle& record) {
        auto s = self.lock();
        if (!s) return;
        if (s->canvasGroupEntertainmentLuckySpin != nullptr)
            s->canvasGroupEntertainmentLuckySpin->blocksRaycasts = true;
        s->ShowError(record, false);
        *error = true;
    };
    httpConnection->SendData(httpConnection->Url_Server, api, HttpMethod::POST,
                             [self, success, failed, api](const std::string& body) {
                                 auto s = self.lock();
                                 if (!s) return;
                                 if (s->OnSpinReply(body)) {
                                     *success = true;
                                     return;
                                 }
                                 // A reply the wheel cannot show is a failed spin, never a wheel that waits
                                 // for ever.
                                 Message_JsonBundle record;
                                 if (s->httpConnection != nullptr)
                                     record = s->httpConnection->ConnectionErrorRecord(api, true);
                                 failed(record);
                             },
                             failed, {{"Authorization", TCPconnection::Token}});
    engine::WaitUntil replied([success, error] { return *success || *error; });
    co_await replied;
    // The failure handler has already unlocked the panel and shown the popup, so nothing is left
    // to undo.
    if (*error) co_return;
    // The animator takes the triggers in its next step; until then a stop state held from the last
    // spin would read as already over.
    co_await engine::NextFrame{};
    // Waits on the animator and not on the sound timings, so the result appears when the wheel has
    // really finished, even if the lengths in SoundSequence differ.
    co_await engine::WaitUntil([this] { return IsAnimationShowFinish(); });
    // Asked for only now, so the log does not give the prize away while the wheel is still
    // turning.
    SendWinLog();
    Fade(canvasGroupResult_LuckySpin, true);
    if (fxSparkleArea_Result_LuckySpin != nullptr) fxSparkleArea_Result_LuckySpin->SetActive(true);
    co_await engine::NextFrame{};
    if (animatorSpin != nullptr) {
        animatorSpin->SetInteger("color", 0);
        animatorSpin->SetTrigger("define");
    }
}

// Ends a successful spin: it undoes what Event_Lot left open, namely the result panel, the sparkle
// effect and the locked game panel.
void EntertainmentLuckySpinSystem::Event_ResultConfirm() {
    if (sceneManager != nullptr) sceneManager->UpdateBalance();
    Fade(canvasGroupResult_LuckySpin, false);
    if (fxSparkleArea_Result_LuckySpin != nullptr) fxSparkleArea_Result_LuckySpin->SetActive(false);
    if (canvasGroupEntertainmentLuckySpin != nullptr)
        canvasGroupEntertainmentLuckySpin->blocksRaycasts = true;
}

// Returns to the carousel and touches the wheel only once its panel is invisible, so the player
// does not see it move. The wait ends on an alpha of exactly 0, the value a finished fade-out
// leaves.
engine::Task EntertainmentLuckySpinSystem::Event_Back() {
    if (sceneManager != nullptr) sceneManager->CloseGame(canvasGroupEntertainmentLuckySpin);
    co_await engine::WaitUntil([this] {
        return canvasGroupEntertainmentLuckySpin == nullptr ||
               canvasGroupEntertainmentLuckySpin->alpha() == 0.f;
    });
    if (animatorSpin != nullptr) animatorSpin->SetTrigger("spin");
}

bool EntertainmentLuckySpinSystem::IsAnimationShowFinish() {
    if (animatorSpin == nullptr) return true;  // nothing to wait for
    animatorStateInfo = animatorSpin->GetCurrentAnimatorStateInfo(0);
    return animatorStateInfo.IsTag("show") && animatorStateInfo.normalizedTime >= 1.f;
}

// Starts the sounds as a task of their own, so OnSpinReply returns at once and sound and wheel run
// side by side.
void EntertainmentLuckySpinSystem::PlaySoundEffect() {
    if (sceneManager != nullptr) sceneManager->StartTask(SoundSequence());
}

// Each pause follows its clip, so with the default times the clips start at 0, 1 and 6.5 seconds
// and the task ends at 7.5.
engine::Task EntertainmentLuckySpinSystem::SoundSequence() {
    const std::pair<int, float> steps[] = {
        {kSoundStart, StartSpinTime}, {kSoundSpinning, SpiningTime}, {kSoundStop, StopSpinTime}};
    for (const auto& [clip, pause] : steps) {
        // Looked up again for every clip, since seconds pass between them and the shell may have
        // changed. Without audio the pauses are still kept.
        GameLoop* shell = GameLoop::Instance();
        if (AudioController* audio = shell != nullptr ? shell->audioController() : nullptr)
            audio->PlayAudio(AudioController::AudioType::SoundEffect, clip, false);
        co_await engine::WaitSeconds(pause);
    }
}

// Gives the animator the same trigger as the end of Event_Back, but at once and without waiting
// for a fade.
void EntertainmentLuckySpinSystem::BackInitial() {
    if (animatorSpin != nullptr) animatorSpin->SetTrigger("spin");
}

namespace {

std::string Missing(const std::string& field) { return "<color=#9D0000>" + field + " 欄位為空</color>"; }

// The first fault of a panel that must start hidden, or none.
std::optional<std::string> NotHidden(const engine::CanvasGroup& g, const std::string& name) {
    // Stops at the first value that differs from what Hide sets, and names that field in the
    // message.
    if (g.alpha() != 0.f) return "<color=#9D0000>" + name + ".alpha異常</color>";
    if (!g.interactable) return "<color=#9D0000>" + name + ".interactable異常</color>";
    if (g.blocksRaycasts) return "<color=#9D0000>" + name + ".blocksRaycasts異常</color>";
    return std::nullopt;
}

}  // namespace

// Checks the wiring and logs the first fault it finds; it changes nothing. The panels must be in
// their starting state, so it passes only after InitializeUIComponent and while the wheel,
// description and result panels are closed.
void EntertainmentLuckySpinSystem::Inspection() const {
    engine::Log::Info("遊樂場_幸運大轉盤 防呆檢測 : 開始");
    // An immediately called lambda, so each check can return its message and the rest is skipped.
    // The order is part of the logic: a pointer is tested for null before a later check
    // dereferences it.
    auto fault = [this]() -> std::optional<std::string> {
        const std::pair<const void*, const char*> first[] = {
            {httpConnection, "httpConnection"},
            {sceneManager, "sceneManager"},
            {uIEventManager, "uIEventManager"},
            {canvasGroupEntertainmentLuckySpin, "canvasGroupEntertainmentLuckySpin"}};
        for (const auto& [ref, name] : first)
            if (ref == nullptr) return Missing(name);
        if (auto f = NotHidden(*canvasGroupEntertainmentLuckySpin, "canvasGroupEntertainmentLuckySpin"))
            return f;
        if (imagesAwardedOdds.size() < kSectors)
            return "<color=#9D0000>imagesAwardedOdds 欄位數量異常</color>";
        if (tmpAwardedOdds.size() < kSectors) return "<color=#9D0000>tmpAwardedOdds 欄位數量異常</color>";
        if (textAwardedLog.size() < kLogLines) return "<color=#9D0000>textAwardedLog 欄位數量異常</color>";
        const std::pair<const void*, const char*> buttons[] = {
            {btnDescription_LuckySpin, "btnDescription_LuckySpin"},
            {btnBack_LuckySpin, "btnBack_LuckySpin"},
            {btnPlay_LuckySpin, "btnPlay_LuckySpin"},
            {canvasGroupDescription_LuckySpin, "canvasGroupDescription_LuckySpin"}};
        for (const auto& [ref, name] : buttons)
            if (ref == nullptr) return Missing(name);
        if (auto f = NotHidden(*canvasGroupDescription_LuckySpin, "canvasGroupDescription_LuckySpin"))
            return f;
        if (btnBack_Description_LuckySpin == nullptr) return Missing("btnBack_Description_LuckySpin");
        if (canvasGroupResult_LuckySpin == nullptr) return Missing("canvasGroupResult_LuckySpin");
        if (auto f = NotHidden(*canvasGroupResult_LuckySpin, "canvasGroupResult_LuckySpin")) return f;
        const std::pair<const void*, const char*> result[] = {
            {btnBack_Result_LuckySpin, "btnBack_Result_LuckySpin"},
            {imageFrame_AwardedOdds_LuckySpin, "imageFrame_AwardedOdds_LuckySpin"},
            {tmpIconCount_Result_LuckySpin, "tmpIconCount_Result_LuckySpin"},
            {tmpAwardedOdds_Result_LuckySpin, "tmpAwardedOdds_Result_LuckySpin"},
            {tmpCount_Result_LuckySpin, "tmpCount_Result_LuckySpin"},
            {fxSparkleArea_Result_LuckySpin, "fxSparkleArea_Result_LuckySpin"}};
        for (const auto& [ref, name] : result)
            if (ref == nullptr) return Missing(name);
        // The loop above has already ruled out null here. The effect has to be off at the start,
        // since Event_Lot switches it on with the result.
        if (fxSparkleArea_Result_LuckySpin->activeSelf())
            return std::string("<color=#9D0000>fxSparkleArea_Result_LuckySpin.activeSelf 異常</color>");
        return std::nullopt;
    }();
    if (fault) {
        engine::Log::Error(*fault);
        return;
    }
    engine::Log::Info("遊樂場_幸運大轉盤 防呆檢測 : <color=#009D44>通過</color>");
}
