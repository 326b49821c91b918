#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "wire/codec/GeneratedResolver.h"
#include "wire/codec/MessagePackReader.h"
#include "wire/codec/MessagePackWriter.h"

namespace Tanglow::Net {

// Whole messages: a record to bytes and back, through the type table. Failures come back as
// false with a reason; no partial output remains.
class MessagePackSerializer {
public:
    // Replaces the contents of `out`; a caller that reuses one buffer pays for no allocation.
    template <class T>
    static bool Serialize(const T& value, std::vector<uint8_t>& out, std::string* error = nullptr) {
        const auto* formatter = Common::GeneratedResolver::Instance().GetFormatter<T>();
        if (formatter == nullptr)
            return Refuse(error, std::string("type not registered: ") + typeid(T).name(), out);
        MessagePackWriter writer(out, 0);
        formatter->Serialize(writer, &value);
        writer.Finish();
        if (writer.Failed()) return Refuse(error, writer.Error(), out);
        return true;
    }

    // Reads one value from the front of `bytes`; whatever follows it is not examined. A nil
    // message gives an empty `value`.
    template <class T>
    static bool Deserialize(std::span<const uint8_t> bytes, std::optional<T>& value,
                            std::string* error = nullptr) {
        return Deserialize(bytes, value, MessagePackReader::Limits{}, error);
    }

    template <class T>
    static bool Deserialize(std::span<const uint8_t> bytes, std::optional<T>& value,
                            const MessagePackReader::Limits& limits, std::string* error) {
        value.reset();
        const auto* formatter = Common::GeneratedResolver::Instance().GetFormatter<T>();
        if (formatter == nullptr) {
            if (error) *error = std::string("type not registered: ") + typeid(T).name();
            return false;
        }
        MessagePackReader reader(bytes, limits);
        if (!formatter->Deserialize(reader, value)) {
            value.reset();
            if (error) *error = reader.Failed() ? reader.Error() : "decode failed";
            return false;
        }
        return true;
    }

private:
    static bool Refuse(std::string* error, const std::string& why, std::vector<uint8_t>& out) {
        out.clear();
        if (error) *error = why;
        return false;
    }
};

}  // namespace Tanglow::Net
