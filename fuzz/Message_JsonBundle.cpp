// Error replies from a server: any bytes give a record or none, and a record written back reads
// as the same record.
#include "net/http/Message_JsonBundle.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/json/JsonWriter.h"
#include "engine/platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    std::string_view body(reinterpret_cast<const char*>(data), size);
    auto record = Message_JsonBundle::FromReply(body);
    if (!record) return 0;
    auto again = Message_JsonBundle::FromReply(engine::JsonWriter::Write(*record));
    if (!again) {
        // A record whose texts are all empty comes back only when a key was written.
        if (!record->Code.empty() || !record->Err.empty() || !record->Title.empty() ||
            !record->Memo.empty() || !record->Level.empty())
            std::abort();
    } else if (!(*again == *record)) {
        std::abort();
    }
    return 0;
}
