#include "net/http/Message_JsonBundle.h"

#include "engine/json/JsonReader.h"

namespace {

// The reply as read, telling a missing key from an empty text.
struct ReplyRecord {
    std::optional<std::string> Code, Err, Title, Memo, Level;

    static constexpr auto JsonFields() {
        using R = ReplyRecord;
        return engine::JsonFields(engine::Field("Code", &R::Code), engine::Field("Err", &R::Err),
                                  engine::Field("Title", &R::Title), engine::Field("Memo", &R::Memo),
                                  engine::Field("Level", &R::Level));
    }
};

}  // namespace

std::string Message_JsonBundle::CutText(std::string_view text) {
    if (text.size() <= kMaxTextBytes) return std::string(text);
    size_t end = kMaxTextBytes;
    // Back over continuation bytes to the start of the character that the limit cuts.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

std::optional<Message_JsonBundle> Message_JsonBundle::FromReply(std::string_view body) {
    if (body.empty()) return std::nullopt;
    auto read = engine::JsonReader::Parse<ReplyRecord>(body);
    if (!read) return std::nullopt;
    if (!read->Code && !read->Err && !read->Title && !read->Memo && !read->Level) return std::nullopt;
    Message_JsonBundle record;
    record.Code = CutText(read->Code.value_or(""));
    record.Err = CutText(read->Err.value_or(""));
    record.Title = CutText(read->Title.value_or(""));
    record.Memo = CutText(read->Memo.value_or(""));
    record.Level = CutText(read->Level.value_or(""));
    return record;
}
