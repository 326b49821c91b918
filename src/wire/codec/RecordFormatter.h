#pragma once
#include <array>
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

#include "wire/codec/IMessagePackFormatter.h"
#include "wire/codec/MemberField.h"
#include "wire/codec/ValueFormatter.h"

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
        keyMapping_.reserve(Count());
        stringByteKeys_.reserve(Count());
        ForEach([&]<std::size_t I>() {
            keyMapping_.emplace(Key<I>(), I);
            stringByteKeys_.emplace_back(reinterpret_cast<const char*>(kEncodedKey<I>.data()),
                                         kEncodedKey<I>.size());
        });
    }

    static constexpr std::size_t Count() {
        return std::tuple_size_v<std::remove_cvref_t<decltype(Derived::Members)>>;
    }

    // Wire key to member index, and each key already encoded as a MessagePack string.
    const std::unordered_map<std::string_view, std::size_t>& KeyMapping() const { return keyMapping_; }
    const std::vector<std::string>& StringByteKeys() const { return stringByteKeys_; }

    void Serialize(MessagePackWriter& writer, const R* value) const override {
        if (value == nullptr) return writer.WriteNil();
        // Keys and scalars go through a local cursor over one reservation; the writer takes over
        // for strings, dates, arrays and records, and the reservation is renewed after each.
        uint8_t* p = writer.Reserve(MessagePackWriter::MaxHeaderSize + FixedSize());
        p = MessagePackWriter::PutMapHeader(p, static_cast<uint32_t>(Count()));
        ForEach([&]<std::size_t I>() {
            p = MessagePackWriter::PutRaw(p, kEncodedKey<I>);
            const auto& member = (*value).*(std::get<I>(Derived::Members).member);
            if constexpr (ScalarValue<Value<I>>) {
                p = ValueFormatter<Value<I>>::Put(p, member);
            } else {
                writer.Commit(p);
                ValueFormatter<Value<I>>::Write(writer, member);
                p = writer.Reserve(FixedSize());
            }
        });
        writer.Commit(p);
    }

    bool Deserialize(MessagePackReader& reader, std::optional<R>& value) const override {
        if (reader.TryReadNil()) {
            value.reset();
            return true;
        }
        uint32_t entries = 0;
        if (!reader.Enter() || !reader.ReadMapHeader(entries)) return false;
        R& record = value.emplace();
        // A missing key leaves the member at zero, not at the constructor's value.
        ForEach([&]<std::size_t I>() { record.*(std::get<I>(Derived::Members).member) = Value<I>{}; });

        // Peers write the keys in member order: take them so while they come so, then any order.
        uint32_t done = 0;
        bool inOrder = true;
        bool ok = true;
        ForEach([&]<std::size_t I>() {
            if (!inOrder || done == entries) return;
            if (reader.TryConsume(kEncodedKey<I>)) {
                ok = ReadOne<I>(reader, record);
                inOrder = ok;
                ++done;
            } else {
                inOrder = false;
            }
        });
        if (!ok) return Drop(value);
        for (; done < entries; ++done) {
            std::string_view key;
            if (!reader.ReadKey(key)) return Drop(value);
            const auto it = keyMapping_.find(key);
            const bool read =
                it == keyMapping_.end() ? reader.Skip() : ReadMember(reader, record, it->second);
            if (!read) return Drop(value);
        }
        reader.Leave();
        return true;
    }

private:
    // D delays the look-up of the member table until Derived is complete.
    template <std::size_t I, class D = Derived>
    using Value = typename std::remove_cvref_t<decltype(std::get<I>(D::Members))>::value_type;

    template <std::size_t I>
    static constexpr std::string_view Key() {
        return std::get<I>(Derived::Members).key;
    }

    // Every key of the protocol is short enough for a fixstr: 0xA0 + length, then the bytes.
    template <std::size_t I>
    static constexpr std::array<uint8_t, Key<I>().size() + 1> EncodeKey() {
        static_assert(Key<I>().size() <= 31, "keys are written as fixstr");
        std::array<uint8_t, Key<I>().size() + 1> bytes{};
        bytes[0] = static_cast<uint8_t>(0xA0 | Key<I>().size());
        for (std::size_t i = 0; i < Key<I>().size(); ++i) bytes[i + 1] = static_cast<uint8_t>(Key<I>()[i]);
        return bytes;
    }
    template <std::size_t I>
    static constexpr auto kEncodedKey = EncodeKey<I>();

    // The most that the keys and scalar members take together.
    static constexpr std::size_t FixedSize() {
        return []<std::size_t... I>(std::index_sequence<I...>) {
            return (std::size_t{0} + ... +
                    (kEncodedKey<I>.size() + (ScalarValue<Value<I>> ? MessagePackWriter::MaxScalarSize : 0)));
        }
        (std::make_index_sequence<Count()>{});
    }

    template <class F>
    static void ForEach(F&& f) {
        [&]<std::size_t... I>(std::index_sequence<I...>) { (f.template operator()<I>(), ...); }
        (std::make_index_sequence<Count()>{});
    }

    template <std::size_t I>
    static bool ReadOne(MessagePackReader& reader, R& record) {
        return ValueFormatter<Value<I>>::Read(reader, record.*(std::get<I>(Derived::Members).member));
    }

    // One reader per member index, for keys that come out of order. (A function, because the
    // table needs the complete member list.)
    using MemberReader = bool (*)(MessagePackReader&, R&);
    static bool ReadMember(MessagePackReader& reader, R& record, std::size_t index) {
        static constexpr auto readers = []<std::size_t... I>(std::index_sequence<I...>) {
            return std::array<MemberReader, sizeof...(I)>{&ReadOne<I>...};
        }
        (std::make_index_sequence<Count()>{});
        return readers[index](reader, record);
    }

    // The partly read record is not kept.
    static bool Drop(std::optional<R>& value) {
        value.reset();
        return false;
    }

    std::unordered_map<std::string_view, std::size_t> keyMapping_;
    std::vector<std::string> stringByteKeys_;
};

}  // namespace Tanglow::Net
