/*
 * Runs the park's slot screen against the server. Initialize asks for the prize table and the win
 * log, then hooks the screen's spin, close and popup events to this object. A spin leaves
 * StartGame as a POST, and OnSpinReply checks the answer before any balance or reel moves; a
 * refused reply and a failed request both end in SpinFailed. The wait flag spans the time from
 * request to answer, so one spin request is out at a time. Request callbacks and screen hooks hold
 * a weak pointer and do nothing once the system is gone.
 */
#include "park/EntertainmentSlotMachineSystem.h"

#include <charconv>
#include <utility>
#include <vector>

#include "data/tables/DataBaseManager.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "net/tcp/TCPconnection.h"
#include "park/BalanceType.h"
#include "park/EntertainmentManager.h"
#include "park/EntertainmentSlotController.h"
#include "park/SlotLogList_JsonBundle.h"
#include "park/SlotResult_JsonBundle.h"
#include "park/SlotRewardList_JsonBundle.h"
#include "shell/audio/AudioController.h"
#include "shell/loop/GameLoop.h"
#include "shell/ui/UIEventManager.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpConnection;
using Quorvale::HttpConnection::HttpMethod;

namespace {
constexpr int kSoundStart = 5, kSoundSpinning = 6, kSoundStop = 7;
}

// Must run when a shared_ptr already owns this object: before that, weak_from_this gives an empty
// pointer, and the hooks and reply callbacks made here would silently do nothing.
void EntertainmentSlotMachineSystem::Initialize() {
    httpConnection = HttpConnection::instance();
    dataBaseManager = Quorvale::DataBaseManager::Instance;
    // The panel counts as closed when its alpha is exactly 0. A missing panel counts as closed
    // too, so Event_Back does not wait for one that is not there.
    waitUntil_Event_Back = [this] {
        return canvasGroupEntertainmentSlot == nullptr || canvasGroupEntertainmentSlot->alpha() == 0.f;
    };
    InitializeGameRewardList();
    InitializeGameWinLog();
    if (slotController == nullptr) {
        engine::Log::Error("EntertainmentSlotMachineSystem.Initialize: no slot screen");
        return;
    }
    // The hooks below are stored in the screen. A shared pointer in them would keep this system
    // alive for as long as the screen holds them, hence the weak one, locked afresh on each call.
    std::weak_ptr<EntertainmentSlotMachineSystem> self = weak_from_this();
    if (uIEventManager != nullptr)
        uIEventManager->BtnEventAddListener(slotController->buttonClose, [self] {
            if (auto s = self.lock(); s && s->sceneManager != nullptr)
                s->sceneManager->StartTask(s->Event_Back());
        });
    else
        engine::Log::Error(
            "EntertainmentSlotMachineSystem.Initialize: no UI event manager; close does nothing");
    // The park's balance panel stands in for the screen's own labels.
    for (engine::Label* label : {slotController->_GoldText, slotController->_SilverText})
        if (label != nullptr) label->object()->SetActive(false);
    // With this hook set the screen no longer draws a spin itself: the reels wait until
    // OnSpinReply calls StartSlot with the server's result.
    slotController->OnSlot = [self] {
        if (auto s = self.lock()) s->StartGame();
    };
    // OnSpinReply has already handed the new balances to the park, but the panel is refreshed
    // here, so the player sees the final figures after the result and not before it.
    slotController->closePopup = [self] {
        if (auto s = self.lock(); s && s->sceneManager != nullptr) s->sceneManager->UpdateBalance();
    };
}

void EntertainmentSlotMachineSystem::ShowError(const Message_JsonBundle& error) {
    SlotReplies::ShowError("EntertainmentSlotMachineSystem", error, strbtnConfirm, strbtnCacnel);
}

Message_JsonBundle EntertainmentSlotMachineSystem::Unreadable(const std::string& api) const {
    return SlotReplies::Unreadable(httpConnection, api);
}

void EntertainmentSlotMachineSystem::InitializeGameRewardList() {
    if (httpConnection == nullptr) {
        engine::Log::Error("EntertainmentSlotMachineSystem: no HTTP client; no prize table");
        return;
    }
    // The address is copied into the reply callback as well, because Unreadable needs it to build
    // the error for a body that arrived but was refused.
    const std::string api = httpConnection->GetAPI(APICode::GameSlot);
    std::weak_ptr<EntertainmentSlotMachineSystem> self = weak_from_this();
    httpConnection->SendData(
        httpConnection->Url_Server, api, HttpMethod::GET,
        [self, api](const std::string& body) {
            // A body that arrives but is refused gets the same popup as a request that failed.
            if (auto s = self.lock(); s && !s->OnRewardList(body)) s->ShowError(s->Unreadable(api));
        },
        [self](const Message_JsonBundle& error) {
            if (auto s = self.lock()) s->ShowError(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

void EntertainmentSlotMachineSystem::InitializeGameWinLog() {
    if (httpConnection == nullptr) {
        engine::Log::Error("EntertainmentSlotMachineSystem: no HTTP client; no log");
        return;
    }
    const std::string api = httpConnection->GetAPI(APICode::GameSlot) + "/win";
    std::weak_ptr<EntertainmentSlotMachineSystem> self = weak_from_this();
    // Shared by both ways the log can fail, a request error and an unreadable body, so each is
    // logged and shown alike. It locks its own weak pointer because it is also handed to SendData
    // directly.
    auto failed = [self](const Message_JsonBundle& error) {
        auto s = self.lock();
        if (!s) return;
        engine::Log::Error(error.Memo);
        s->ShowError(error);
    };
    httpConnection->SendData(httpConnection->Url_Server, api, HttpMethod::GET,
                             [self, api, failed](const std::string& body) {
                                 if (auto s = self.lock(); s && !s->OnWinLog(body))
                                     failed(s->Unreadable(api));
                             },
                             failed, {{"Authorization", TCPconnection::Token}});
}

// False covers two cases, a body that does not parse and a table that SlotReplies::ShowRewardList
// turns down. The caller treats them alike. The list is moved out, as the reply is not used
// afterwards.
bool EntertainmentSlotMachineSystem::OnRewardList(const std::string& body) {
    SlotRewardList_JsonBundle reply;
    if (!SlotReplies::ReadWhole(body, reply)) {
        engine::Log::Error("EntertainmentSlotMachineSystem: the prize table does not parse");
        return false;
    }
    return SlotReplies::ShowRewardList(slotController, std::move(reply.list));
}

bool EntertainmentSlotMachineSystem::OnWinLog(const std::string& body) {
    SlotLogList_JsonBundle reply;
    if (!SlotReplies::ReadWhole(body, reply)) {
        engine::Log::Error("EntertainmentSlotMachineSystem: the log does not parse");
        return false;
    }
    // Without a screen a readable log still counts as accepted, so no popup appears for it.
    if (slotController != nullptr) slotController->InitailLog(reply);
    return true;
}

// The whole label must be one integer that fits an int. "500" gives 500; "1,000" stops at the
// comma, "500 " leaves a blank unread and an empty label has no digits, so these three give
// kDefaultPrice, as does a number too large for int.
int EntertainmentSlotMachineSystem::PriceOf(const std::string& label) {
    int price = 0;
    const char* end = label.data() + label.size();
    auto [at, ec] = std::from_chars(label.data(), end, price);
    if (label.empty() || ec != std::errc{} || at != end) return kDefaultPrice;
    return price;
}

// Everything that can refuse the reply comes before the first change. When this returns false, no
// price has been taken and no reel started, and the caller can treat the spin as failed.
bool EntertainmentSlotMachineSystem::OnSpinReply(const std::string& body) {
    SlotResult_JsonBundle reply;
    if (!SlotReplies::ReadWhole(body, reply)) {
        engine::Log::Error("EntertainmentSlotMachineSystem: the spin reply does not parse");
        return false;
    }
    if (slotController == nullptr || !slotController->AcceptsResult(reply)) return false;
    // The price is read from the screen's label because the reply's balances are totals and are
    // not shown yet; a screen without that label charges kDefaultPrice.
    const int price = PriceOf(slotController->cost != nullptr ? slotController->cost->text : "");
    if (sceneManager != nullptr) {
        sceneManager->ConsumeBalance(price, Quorvale::BalanceType::CoinAg);
        // Mind the argument order: gCoin goes first here, while the screen's UpdateUserCurrent
        // below takes coin first. Swapping either pair compiles but shows each balance in the
        // other's place.
        sceneManager->UpdateBalanceData(reply.balance.gCoin, reply.balance.coin);
    }
    slotController->StartSlot(reply);
    slotController->UpdateUserCurrent(reply.balance.coin, reply.balance.gCoin);
    return true;
}

// Reached from both callbacks of StartGame. The request-error path has not cleared wait yet, so it
// is cleared here; otherwise every later spin would return at the first line of StartGame.
void EntertainmentSlotMachineSystem::SpinFailed(const Message_JsonBundle& error) {
    wait = false;
    if (slotController != nullptr) slotController->SetMainUIInteractable(true);
    ShowError(error);
}

// Called through the screen's OnSlot hook. A call made while a request is out is dropped, not
// queued.
void EntertainmentSlotMachineSystem::StartGame() {
    if (wait) return;
    if (httpConnection == nullptr) {
        engine::Log::Error("EntertainmentSlotMachineSystem: no HTTP client; no spin");
        // No request goes out, so no callback will give the buttons back; it has to happen here.
        if (slotController != nullptr) slotController->SetMainUIInteractable(true);
        return;
    }
    // Set before SendData, so that an answer, however soon it comes, clears the flag after it was
    // set and not before.
    wait = true;
    const std::string api = httpConnection->GetAPI(APICode::GameSlot);
    std::weak_ptr<EntertainmentSlotMachineSystem> self = weak_from_this();
    httpConnection->SendData(
        httpConnection->Url_Server, api, HttpMethod::POST,
        [self, api](const std::string& body) {
            auto s = self.lock();
            if (!s) return;
            // The flag covers the request alone, not the turning reels, so it falls as soon as an
            // answer is in, whatever the body holds.
            s->wait = false;
            // A reply the reels cannot show is a failed spin: the buttons come back with a popup.
            if (!s->OnSpinReply(body)) s->SpinFailed(s->Unreadable(api));
        },
        [self](const Message_JsonBundle& error) {
            if (auto s = self.lock()) s->SpinFailed(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

// Asks the park to close the panel, then stays suspended until waitUntil_Event_Back holds, so a
// caller that awaits this task goes on only when the panel has gone.
engine::Task EntertainmentSlotMachineSystem::Event_Back() {
    if (sceneManager != nullptr) sceneManager->CloseGame(canvasGroupEntertainmentSlot);
    engine::WaitUntil back(waitUntil_Event_Back);
    co_await back;
}

void EntertainmentSlotMachineSystem::PlaySoundEffect() {
    if (sceneManager != nullptr) sceneManager->StartTask(SoundSequence());
}

engine::Task EntertainmentSlotMachineSystem::SoundSequence() {
    const std::pair<int, float> steps[] = {
        {kSoundStart, StartSpinTime}, {kSoundSpinning, SpiningTime}, {kSoundStop, StopSpinTime}};
    for (const auto& [clip, pause] : steps) {
        GameLoop* shell = GameLoop::Instance();
        if (AudioController* audio = shell != nullptr ? shell->audioController() : nullptr)
            audio->PlayAudio(AudioController::AudioType::SoundEffect, clip, false);
        co_await engine::WaitSeconds(pause);
    }
}
