#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace qvtools {

// An answer: status, headers and body bytes. Without a "Content-Type" header a non-empty body goes
// out as "application/json".
struct ScriptedReply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    static ScriptedReply Json(int status, const nlohmann::ordered_json& body);
    // The game's error record: Code, Err, Title, Memo, Level, in that order.
    static ScriptedReply ErrorRecord(int status, std::string code, std::string err, std::string title,
                                     std::string memo, std::string level);
};

}  // namespace qvtools
