#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "park/SlotReplies.h"

namespace Quorvale::HttpConnection {
class HttpConnection;
}
class EntertainmentSlotController;
struct Message_JsonBundle;

// Connects the stand-alone slot screen to the server: the prize table and the log when a role is
// current, each spin through the screen's hook, the server's balances onto the screen's own labels
// as soon as a spin's reply is in (nothing is deducted here), close back to the lobby, the music.
class IndependenceSlot : public engine::Component {
public:
    static constexpr size_t kMaxReplyBytes = SlotReplies::kMaxReplyBytes;
    static constexpr int kMusicClip = 3;

    void StartGame();
    // The reply handlers, as the requests' callbacks run them; false when the reply is refused.
    bool OnRewardList(const std::string& body);
    bool OnWinLog(const std::string& body);
    bool OnSpinReply(const std::string& body);

    Quorvale::HttpConnection::HttpConnection* httpConnection = nullptr;
    EntertainmentSlotController* slotController = nullptr;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    bool wait = false;

protected:
    void OnFirstFrame() override;

private:
    void FetchRewardList();
    void FetchWinLog();
    void ShowError(const Message_JsonBundle& error);
    Message_JsonBundle Unreadable(const std::string& api) const;
    void SpinFailed(const Message_JsonBundle& error);
};
