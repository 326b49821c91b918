#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "gameserver/ScriptedReply.h"

// What the world handlers share: checked reads of fields of outside JSON (bodies, state entries,
// content files) and the game's refusal records.
namespace qvtools::HandlerBasics {

// The member key of obj; none when obj is no object or lacks it.
const nlohmann::json* Member(const nlohmann::json& obj, const char* key);

// A whole number of obj in [low, high]; none when missing, of another kind or out of range.
std::optional<int64_t> Integer(const nlohmann::json& obj, const char* key, int64_t low, int64_t high);

// A text of obj of at most maxBytes bytes.
std::optional<std::string> Text(const nlohmann::json& obj, const char* key, size_t maxBytes);

// A request refused by the game's rules: status, its error code err, the player's memo.
ScriptedReply Refused(int status, const std::string& err, const std::string& memo);
// The same under the general error code "E-000-04".
ScriptedReply Refused(int status, const std::string& memo);
// The world could not be read or written: the client may try again.
ScriptedReply Failed(const std::string& memo);
// The server's own content or state is not usable.
ScriptedReply Misconfigured(const std::string& memo);

}  // namespace qvtools::HandlerBasics
