/*
 * Builds the sign-in page and runs it: Initialize wires the buttons and asks for the calendar, and
 * the reply paints the cells and gives the open ones their tap handlers. A tap on today's cell
 * sends a request at once, while a missed day goes through the confirmation box first. The
 * per-cell arrays run in parallel, and a day's position in the reply's list is its index in all of
 * them. Requests go through Get, which drops replies that arrive after the manager is gone. The
 * arrays, boxes and buttons must be handed over before Initialize.
 */
#include "lobby/SignRewardManager.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/tables/DataBaseManager.h"
#include "engine/core/Object.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"
#include "lobby/WatchUIManager.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"

using Quorvale::IDataBasePtr;
using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

namespace {

// A "Y" day's label.
constexpr engine::Color kSignedDayColor{0.42f, 0.63f, 1.f, 1.f};

// Alpha 0 only makes the box invisible; turning off blocksRaycasts as well lets presses reach what
// lies under it. It relies on CreatePanel putting a CanvasGroup on the panel, since the group is
// used without a null test.
engine::CanvasGroup* HiddenBox(engine::Object* parent, const std::string& name, engine::Vector2 size) {
    engine::Object* box = engine::UiBuilder::CreatePanel(parent, name, {0.f, 0.f}, size);
    auto* group = box->GetComponent<engine::CanvasGroup>();
    group->setAlpha(0.f);
    group->blocksRaycasts = false;
    return group;
}

}  // namespace

void SignRewardManager::BuildScene(engine::Object* parent, int cells, WatchUIManager& hub) {
    using engine::UiBuilder;
    // Returns before any field of the hub is written, so the hub keeps the pointers it had.
    if (parent == nullptr) {
        engine::Log::Error("SignRewardManager.BuildScene: no parent");
        return;
    }
    hub.SignRewardCG = HiddenBox(parent, "SignRewardCG", {1000.f, 1400.f});
    engine::Object* page = hub.SignRewardCG->object();
    UiBuilder::CreateLabel(page, "Title", "Daily sign-in", {0.f, 620.f}, {600.f, 80.f})->raycastTarget =
        false;
    engine::UiStyle::SetInk(page->Find("Title")->GetComponent<engine::Label>(), engine::UiStyle::Ink::Title);
    hub.Exit_DailyRewardBTN =
        UiBuilder::CreateButton(page, "Exit_DailyRewardBTN", "Close", {400.f, 620.f}, {140.f, 100.f});

    // Seven days a row, as a wall calendar.
    hub.SignBtnParent = UiBuilder::CreateRect(page, "SignBtnParent", {0.f, -40.f}, {980.f, 1100.f})->object();
    // Cells fill rows from the left, 140 apart across and 200 apart down. Cell 0 is at (-420,
    // 400), cell 6 ends the row at x 420, and cell 30 falls in column 2 of row 4, at (-140, -400).
    for (int i = 0; i < cells; ++i) {
        float x = -420.f + 140.f * static_cast<float>(i % 7);
        float y = 400.f - 200.f * static_cast<float>(i / 7);
        engine::Button* cell = UiBuilder::CreateButton(hub.SignBtnParent, "Day" + std::to_string(i + 1), "",
                                                       {x, y}, {130.f, 190.f});
        engine::Object* o = cell->object();
        // The picture lies on the button, so it must not take presses or a tap on it would miss
        // the day's button.
        UiBuilder::CreateImage(o, "Reward_sprite", {0.f, 0.f}, {100.f, 100.f})->raycastTarget = false;
        auto* day = UiBuilder::CreateLabel(o, "DayText", std::to_string(i + 1), {-36.f, 46.f}, {60.f, 40.f});
        day->raycastTarget = false;
        // The marks start hidden: a cell the calendar does not reach shows a plain day.
        auto* hint = UiBuilder::CreateImage(o, "Hint", {0.f, 80.f}, {40.f, 40.f}, "ui/sign_hint");
        auto* reSign = UiBuilder::CreateLabel(o, "Re-Sign", "Re-sign", {0.f, -75.f}, {120.f, 30.f});
        auto* get = UiBuilder::CreateImage(o, "Get", {0.f, 0.f}, {130.f, 190.f}, "ui/sign_get");
        auto* check = UiBuilder::CreateImage(o, "GetCheck", {40.f, -40.f}, {40.f, 40.f}, "ui/sign_check");
        // The list's type is spelled out because the marks are images and a label, which share
        // only the Graphic base. They too lie on the button and must let presses through.
        for (engine::Graphic* mark : std::initializer_list<engine::Graphic*>{hint, reSign, get, check}) {
            mark->raycastTarget = false;
            mark->object()->SetActive(false);
        }
    }

    // The boxes lie over the cells.
    hub.RewardMsgCG = HiddenBox(page, "RewardMsgCG", {600.f, 500.f});
    engine::Object* reward = hub.RewardMsgCG->object();
    hub.Item_Img = UiBuilder::CreateImage(reward, "Item_Img", {0.f, 80.f}, {160.f, 160.f});
    hub.Item_Img->raycastTarget = false;
    hub.ItemText = UiBuilder::CreateLabel(reward, "ItemText", "", {0.f, -40.f}, {500.f, 50.f});
    hub.CountText = UiBuilder::CreateLabel(reward, "CountText", "", {0.f, -100.f}, {500.f, 50.f});
    hub.Exit_RewardMsgBTN =
        UiBuilder::CreateButton(reward, "Exit_RewardMsgBTN", "OK", {0.f, -190.f}, {200.f, 80.f});

    hub.ConfirmMsg_CG = HiddenBox(page, "ConfirmMsg_CG", {600.f, 400.f});
    engine::Object* confirm = hub.ConfirmMsg_CG->object();
    hub.ConfirmTitleText =
        UiBuilder::CreateLabel(confirm, "ConfirmTitleText", "", {0.f, 60.f}, {560.f, 200.f});
    // AskReSign writes a color tag into this text, which would show as plain characters without
    // rich text.
    hub.ConfirmTitleText->richText = true;
    hub.SignYesBtn = UiBuilder::CreateButton(confirm, "SignYesBtn", "Yes", {-130.f, -130.f}, {200.f, 80.f});
    hub.SignNoBtn = UiBuilder::CreateButton(confirm, "SignNoBtn", "No", {130.f, -130.f}, {200.f, 80.f});

    hub.ErrorMsg_CG = HiddenBox(page, "ErrorMsg_CG", {600.f, 400.f});
    engine::Object* error = hub.ErrorMsg_CG->object();
    hub.ErrorMsgText = UiBuilder::CreateLabel(error, "ErrorMsgText", "", {0.f, 60.f}, {560.f, 200.f});
    hub.Exit_ErrorMsgBtn =
        UiBuilder::CreateButton(error, "Exit_ErrorMsgBtn", "Close", {0.f, -130.f}, {200.f, 80.f});
    for (engine::Label* label : {hub.ItemText, hub.CountText, hub.ConfirmTitleText, hub.ErrorMsgText})
        label->raycastTarget = false;
}

SignRewardManager::SignRewardManager() = default;

// Listeners left on the scene's widgets and replies still in flight find the token gone.
SignRewardManager::~SignRewardManager() { *alive_ = false; }

// The shortest array sets the count, so an index below it is valid in all seven: 31 buttons with
// only 28 hints give 28 cells. Entries may still be null, which is why users test each pointer.
size_t SignRewardManager::CellCount() const {
    return std::min({_SignBtns.size(), _DayText.size(), _RewardImage.size(), _Re_SignCG.size(), _Hints.size(),
                     _GetCG.size(), _GetText.size()});
}

bool SignRewardManager::IsCell(int _sort, const char* operation) const {
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    if (_sort >= 0 && static_cast<size_t>(_sort) < CellCount()) return true;
    engine::Log::Error(std::string("SignRewardManager.") + operation + ": no cell " + std::to_string(_sort) +
                       " of " + std::to_string(CellCount()));
    return false;
}

// Each pair couples a member string with the key its text is looked up under. Runs before the
// calendar request, since the failure popup uses the confirm and cancel texts.
void SignRewardManager::LocalizeTexts() {
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userlangdata, user_lang}, folderName,
                                 {{strbtnConfirm, "Confirm"},
                                  {strbtnCacnel, "Cacnel"},
                                  {strReward_ReSign1, "Reward_ReSign1"},
                                  {strReward_ReSign2, "Reward_ReSign2"},
                                  {strSCoin, "Satellite Silver Coin"}})) {
        // The calendar still works; its texts stay in English.
        engine::Log::Error("SignRewardManager.Initialize: the language choice cannot be read; English texts");
    }
}

void SignRewardManager::Initialize() {
    // Without a client the URL stays empty, the buttons are still wired, and Get logs that the
    // calendar was not requested.
    _httpConnection = Quorvale::HttpConnection::HttpConnection::instance();
    if (_httpConnection != nullptr) URL = _httpConnection->Url_Server;
    LocalizeTexts();

    std::weak_ptr<bool> alive = alive_;
    auto onTap = [this, alive](engine::Button* button, void (SignRewardManager::*action)()) {
        if (button == nullptr) return;
        button->onClick.AddListener([this, alive, action] {
            if (!alive.expired()) (this->*action)();
        });
    };
    // Takes a pointer to the member, not the box itself, so the group is looked up at the moment
    // of the tap.
    auto fadeOut = [this, alive](engine::Button* button, engine::CanvasGroup* SignRewardManager::*box) {
        if (button == nullptr) return;
        button->onClick.AddListener([this, alive, box] {
            if (!alive.expired()) FadeInOut(this->*box, false, kBoxFadeSeconds, engine::Ease::Linear);
        });
    };
    onTap(_buttonSign, &SignRewardManager::FadeInSignRewardPage);
    onTap(_Exit_DailyRewardBTN, &SignRewardManager::FadeOutSignRewardPage);
    fadeOut(_Exit_RewardMsgBTN, &SignRewardManager::_RewardMsgCG);
    fadeOut(_Exit_ErrorMsgBtn, &SignRewardManager::_ErrorMsg_CG);

    std::string api = _httpConnection != nullptr ? _httpConnection->GetAPI(APICode::Calendar) : std::string{};
    Get(
        api, [](SignRewardManager& m, const std::string& body) { m.OnCalendarReply(body); },
        [](SignRewardManager& m, const Message_JsonBundle& error) { m.OnCalendarFailure(error); });
    // Set as soon as the request has been handed over; it does not mean that the calendar has
    // arrived.
    initialized_ = true;
}

// The callbacks get the manager as an argument, so callers need not capture it or repeat the
// lifetime check. The result tells only whether a request was handed to the client; its outcome
// comes through one of the callbacks.
bool SignRewardManager::Get(const std::string& api,
                            std::function<void(SignRewardManager&, const std::string&)> success,
                            std::function<void(SignRewardManager&, const Message_JsonBundle&)> fail) {
    if (_httpConnection == nullptr) {
        engine::Log::Error("SignRewardManager: no HTTP client; " + api + " is not sent");
        return false;
    }
    // A weak pointer, so that a pending request does not keep the token alive; a strong copy here
    // would make the check pass after the manager is destroyed.
    std::weak_ptr<bool> alive = alive_;
    _httpConnection->SendData(
        URL, api, HttpMethod::GET,
        [this, alive, success = std::move(success)](const std::string& body) {
            if (!alive.expired()) success(*this, body);
        },
        [this, alive, fail = std::move(fail)](const Message_JsonBundle& error) {
            if (!alive.expired()) fail(*this, error);
        },
        {{"Authorization", TCPconnection::Token}});
    return true;
}

void SignRewardManager::OnCalendarReply(const std::string& body) {
    SignData reply;
    // The size is tested first, so an oversized body never reaches the parser. The limit itself is
    // allowed: 65536 bytes are parsed, 65537 are refused.
    if (body.size() > kMaxReplyBytes || !engine::JsonReader::Read(body, reply)) {
        // Handled as a failed calendar request: the player learns the calendar did not come.
        if (body.size() > kMaxReplyBytes)
            engine::Log::Error("SignRewardManager: a calendar reply of " + std::to_string(body.size()) +
                               " bytes is over the limit; ignored");
        Message_JsonBundle error;
        if (_httpConnection != nullptr)
            error = _httpConnection->ConnectionErrorRecord(_httpConnection->GetAPI(APICode::Calendar), true);
        OnCalendarFailure(error);
        return;
    }
    // Replaced only after a complete read, so a bad reply leaves the previous calendar in place.
    _signData = std::move(reply);
    const std::vector<SignListData>& list = _signData.SignList;
    size_t n = list.size();
    const size_t cells = CellCount();
    // Clamping keeps every index in the loop below inside all the per-cell arrays: 31 days on 28
    // cells paint 28.
    if (n > cells) {
        engine::Log::Error("SignRewardManager: the calendar has " + std::to_string(n) +
                           " days but the page " + std::to_string(cells) +
                           " cells; the days past the last cell are not shown");
        n = cells;
    }

    Quorvale::DataBaseManager* tables = Quorvale::DataBaseManager::Instance;
    for (size_t i = 0; i < n; ++i) {
        const int sort = static_cast<int>(i);
        const SignListData& day = list[i];
        // White is set first because the calendar can be asked for again, and the cell may still
        // carry the signed colour from the earlier reply.
        if (engine::Label* label = _DayText[i]) {
            label->text = std::to_string(day.Day);
            label->color = engine::Color::white();
        }
        IDataBasePtr record =
            tables != nullptr ? tables->GetIDataBaseByIdAndType(day.ItemID, day.ItemType) : nullptr;
        // Done before the record test, so a signed day gets its colour even when its reward is not
        // in the tables.
        if (day.Status == "Y" && _DayText[i] != nullptr) _DayText[i]->color = kSignedDayColor;
        // Without a record there is no icon to show and nothing to award in the message, so the
        // cell cannot be pressed. Today's cell still gets its hint, but the page does not open by
        // itself for it.
        if (record == nullptr) {
            if (day.Status == "A" && _Hints[i] != nullptr) _Hints[i]->SetActive(true);
            SetInteractable(sort, false);
            continue;
        }
        SetSignRewardImg(sort, record->icon);
        SetSignState(sort, day, record);
        // The page opens by itself only while today is still unsigned; a calendar without an "A"
        // day leaves it closed until the button is tapped.
        if (day.Status == "A") FadeInSignRewardPage();
    }
    // Runs after the loop with the clamped count, so cells past the last painted day disappear.
    SetFeb(static_cast<int>(n));
}

void SignRewardManager::OnCalendarFailure(const Message_JsonBundle& error) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("SignRewardManager: no popup builder; the calendar's failure is not shown");
        return;
    }
    // The popup's name is taken from the level the error came with, before the copy's level is
    // overwritten below.
    const std::string name = PopupContentDataSystem::PopupNameFor(error.Level);
    Message_JsonBundle shown = error;
    shown.Level = "1,2";
    GameLoop::ShowPopupMessage(name, popups->GetError(shown, strbtnConfirm, strbtnCacnel));
}

// Errors fall in two groups: one the server answered with gets a plain popup, while a record the
// client made itself also leads to a fresh calendar request.
void SignRewardManager::ShowSignFailure(const Message_JsonBundle& error) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("SignRewardManager: no popup builder; the sign-in's failure is not shown");
        return;
    }
    const std::string name = PopupContentDataSystem::PopupNameFor(error.Level);
    if (!Quorvale::HttpConnection::HttpConnection::IsOwnErrorRecord(error)) {
        GameLoop::ShowPopupMessage(name, popups->GetError(error, "Retry", "Cancel"));
        return;
    }
    // No answer came: the server may have signed the day. The calendar is asked again once the
    // popup closes, so it shows what the server holds.
    std::weak_ptr<bool> alive = alive_;
    GameLoop::ShowPopupMessage(name, popups->GetErrorThen(error, "Retry", "Cancel", [this, alive] {
        if (alive.expired()) return;
        std::string api =
            _httpConnection != nullptr ? _httpConnection->GetAPI(APICode::Calendar) : std::string{};
        Get(
            api, [](SignRewardManager& m, const std::string& body) { m.OnCalendarReply(body); },
            [](SignRewardManager& m, const Message_JsonBundle& e) { m.OnCalendarFailure(e); });
    }));
}

// Does not check the index; callers pass one that IsCell or the clamped loop has already accepted.
// The same holds for ApplyLook.
void SignRewardManager::SetInteractable(int _sort, bool interactable) {
    if (engine::Button* button = _SignBtns[static_cast<size_t>(_sort)]) button->interactable = interactable;
}

// Sets all four marks and the button every time, hidden ones included, so nothing of the cell's
// former state remains when its status changes.
void SignRewardManager::ApplyLook(int _sort, const Look& look) {
    const size_t i = static_cast<size_t>(_sort);
    auto show = [](engine::Object* o, bool shown) {
        if (o != nullptr) o->SetActive(shown);
    };
    show(_Re_SignCG[i], look.reSign);
    show(_Hints[i], look.hint);
    show(_GetCG[i], look.get);
    show(_GetText[i], look.getCheck);
    SetInteractable(_sort, look.interactable);
}

// Paints one cell by its status. Only "A" and "P" get a tap handler; the looks of "F", "Y" and "D"
// make the button unpressable instead. An unknown status is logged and leaves the marks and the
// button as they were.
void SignRewardManager::SetSignState(int _sort, const SignListData& _sld, const IDataBasePtr& _idb) {
    if (!IsCell(_sort, "SetSignState")) return;
    const size_t i = static_cast<size_t>(_sort);
    const bool today = _sld.Status == "A";
    if (engine::Image* picture = _RewardImage[i]) {
        // Both sizes are written, not just the larger one, so a cell that was today shrinks back
        // to 100 when a later calendar gives it another status. The label's place and scale below
        // follow the same rule.
        if (auto* rect = picture->object()->GetComponent<engine::UiRect>())
            rect->setSize(today ? engine::Vector2{130.f, 130.f} : engine::Vector2{100.f, 100.f});
    }
    if (engine::Label* label = _DayText[i]) {
        // Two-dimensional values: z of the position and the scale become 0.
        label->object()->localPosition =
            today ? engine::Vector3{-50.f, 55.f, 0.f} : engine::Vector3{-36.f, 46.f, 0.f};
        label->object()->localScale =
            today ? engine::Vector3{1.2f, 1.2f, 0.f} : engine::Vector3{1.f, 1.f, 0.f};
    }

    std::weak_ptr<bool> alive = alive_;
    if (today) {
        ApplyLook(_sort, kLookA);
        // The day is captured by value, because a later calendar reply replaces the list that the
        // reference points into.
        BtnEventAddListener(_SignBtns[i], [this, alive, _sort, _sld, _idb] {
            if (!alive.expired()) SignToday(_sort, _sld, _idb);
        });
    } else if (_sld.Status == "P") {
        ApplyLook(_sort, kLookP);
        BtnEventAddListener(_SignBtns[i], [this, alive, _sort, _sld, _idb] {
            if (!alive.expired()) AskReSign(_sort, _sld, _idb);
        });
    } else if (_sld.Status == "F") {
        ApplyLook(_sort, kLookF);
    } else if (_sld.Status == "Y") {
        ApplyLook(_sort, kLookY);
    } else if (_sld.Status == "D") {
        ApplyLook(_sort, kLookD);
    } else {
        engine::Log::Error("未知的Status");
    }
}

void SignRewardManager::SetSignRewardImg(int _sort, const std::string& _sprite) {
    if (!IsCell(_sort, "SetSignRewardImg")) return;
    if (engine::Image* picture = _RewardImage[static_cast<size_t>(_sort)]) picture->sprite = _sprite;
}

// Shows the first _dayCount buttons and hides the rest: with 31 buttons and a count of 28, indices
// 28 to 30 go dark. Both sides are compared as signed 64-bit numbers, so a negative count hides
// all of them instead of wrapping round.
void SignRewardManager::SetFeb(int _dayCount) {
    for (size_t i = 0; i < _SignBtns.size(); ++i) {
        if (engine::Button* button = _SignBtns[i])
            button->object()->SetActive(static_cast<int64_t>(i) < static_cast<int64_t>(_dayCount));
    }
}

void SignRewardManager::SignToday(int _sort, const SignListData& _sld, const IDataBasePtr& _idb) {
    if (!IsCell(_sort, "SignToday")) return;
    // Blocked before the request goes out, so a second tap cannot send another while the answer is
    // pending.
    SetInteractable(_sort, false);
    std::string api = _httpConnection != nullptr ? _httpConnection->GetAPI(APICode::Today) : std::string{};
    bool sent = Get(
        api,
        [_sort, _sld, _idb](SignRewardManager& m, const std::string&) {
            m.GetRewardMsg(_sort, _sld, _idb);
            m.ApplyLook(_sort, kLookD);
            if (m.watch != nullptr) m.watch->UpdateDataByType(_sld.ItemType);
        },
        [_sort](SignRewardManager& m, const Message_JsonBundle& error) {
            m.SetInteractable(_sort, true);
            m.ShowSignFailure(error);
        });
    // Nothing was sent: the cell stays open to another tap.
    if (!sent) SetInteractable(_sort, true);
}

// Opens the question and sends nothing itself; the request leaves only from the Yes handler.
void SignRewardManager::AskReSign(int _sort, const SignListData& _sld, const IDataBasePtr& _idb) {
    FadeInOut(_ConfirmMsg_CG, true, kBoxFadeSeconds, engine::Ease::Linear);
    // With the default texts this gives three lines: "Spend", "100Coin" in yellow, and
    // ":re-sign？".
    if (_ConfirmTitleText != nullptr)
        _ConfirmTitleText->text = strReward_ReSign1 + "\n<color=yellow>" + std::to_string(kReSignPrice) +
                                  strSCoin + "</color>\n" + strReward_ReSign2;
    std::weak_ptr<bool> alive = alive_;
    // Replaced on every tap, so the box answers for the cell tapped last.
    BtnEventAddListener(_SignYesBtn, [this, alive, _sort, _sld, _idb] {
        if (alive.expired()) return;
        FadeInOut(_ConfirmMsg_CG, false, kBoxFadeSeconds, engine::Ease::Linear);
        ReSign(_sort, _sld, _idb);
    });
    // Closes the box without a request, so the day stays missed and can be tapped again.
    BtnEventAddListener(_SignNoBtn, [this, alive] {
        if (!alive.expired()) FadeInOut(_ConfirmMsg_CG, false, kBoxFadeSeconds, engine::Ease::Linear);
    });
}

void SignRewardManager::ReSign(int _sort, const SignListData& _sld, const IDataBasePtr& _idb) {
    if (!IsCell(_sort, "ReSign")) return;
    std::string api = _httpConnection != nullptr ? _httpConnection->GetAPI(APICode::Calendar) : std::string{};
    // The path takes the calendar's day number, while the cell is addressed by its list position:
    // day 5 in cell 4 requests "/5" and repaints index 4. The cell is not blocked beforehand, so
    // there is nothing to restore when the request fails.
    Get(
        api + "/" + std::to_string(_sld.Day),
        [_sort, _sld, _idb](SignRewardManager& m, const std::string&) {
            // A made-up day takes the "Y" look, unlike today's "D": the get mark and the check
            // show, and the hint does not.
            m.ApplyLook(_sort, kLookY);
            m.GetRewardMsg(_sort, _sld, _idb);
            if (m.watch != nullptr) m.watch->UpdateDataByType(_sld.ItemType);
            engine::Log::Error("更新角色 + 道具包 +  資訊");
            // The re-sign's price changed the coin balance.
            if (_sld.ItemType != "coin" && m.watch != nullptr) m.watch->UpdatePlayerData();
        },
        [](SignRewardManager& m, const Message_JsonBundle& error) { m.ShowSignFailure(error); });
}

// The box opens before the record is tested, so without a record it still appears, with the
// picture and texts it held before.
void SignRewardManager::GetRewardMsg(int /*_sort*/, const SignListData& _sld, const IDataBasePtr& _idb) {
    FadeInOut(_RewardMsgCG, true, kRewardMsgFadeSeconds, engine::Ease::Linear);
    if (_idb == nullptr) {
        engine::Log::Error("SignRewardManager.GetRewardMsg: no reward record");
        return;
    }
    if (_Item_Img != nullptr) _Item_Img->sprite = _idb->icon;
    if (_ItemText != nullptr) {
        // Without a language text the record's own name, never the name of the reward shown before.
        std::string name;
        // The language table is asked only when a language is set and the record has a text key.
        // In the other cases the name stays empty and the record's own name is used below.
        if (!user_lang.empty() && !_idb->Name_0.empty()) {
            if (LanguageManager* lang = LanguageManager::Instance()) name = lang->GetText(_idb->Name_0);
        }
        _ItemText->text = name.empty() ? _idb->Name : std::move(name);
    }
    if (_CountText != nullptr) _CountText->text = "x" + std::to_string(_sld.Count);
}

// Called both by the sign button and by a calendar reply in which today is still open.
void SignRewardManager::FadeInSignRewardPage() {
    FadeInOut(_SignRewardCG, true, kPageFadeSeconds, engine::Ease::Linear);
}

void SignRewardManager::FadeOutSignRewardPage() {
    FadeInOut(_SignRewardCG, false, kPageFadeSeconds, engine::Ease::Linear);
}
