#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Quorvale::HttpConnection {
class HttpConnection;
}
class EntertainmentSlotController;
struct Message_JsonBundle;
struct SlotLogList_JsonBundle;
struct SlotResult_JsonBundle;
struct SlotReward_JsonBundle;
struct SlotRewardList_JsonBundle;

// What the two hosts of the slot screen share in reading the server's replies and showing failures.
namespace SlotReplies {

inline constexpr size_t kMaxReplyBytes = 256 * 1024;

// A reply read whole: JSON, within kMaxReplyBytes, no field of another type.
bool ReadWhole(const std::string& body, SlotRewardList_JsonBundle& reply);
bool ReadWhole(const std::string& body, SlotLogList_JsonBundle& reply);
bool ReadWhole(const std::string& body, SlotResult_JsonBundle& reply);

// The failure's popup, with the host's button texts; owner names the host in the log when no popup
// builder is up.
void ShowError(const char* owner, const Message_JsonBundle& error, const std::string& confirm,
               const std::string& cancel);

// The failure record of a reply of api that was received but cannot be used.
Message_JsonBundle Unreadable(const Quorvale::HttpConnection::HttpConnection* http, const std::string& api);

// Puts the prize table onto the screen in symbol order; false when the screen is missing or cannot
// show it.
bool ShowRewardList(EntertainmentSlotController* screen, std::vector<SlotReward_JsonBundle> list);

}  // namespace SlotReplies
