#include "gameserver/ServerScript.h"

#include <algorithm>
#include <cctype>

namespace qvtools {
namespace {

using Json = nlohmann::json;

bool Fail(std::string* error, std::string what) {
    if (error) *error = std::move(what);
    return false;
}

bool IsToken(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

bool HasControl(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// Recursion is bounded by the budget, not by the document.
bool TooDeep(const Json& j, size_t budget) {
    if (!j.is_structured()) return false;
    if (budget == 0) return true;
    for (const auto& child : j)
        if (TooDeep(child, budget - 1)) return true;
    return false;
}

bool ParseRoute(const Json& j, size_t index, ServerScript::Route& out, std::string* error) {
    std::string where = "routes[" + std::to_string(index) + "]";
    if (!j.is_object()) return Fail(error, where + " is not an object");
    ScriptedReply reply;
    bool hasReply = false;
    for (const auto& [key, value] : j.items()) {
        if (key == "method") {
            if (!value.is_string()) return Fail(error, where + ".method is not a string");
            out.method = value.get<std::string>();
            std::transform(out.method.begin(), out.method.end(), out.method.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (out.method != "*" && !IsToken(out.method))
                return Fail(error, where + ".method is not a method");
        } else if (key == "path") {
            if (!value.is_string()) return Fail(error, where + ".path is not a string");
            out.path = value.get<std::string>();
            if (out.path.empty() || out.path[0] != '/' || HasControl(out.path))
                return Fail(error, where + ".path must start with /");
        } else if (key == "status") {
            if (!value.is_number_integer()) return Fail(error, where + ".status is not an integer");
            long status = value.get<long>();
            if (status < 100 || status > 599) return Fail(error, where + ".status is out of range");
            reply.status = static_cast<int>(status);
            hasReply = true;
        } else if (key == "body") {
            reply.body = value.is_string() ? value.get<std::string>()
                                           : value.dump(-1, ' ', false, Json::error_handler_t::replace);
            hasReply = true;
        } else if (key == "headers") {
            if (!value.is_object()) return Fail(error, where + ".headers is not an object");
            for (const auto& [name, v] : value.items()) {
                if (!IsToken(name) || !v.is_string() || HasControl(v.get<std::string>()))
                    return Fail(error, where + ".headers has a bad entry");
                reply.headers.emplace_back(name, v.get<std::string>());
            }
            hasReply = true;
        } else if (key == "delayMs") {
            if (!value.is_number_integer()) return Fail(error, where + ".delayMs is not an integer");
            long ms = value.get<long>();
            if (ms < 0 || ms > ServerScript::kMaxDelayMs)
                return Fail(error, where + ".delayMs is out of range");
            out.script.delay = std::chrono::milliseconds(ms);
        } else if (key == "fault") {
            auto fault = value.is_string() ? ParseRouteFault(value.get<std::string>()) : std::nullopt;
            if (!fault) return Fail(error, where + ".fault is not none, hang, drop or garbage");
            out.script.fault = *fault;
        } else {
            return Fail(error, where + " has an unknown key \"" + key + "\"");
        }
    }
    if (out.path.empty()) return Fail(error, where + " has no path");
    if (out.method.empty()) out.method = "*";
    if (hasReply) out.script.reply = std::move(reply);
    return true;
}

}  // namespace

std::optional<ServerScript> ServerScript::Parse(std::string_view text, std::string* error) {
    if (text.size() > kMaxTextBytes) {
        Fail(error, "script is larger than " + std::to_string(kMaxTextBytes) + " bytes");
        return std::nullopt;
    }
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        Fail(error, "script is not JSON");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        Fail(error, "script is not a JSON object");
        return std::nullopt;
    }
    if (TooDeep(doc, kMaxDepth)) {
        Fail(error, "script is nested too deeply");
        return std::nullopt;
    }
    ServerScript script;
    for (const auto& [key, value] : doc.items()) {
        if (key == "state") {
            if (!value.is_object()) {
                Fail(error, "state is not an object");
                return std::nullopt;
            }
            script.statePatch = value;
        } else if (key == "routes") {
            if (!value.is_array()) {
                Fail(error, "routes is not an array");
                return std::nullopt;
            }
            if (value.size() > kMaxRoutes) {
                Fail(error, "more than " + std::to_string(kMaxRoutes) + " routes");
                return std::nullopt;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                Route route;
                if (!ParseRoute(value[i], i, route, error)) return std::nullopt;
                script.routes.push_back(std::move(route));
            }
        } else {
            Fail(error, "script has an unknown key \"" + key + "\"");
            return std::nullopt;
        }
    }
    return script;
}

}  // namespace qvtools
