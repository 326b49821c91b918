#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"

// The error and message record: what every failure callback of the HTTP client receives, and what
// screens build for their own popups. Level is a comma-separated list of popup button actions.
struct Message_JsonBundle {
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
    static std::optional<Message_JsonBundle> FromReply(std::string_view body);

    bool operator==(const Message_JsonBundle&) const = default;
};
