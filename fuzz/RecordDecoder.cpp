// Every record decoder. The first byte picks the record type; the rest is the message. A message
// that decodes must encode again, and that encoding must decode to the same bytes once more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "../tests/support/NetRecords.h"
#include "wire/codec/MessagePackSerializer.h"

namespace {

using Tanglow::Net::MessagePackSerializer;

template <class R>
void Check(std::span<const uint8_t> bytes) {
    std::optional<R> record;
    if (!MessagePackSerializer::Deserialize(bytes, record) || !record) return;
    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    if (!MessagePackSerializer::Serialize(*record, first)) std::abort();
    std::optional<R> again;
    if (!MessagePackSerializer::Deserialize(first, again) || !again) std::abort();
    if (!MessagePackSerializer::Serialize(*again, second) || first != second) std::abort();
}

template <std::size_t... I>
void Dispatch(std::size_t which, std::span<const uint8_t> bytes, std::index_sequence<I...>) {
    ((which == I ? Check<typename std::tuple_element_t<I, qvtest::AllRecordFormatters>::RecordType>(bytes)
                 : void()),
     ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    constexpr std::size_t count = std::tuple_size_v<qvtest::AllRecordFormatters>;
    Dispatch(data[0] % count, std::span(data + 1, size - 1), std::make_index_sequence<count>{});
    return 0;
}
