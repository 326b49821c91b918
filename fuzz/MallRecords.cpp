// Feeds arbitrary bytes to the exchange mall's replies (an event's table and a redemption) and runs
// what a row and the redeem dialog compute from every value the reader accepts, and the local game
// server's reading of a redemption path's segments: nothing a peer sends may overflow or crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/records/EventReward_JsonBundle.h"
#include "data/records/ExBundle_JsonBundle.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"
#include "gameserver/MallHandlers.h"
#include "shop/MallManager.h"

namespace {

int g_sink = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});

void Row(const ExBundle_JsonBundle& row) {
    for (int32_t held : {0, 1, row.cost_count, INT32_MAX}) {
        const int32_t batches = MallManager::Batches(held, row.cost_count);
        if (batches < 0 || (batches > 0 && batches > held)) std::abort();
        (void)MallManager::NumberText(static_cast<double>(batches) * row.count);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)g_sink;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    EventReward_JsonBundle table;
    if (engine::JsonReader::Read(text, table))
        for (const auto& row : table.List) Row(row);
    ExBundle_JsonBundle reply;
    if (engine::JsonReader::Read(text, reply)) Row(reply);
    std::string_view segment = text.substr(0, 64);
    (void)qvtools::MallHandlers::ValidEventId(segment);
    if (auto n = qvtools::MallHandlers::ParseCount(segment, qvtools::MallHandlers::kMaxBatchDigits);
        n && *n < 0)
        std::abort();
    return 0;
}
