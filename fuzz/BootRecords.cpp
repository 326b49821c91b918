// The boot's decoders: the version reply from the game server and the boot settings file. Any
// bytes give a record (the defaults when they do not read), and a record written back reads as
// the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/Log.h"
#include "entry/AppVersion_JsonBundle.h"
#include "entry/BootConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    AppVersion_JsonBundle reply;
    if (engine::JsonReader::Read(text, reply)) {
        AppVersion_JsonBundle again;
        if (!engine::JsonReader::Read(engine::JsonWriter::Write(reply), again)) std::abort();
        if (again.Ver != reply.Ver || again.Time != reply.Time || again.IsNewVer != reply.IsNewVer ||
            again.IsForceUpdate != reply.IsForceUpdate)
            std::abort();
    }

    BootConfig config = BootConfig::Parse(text, "fuzz");
    BootConfig back = BootConfig::Parse(engine::JsonWriter::Write(config), "fuzz again");
    if (back._platform != config._platform || back._sever != config._sever ||
        back.storeUrl != config.storeUrl || back.downloadUrl != config.downloadUrl)
        std::abort();
    return 0;
}
