/*
 * Turns reply bodies into records for the slot screen and failures into popups. ReadWhole accepts
 * or rejects a body, Unreadable builds a failure record, ShowError displays such a record, and
 * ShowRewardList sorts a prize table and hands it to the screen.
 */
#include "park/SlotReplies.h"

#include <algorithm>
#include <utility>

#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "park/EntertainmentSlotController.h"
#include "park/SlotLogList_JsonBundle.h"
#include "park/SlotResult_JsonBundle.h"
#include "park/SlotRewardList_JsonBundle.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"

namespace SlotReplies {
namespace {

template <class R>
bool Read(const std::string& body, R& reply) {
    // The order counts: an oversized body is turned away before it is parsed, and the mismatch
    // count is looked at only after a successful read.
    return body.size() <= kMaxReplyBytes && engine::JsonReader::Read(body, reply) &&
           reply.jsonNotes.mismatched == 0;
}

}  // namespace

bool ReadWhole(const std::string& body, SlotRewardList_JsonBundle& reply) { return Read(body, reply); }
bool ReadWhole(const std::string& body, SlotLogList_JsonBundle& reply) { return Read(body, reply); }
bool ReadWhole(const std::string& body, SlotResult_JsonBundle& reply) { return Read(body, reply); }

void ShowError(const char* owner, const Message_JsonBundle& error, const std::string& confirm,
               const std::string& cancel) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error(std::string(owner) + ": no popup builder; the failure is not shown");
        return;
    }
    GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level),
                               popups->GetError(error, confirm, cancel));
}

// Without a connection the record starts out with default fields. Level is overwritten either way,
// and ShowError picks the popup by it.
Message_JsonBundle Unreadable(const Quorvale::HttpConnection::HttpConnection* http, const std::string& api) {
    Message_JsonBundle error =
        http != nullptr ? http->ConnectionErrorRecord(api, true) : Message_JsonBundle{};
    // Asking again would bring the same reply.
    error.Level.assign(1, '0');
    return error;
}

bool ShowRewardList(EntertainmentSlotController* screen, std::vector<SlotReward_JsonBundle> list) {
    // Symbols 3, 1, 2 come out as 1, 2, 3; entries with equal numbers keep the reply's order.
    std::stable_sort(
        list.begin(), list.end(),
        [](const SlotReward_JsonBundle& a, const SlotReward_JsonBundle& b) { return a.fid < b.fid; });
    // Tested before the setters below run, so a refused list does not reach them.
    if (screen == nullptr || !screen->AcceptsRewardList(list)) return false;
    if (screen->OnSlot)
        screen->SetSlot(list);
    else
        screen->SetSlot(static_cast<int>(list.size()));
    screen->SetRewardList(list);
    return true;
}

}  // namespace SlotReplies
