#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"

// The error and message record: what every failure callback of the HTTP client receives, and what
// screens build for their own popups. Level is a comma-separated list of popup button actions.
struct Message_JsonBundle {
    // The most of a server's text that a popup or the log shows, per field (bytes, cut on a
    // character boundary).
    static constexpr size_t kMaxTextBytes = 4096;

    std::string Code;
    std::string Err;
    std::string Title;
    std::string Memo;
    std::string Level;

    static constexpr auto JsonFields() {
        using R = Message_JsonBundle;
        return engine::JsonFields(engine::Field("Code", &R::Code), engine::Field("Err", &R::Err),
                                  engine::Field("Title", &R::Title), engine::Field("Memo", &R::Memo),
                                  engine::Field("Level", &R::Level));
    }

    // The server's own record in an error reply: a JSON object holding at least one of the five
    // keys with a text value. Anything else (empty, HTML, another object) is none.
    // Every field is cut to kMaxTextBytes.
    static std::optional<Message_JsonBundle> FromReply(std::string_view body);
    // The text itself, or its first kMaxTextBytes bytes less any character cut in two.
    static std::string CutText(std::string_view text);

    bool operator==(const Message_JsonBundle&) const = default;
};
