// Feeds arbitrary bytes to the JSON record reader; whatever it accepts must write back and read
// again to the same record.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/Log.h"

namespace {

enum class Kind : int32_t { A = 0, B = 1 };

// Tested in two places: nested inside Probe, singly and in a vector, and as the element type of
// the top-level array read.
struct Leaf {
    int32_t id = -1;
    std::string name;
    std::vector<float> values;
    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("id", &Leaf::id), engine::Field("name", &Leaf::name),
                                  engine::Field("values", &Leaf::values));
    }
};

// Covers integers of several widths and signs, both floating types, an enum, a nested record,
// vectors of records and of vectors, and an optional. The round trip compares written text, so a
// member absent from JsonFields would never be compared.
struct Probe {
    bool flag = false;
    int16_t small = 0;
    uint8_t tiny = 0;
    int32_t number = 0;
    int64_t wide = 0;
    uint64_t unsignedWide = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Kind kind = Kind::A;
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::vector<std::vector<int32_t>> grid;
    std::optional<std::string> maybe;
    static constexpr auto JsonFields() {
        using R = Probe;
        return engine::JsonFields(engine::Field("flag", &R::flag), engine::Field("small", &R::small),
                                  engine::Field("tiny", &R::tiny), engine::Field("number", &R::number),
                                  engine::Field("wide", &R::wide),
                                  engine::Field("unsignedWide", &R::unsignedWide),
                                  engine::Field("ratio", &R::ratio), engine::Field("precise", &R::precise),
                                  engine::Field("text", &R::text), engine::Field("kind", &R::kind),
                                  engine::Field("leaf", &R::leaf), engine::Field("leaves", &R::leaves),
                                  engine::Field("grid", &R::grid), engine::Field("maybe", &R::maybe));
    }
};

// Initialized at namespace scope, so the sink is added once per process instead of once per input.
int g_sink = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)g_sink;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Probe probe;
    if (engine::JsonReader::Read(text, probe)) {
        std::string once = engine::JsonWriter::Write(probe);
        // Starts from the defaults, so a value missing from the written text can't carry over from
        // the first read.
        Probe again;
        if (!engine::JsonReader::Read(once, again)) std::abort();
        // Compares the second text with the first, not with the input, which may differ
        // harmlessly, for example in spacing. Comparing text also spares the records an
        // operator==.
        if (engine::JsonWriter::Write(again) != once) std::abort();
    }
    // The same bytes are tried as an array whatever the object read gave.
    std::vector<Leaf> leaves;
    if (engine::JsonReader::ReadArray(text, leaves)) {
        std::string once = engine::JsonWriter::WriteArray(leaves);
        std::vector<Leaf> again;
        if (!engine::JsonReader::ReadArray(once, again)) std::abort();
        if (engine::JsonWriter::WriteArray(again) != once) std::abort();
    }
    return 0;
}
