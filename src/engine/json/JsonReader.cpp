#include "engine/json/JsonReader.h"

#include <simdjson.h>

#include <memory>

#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace od = simdjson::ondemand;

// Parsers keep their buffers between documents; one per thread, plus a fresh one for the rare
// document read while another is being read on the same thread.
struct ParserSlot {
    od::parser parser;
    std::string padded;
    bool busy = false;
};

thread_local ParserSlot t_slot;

}  // namespace

std::string JsonReader::Path::ToString() const {
    std::string text;
    if (parent) text = parent->ToString();
    if (isIndex) {
        text += "[" + std::to_string(index) + "]";
    } else if (!name.empty()) {
        if (!text.empty()) text += ".";
        text += name;
    }
    return text;
}

void JsonReader::LogMismatch(const Path& path, std::string_view expected) {
    Log::Warning("JSON field " + path.ToString() + " is not a " + std::string(expected) + "; default kept");
}

void JsonReader::LogFieldMismatch(const void* parent, std::string_view name, std::string_view expected) {
    LogMismatch(Path{static_cast<const Path*>(parent), name, 0, false}, expected);
}

bool JsonReader::ParseDocument(Text text, bool wantArray, void* ctx, RootFn fn) {
    static_assert(kPaddingBytes == simdjson::SIMDJSON_PADDING);
    if (text.size > kMaxTextBytes) {
        Log::Error("JSON text of " + std::to_string(text.size) + " bytes exceeds the limit of " +
                   std::to_string(kMaxTextBytes));
        return false;
    }
    std::unique_ptr<ParserSlot> spare;
    ParserSlot* slot = &t_slot;
    if (slot->busy) {
        spare = std::make_unique<ParserSlot>();
        slot = spare.get();
    }
    slot->busy = true;
    struct Release {
        ParserSlot* s;
        ~Release() { s->busy = false; }
    } release{slot};

    // Copying a large reply costs a few percent of reading it: skip it when the caller's
    // buffer already has room past the end.
    const char* data = text.data;
    size_t allocated = text.allocated;
    if (allocated < text.size + kPaddingBytes) {
        slot->padded.assign(text.data, text.size);
        slot->padded.resize(text.size + kPaddingBytes, '\0');
        data = slot->padded.data();
        allocated = slot->padded.size();
    }
    JsonValue::TakeFatalReason();

    auto fail = [&](std::string reason) {
        std::string stored = JsonValue::TakeFatalReason();
        if (!stored.empty()) reason += ": " + stored;
        Log::Error("JSON text not read: " + reason);
        return false;
    };

    // The structural index and string unescaping run in the kernel simdjson picks for this CPU at
    // run time; only the walk (JsonValue.cpp) is built for the baseline.
    od::document doc;
    if (auto err = slot->parser.iterate(data, text.size, allocated).get(doc))
        return fail(simdjson::error_message(err));
    od::json_type type;
    if (auto err = doc.type().get(type)) return fail(simdjson::error_message(err));
    if (type != (wantArray ? od::json_type::array : od::json_type::object))
        return fail(wantArray ? "the top level is not an array" : "the top level is not an object");
    od::value root;
    if (auto err = doc.get_value().get(root)) return fail(simdjson::error_message(err));
    JsonValue value(&root);
    if (fn(ctx, value) != JsonValue::Status::Ok) return fail("malformed");
    if (doc.current_location().error() != simdjson::OUT_OF_BOUNDS)
        return fail("text after the top-level value");
    return true;
}

}  // namespace engine
