#include "gameserver/ScriptedReply.h"

namespace qvtools {

ScriptedReply ScriptedReply::Json(int status, const nlohmann::ordered_json& body) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return reply;
}

ScriptedReply ScriptedReply::ErrorRecord(int status, std::string code, std::string err, std::string title,
                                         std::string memo, std::string level) {
    nlohmann::ordered_json record;
    record["Code"] = std::move(code);
    record["Err"] = std::move(err);
    record["Title"] = std::move(title);
    record["Memo"] = std::move(memo);
    record["Level"] = std::move(level);
    return Json(status, record);
}

}  // namespace qvtools
