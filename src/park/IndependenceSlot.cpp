/*
 * Runs the stand-alone slot screen against the server. The first frame sets the spin hook and the
 * close button, fetches the prize table and the log if a player is current, and starts the music.
 * A spin goes from the screen's hook to StartGame, and OnSpinReply either starts the reels and
 * writes the balances or refuses the reply, which ends in SpinFailed like a request error. The
 * wait flag keeps a second request from going out before the first is answered.
 */
#include "park/IndependenceSlot.h"

#include <utility>
#include <vector>

#include "data/store/Infoinspector.h"
#include "engine/core/Object.h"
#include "engine/json/JsonRecord.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "net/tcp/TCPconnection.h"
#include "park/EntertainmentSlotController.h"
#include "park/SlotLogList_JsonBundle.h"
#include "park/SlotResult_JsonBundle.h"
#include "park/SlotRewardList_JsonBundle.h"
#include "shell/audio/AudioController.h"
#include "shell/loop/GameLoop.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpConnection;
using Quorvale::HttpConnection::HttpMethod;

using SlotReplies::ReadWhole;

void IndependenceSlot::OnFirstFrame() {
    httpConnection = HttpConnection::instance();
    if (slotController == nullptr) {
        engine::Log::Error("IndependenceSlot: no slot screen");
    } else {
        // Each callback asks this Ref again when it runs and does nothing if it gives null, so a
        // click or reply that comes after the component has gone is dropped.
        engine::Ref<IndependenceSlot> self(this);
        slotController->OnSlot = [self] {
            if (IndependenceSlot* me = self.get()) me->StartGame();
        };
        if (slotController->buttonClose != nullptr)
            slotController->buttonClose->onClick.AddListener([] {
                // Needs nothing from this component, so it captures nothing; the shell is looked
                // up at the click, and without one the click has no effect.
                if (GameLoop* shell = GameLoop::Instance()) shell->ScenceTransform("MainLobby");
            });
    }
    // Without a role there is nothing to fetch for: the screen stays unarmed.
    if (Quorvale::Infoinspector::GetCurrentPlayer()) {
        FetchRewardList();
        FetchWinLog();
    }
    // The music does not depend on the screen or on a player, so it starts in either case, looped.
    GameLoop* shell = GameLoop::Instance();
    if (AudioController* audio = shell != nullptr ? shell->audioController() : nullptr)
        audio->PlayAudio(AudioController::AudioType::Music, kMusicClip, true);
}

void IndependenceSlot::ShowError(const Message_JsonBundle& error) {
    SlotReplies::ShowError("IndependenceSlot", error, strbtnConfirm, strbtnCacnel);
}

Message_JsonBundle IndependenceSlot::Unreadable(const std::string& api) const {
    return SlotReplies::Unreadable(httpConnection, api);
}

void IndependenceSlot::FetchRewardList() {
    if (httpConnection == nullptr) {
        engine::Log::Error("IndependenceSlot: no HTTP client; no prize table");
        return;
    }
    const std::string api = httpConnection->GetAPI(APICode::GameSlot);
    engine::Ref<IndependenceSlot> self(this);
    httpConnection->SendData(
        httpConnection->Url_Server, api, HttpMethod::GET,
        [self, api](const std::string& body) {
            // OnRewardList logs what went wrong, and the popup is raised here, in one place for
            // each way a table can be refused.
            if (IndependenceSlot* me = self.get(); me != nullptr && !me->OnRewardList(body))
                me->ShowError(me->Unreadable(api));
        },
        [self](const Message_JsonBundle& error) {
            if (IndependenceSlot* me = self.get()) me->ShowError(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

void IndependenceSlot::FetchWinLog() {
    if (httpConnection == nullptr) {
        engine::Log::Error("IndependenceSlot: no HTTP client; no log");
        return;
    }
    const std::string api = httpConnection->GetAPI(APICode::GameSlot) + "/win";
    engine::Ref<IndependenceSlot> self(this);
    // Serves as the error callback and is also copied into the reply callback, so an unreadable
    // log is reported exactly as a failed request is.
    auto failed = [self](const Message_JsonBundle& error) {
        IndependenceSlot* me = self.get();
        if (me == nullptr) return;
        engine::Log::Error(error.Memo);
        me->ShowError(error);
    };
    httpConnection->SendData(httpConnection->Url_Server, api, HttpMethod::GET,
                             [self, api, failed](const std::string& body) {
                                 if (IndependenceSlot* me = self.get(); me != nullptr && !me->OnWinLog(body))
                                     failed(me->Unreadable(api));
                             },
                             failed, {{"Authorization", TCPconnection::Token}});
}

// The table has to be accepted before a spin can be shown: it arms the reels, and AcceptsResult
// measures each spin against the armed symbols.
bool IndependenceSlot::OnRewardList(const std::string& body) {
    SlotRewardList_JsonBundle reply;
    if (!ReadWhole(body, reply)) {
        engine::Log::Error("IndependenceSlot: the prize table does not parse");
        return false;
    }
    return SlotReplies::ShowRewardList(slotController, std::move(reply.list));
}

bool IndependenceSlot::OnWinLog(const std::string& body) {
    SlotLogList_JsonBundle reply;
    if (!ReadWhole(body, reply)) {
        engine::Log::Error("IndependenceSlot: the log does not parse");
        return false;
    }
    if (slotController != nullptr) slotController->InitailLog(reply);
    // True even without a screen: the reply itself was readable, so there is no error to show.
    return true;
}

// A reply passes three checks: it parses, it carried a balance, and the armed reels can show it.
// With three reels and 8 armed symbols, the fids 3, 8, 1 fit, while a 9 or a fourth fid is
// refused. Reels and labels are untouched until all three hold.
bool IndependenceSlot::OnSpinReply(const std::string& body) {
    SlotResult_JsonBundle reply;
    // Without its balances the reply would write zeros onto the labels.
    if (!ReadWhole(body, reply) || !engine::WasRead(reply, &SlotResult_JsonBundle::balance)) {
        engine::Log::Error("IndependenceSlot: the spin reply does not parse");
        return false;
    }
    if (slotController == nullptr || !slotController->AcceptsResult(reply)) return false;
    slotController->StartSlot(reply);
    // The server's balances at once; the server has charged the spin, so nothing is taken here.
    slotController->UpdateUserCurrent(reply.balance.coin, reply.balance.gCoin);
    return true;
}

// Puts the screen back as it was before the spin, then reports. Clearing wait matters for request
// errors, where nothing has cleared it yet; after a refused reply it is already false.
void IndependenceSlot::SpinFailed(const Message_JsonBundle& error) {
    wait = false;
    if (slotController != nullptr) slotController->SetMainUIInteractable(true);
    ShowError(error);
}

// Runs when the screen calls its OnSlot hook. While an earlier request is unanswered the call is
// ignored, so one press cannot lead to two charged spins.
void IndependenceSlot::StartGame() {
    if (wait) return;
    if (httpConnection == nullptr) {
        engine::Log::Error("IndependenceSlot: no HTTP client; no spin");
        // With no client there is no callback to make the screen usable again, so it is done
        // before leaving.
        if (slotController != nullptr) slotController->SetMainUIInteractable(true);
        return;
    }
    // Must come before SendData: if the answer arrived during that call, setting the flag
    // afterwards would block all later spins.
    wait = true;
    const std::string api = httpConnection->GetAPI(APICode::GameSlot);
    engine::Ref<IndependenceSlot> self(this);
    httpConnection->SendData(
        httpConnection->Url_Server, api, HttpMethod::POST,
        [self, api](const std::string& body) {
            IndependenceSlot* me = self.get();
            if (me == nullptr) return;
            // Cleared before the body is looked at, so accepted and refused replies both leave the
            // way open for the next request.
            me->wait = false;
            // A reply the reels cannot show is a failed spin: close and tip come back, with a popup.
            if (!me->OnSpinReply(body)) me->SpinFailed(me->Unreadable(api));
        },
        [self](const Message_JsonBundle& error) {
            if (IndependenceSlot* me = self.get()) me->SpinFailed(error);
        },
        {{"Authorization", TCPconnection::Token}});
}
