/*
 * Reads fields of JSON from outside without throwing and builds the refusal records of the world
 * handlers. Integer and Text go through Member, so a missing key, a wrong kind and a parent that
 * is no object all end as none. The refusal helpers differ only in status, error code and the
 * record's last field.
 */
#include "gameserver/HandlerBasics.h"

#include <nlohmann/json.hpp>

namespace qvtools::HandlerBasics {

const nlohmann::json* Member(const nlohmann::json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::optional<int64_t> Integer(const nlohmann::json& obj, const char* key, int64_t low, int64_t high) {
    const nlohmann::json* v = Member(obj, key);
    // is_number_integer holds for unsigned values too, but not for 3.0, which is stored as a float
    // and gives none.
    if (!v || !v->is_number_integer()) return std::nullopt;
    // Unsigned values above the int64 range would read as negative.
    if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    int64_t n = v->get<int64_t>();
    if (n < low || n > high) return std::nullopt;
    return n;
}

std::optional<std::string> Text(const nlohmann::json& obj, const char* key, size_t maxBytes) {
    const nlohmann::json* v = Member(obj, key);
    // The size counts bytes, not characters.
    if (!v || !v->is_string() || v->get_ref<const std::string&>().size() > maxBytes) return std::nullopt;
    return v->get<std::string>();
}

ScriptedReply Refused(int status, const std::string& err, const std::string& memo) {
    return ScriptedReply::ErrorRecord(status, std::to_string(status), err, "Tip", memo, "0");
}

ScriptedReply Refused(int status, const std::string& memo) { return Refused(status, "E-000-04", memo); }

ScriptedReply Failed(const std::string& memo) {
    return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", memo, "3,2");
}

ScriptedReply Misconfigured(const std::string& memo) {
    return ScriptedReply::ErrorRecord(500, "500", "E-000-03", "Tip", memo, "0");
}

}  // namespace qvtools::HandlerBasics
