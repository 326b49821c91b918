#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/IMessagePackFormatter.h"
#include "net/MemberField.h"
#include "net/ValueFormatter.h"

namespace Tanglow::Net {

// The codec of a record, driven by the one member table `Derived::Members` (wire key and member,
// in member order) in both directions. A record goes out as a map of its members in table order;
// it reads back from a map whose keys come in any order, unknown keys skipped whole, missing keys
// leaving the member at zero, false, null or the zero date.
template <class R, class Derived>
class RecordFormatter : public IMessagePackFormatter<R> {
public:
    using RecordType = R;

    RecordFormatter() {
        constexpr std::size_t n = Count();
        keys_.reserve(n);
        stringByteKeys_.reserve(n);
        ForEach([&]<std::size_t I>() {
            constexpr std::string_view key = std::get<I>(Derived::Members).key;
            static_assert(key.size() <= 31, "keys are written as fixstr");
            keys_.push_back(key);
            keyMapping_.emplace(key, I);
            std::string encoded(1, static_cast<char>(0xA0 | key.size()));
            encoded.append(key);
            stringByteKeys_.push_back(std::move(encoded));
        });
    }

    static constexpr std::size_t Count() { return std::tuple_size_v<std::remove_cvref_t<decltype(Derived::Members)>>; }

    // Wire key to member index, and each key already encoded as a MessagePack string.
    const std::unordered_map<std::string_view, std::size_t>& KeyMapping() const { return keyMapping_; }
    const std::vector<std::string>& StringByteKeys() const { return stringByteKeys_; }

    void Serialize(MessagePackWriter& writer, const R* value) const override {
        if (value == nullptr) return writer.WriteNil();
        writer.WriteMapHeader(static_cast<uint32_t>(Count()));
        ForEach([&]<std::size_t I>() {
            const std::string& key = stringByteKeys_[I];
            writer.WriteRaw({reinterpret_cast<const uint8_t*>(key.data()), key.size()});
            const auto& field = std::get<I>(Derived::Members);
            using V = typename std::remove_cvref_t<decltype(field)>::value_type;
            ValueFormatter<V>::Write(writer, (*value).*(field.member));
        });
    }

    bool Deserialize(MessagePackReader& reader, std::optional<R>& value) const override {
        if (reader.TryReadNil()) {
            value.reset();
            return true;
        }
        uint32_t entries = 0;
        if (!reader.Enter() || !reader.ReadMapHeader(entries)) return false;
        R record;
        // A missing key leaves the member at zero, not at the constructor's value.
        ForEach([&]<std::size_t I>() {
            const auto& field = std::get<I>(Derived::Members);
            using V = typename std::remove_cvref_t<decltype(field)>::value_type;
            record.*(field.member) = V{};
        });
        std::size_t expected = 0;  // peers write keys in member order, so try the next one first
        for (uint32_t i = 0; i < entries; ++i) {
            std::string_view key;
            if (!reader.ReadKey(key)) return false;
            std::size_t index = 0;
            if (expected < Count() && key == keys_[expected]) {
                index = expected;
            } else {
                const auto it = keyMapping_.find(key);
                if (it == keyMapping_.end()) {
                    if (!reader.Skip()) return false;
                    continue;
                }
                index = it->second;
            }
            if (!ReadMember(reader, record, index)) return false;
            expected = index + 1;
        }
        reader.Leave();
        value = std::move(record);
        return true;
    }

private:
    template <class F>
    static void ForEach(F&& f) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (f.template operator()<I>(), ...);
        }(std::make_index_sequence<Count()>{});
    }

    static bool ReadMember(MessagePackReader& reader, R& record, std::size_t index) {
        bool ok = false;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (void)((index == I ? (ok = ReadOne<I>(reader, record), true) : false) || ...);
        }(std::make_index_sequence<Count()>{});
        return ok;
    }

    template <std::size_t I>
    static bool ReadOne(MessagePackReader& reader, R& record) {
        const auto& field = std::get<I>(Derived::Members);
        using V = typename std::remove_cvref_t<decltype(field)>::value_type;
        return ValueFormatter<V>::Read(reader, record.*(field.member));
    }

    std::vector<std::string_view> keys_;
    std::unordered_map<std::string_view, std::size_t> keyMapping_;
    std::vector<std::string> stringByteKeys_;
};

}  // namespace Tanglow::Net
