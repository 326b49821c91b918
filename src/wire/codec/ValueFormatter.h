#pragma once
// The wire form of each member type. Numbers, bools, strings, dates and arrays of these are
// written here directly; records, arrays of records and int32[][] are found in the type table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "wire/codec/GeneratedResolver.h"
#include "wire/codec/MessagePackReader.h"
#include "wire/codec/MessagePackWriter.h"
#include "wire/records/DateTime.h"

namespace Tanglow::Net {

// A formatter with kScalar has Put: a form of at most MessagePackWriter::MaxScalarSize bytes.
// Scalar reads are inlined into each member's place, so each has a branch of its own to predict.
template <class T>
struct ValueFormatter;

template <class T>
concept ScalarValue = requires {
    ValueFormatter<T>::kScalar;
};

template <>
struct ValueFormatter<int32_t> {
    static constexpr bool kScalar = true;
    static uint8_t* Put(uint8_t* p, int32_t v) { return MessagePackWriter::PutInt32(p, v); }
    static void Write(MessagePackWriter& w, int32_t v) { w.WriteInt32(v); }
    [[gnu::always_inline]] static bool Read(MessagePackReader& r, int32_t& v) { return r.ReadInteger(v); }
};

template <>
struct ValueFormatter<int16_t> {
    static constexpr bool kScalar = true;
    static uint8_t* Put(uint8_t* p, int16_t v) { return MessagePackWriter::PutInt32(p, v); }
    static void Write(MessagePackWriter& w, int16_t v) { w.WriteInt16(v); }
    [[gnu::always_inline]] static bool Read(MessagePackReader& r, int16_t& v) { return r.ReadInteger(v); }
};

template <>
struct ValueFormatter<uint16_t> {
    static constexpr bool kScalar = true;
    static uint8_t* Put(uint8_t* p, uint16_t v) { return MessagePackWriter::PutUnsigned(p, v); }
    static void Write(MessagePackWriter& w, uint16_t v) { w.WriteUInt16(v); }
    [[gnu::always_inline]] static bool Read(MessagePackReader& r, uint16_t& v) { return r.ReadInteger(v); }
};

template <>
struct ValueFormatter<uint8_t> {
    static constexpr bool kScalar = true;
    static uint8_t* Put(uint8_t* p, uint8_t v) { return MessagePackWriter::PutUnsigned(p, v); }
    static void Write(MessagePackWriter& w, uint8_t v) { w.WriteUInt8(v); }
    [[gnu::always_inline]] static bool Read(MessagePackReader& r, uint8_t& v) { return r.ReadInteger(v); }
};

template <>
struct ValueFormatter<float> {
    static constexpr bool kScalar = true;
    static uint8_t* Put(uint8_t* p, float v) { return MessagePackWriter::PutFloat32(p, v); }
    static void Write(MessagePackWriter& w, float v) { w.WriteFloat32(v); }
    [[gnu::always_inline]] static bool Read(MessagePackReader& r, float& v) { return r.ReadFloat32(v); }
};

template <>
struct ValueFormatter<bool> {
    static constexpr bool kScalar = true;
    static uint8_t* Put(uint8_t* p, bool v) { return MessagePackWriter::PutBool(p, v); }
    static void Write(MessagePackWriter& w, bool v) { w.WriteBool(v); }
    [[gnu::always_inline]] static bool Read(MessagePackReader& r, bool& v) { return r.ReadBool(v); }
};

// Text up to this long stays inside the string object; longer text is charged to the budget.
inline constexpr std::size_t kInPlaceText = 15;

template <>
struct ValueFormatter<std::optional<std::string>> {
    static void Write(MessagePackWriter& w, const std::optional<std::string>& v) {
        if (v) {
            w.WriteString(*v);
        } else {
            w.WriteNil();
        }
    }
    static bool Read(MessagePackReader& r, std::optional<std::string>& v) {
        std::string_view text;
        bool isNil = false;
        if (!r.ReadString(text, isNil)) return false;
        if (text.size() > kInPlaceText && !r.Charge(text.size() + 1)) return false;
        if (isNil) {
            v.reset();
        } else {
            v.emplace(text);
        }
        return true;
    }
};

// A text that cannot be null (the skill description's): nil reads as the empty text.
template <>
struct ValueFormatter<std::string> {
    static void Write(MessagePackWriter& w, const std::string& v) { w.WriteString(v); }
    static bool Read(MessagePackReader& r, std::string& v) {
        std::string_view text;
        bool isNil = false;
        if (!r.ReadString(text, isNil)) return false;
        if (text.size() > kInPlaceText && !r.Charge(text.size() + 1)) return false;
        v.assign(text);
        return true;
    }
};

// An enumeration by its own codec in the type table.
template <class E>
requires std::is_enum_v<E>
struct ValueFormatter<E> {
    static void Write(MessagePackWriter& w, E v) {
        const auto* f = Common::GeneratedResolver::Instance().GetFormatter<E>();
        if (f == nullptr) return w.Fail(std::string("type not registered: ") + typeid(E).name());
        f->Serialize(w, &v);
    }
    static bool Read(MessagePackReader& r, E& v) {
        const auto* f = Common::GeneratedResolver::Instance().GetFormatter<E>();
        if (f == nullptr) return r.Fail(std::string("type not registered: ") + typeid(E).name());
        std::optional<E> read;
        if (!f->Deserialize(r, read)) return false;
        v = read.value_or(E{});
        return true;
    }
};

// A local time goes out as the same instant in UTC; a date always reads back as UTC.
template <>
struct ValueFormatter<Common::DateTime> {
    static void Write(MessagePackWriter& w, const Common::DateTime& v);
    static bool Read(MessagePackReader& r, Common::DateTime& v);
};

// Array elements of these types go through the type table, the others are written inline.
template <class E>
inline constexpr bool kResolvedElement = false;
template <class R>
inline constexpr bool kResolvedElement<std::optional<R>> = !std::is_same_v<R, std::string>;

template <class E>
struct ValueFormatter<std::optional<std::vector<E>>> {
    using Vector = std::vector<E>;

    static void Write(MessagePackWriter& w, const std::optional<Vector>& v) {
        if constexpr (kResolvedElement<E>) {
            const auto* f = Common::GeneratedResolver::Instance().GetFormatter<Vector>();
            if (f == nullptr) return w.Fail(std::string("type not registered: ") + typeid(Vector).name());
            f->Serialize(w, v ? &*v : nullptr);
        } else {
            WriteElements(w, v ? &*v : nullptr);
        }
    }

    static bool Read(MessagePackReader& r, std::optional<Vector>& v) {
        if constexpr (kResolvedElement<E>) {
            const auto* f = Common::GeneratedResolver::Instance().GetFormatter<Vector>();
            if (f == nullptr) return r.Fail(std::string("type not registered: ") + typeid(Vector).name());
            return f->Deserialize(r, v);
        } else {
            return ReadElements(r, v);
        }
    }

    static void WriteElements(MessagePackWriter& w, const Vector* v) {
        if (v == nullptr) return w.WriteNil();
        if (v->size() > UINT32_MAX) return w.Fail("array longer than 2^32 elements");
        const auto count = static_cast<uint32_t>(v->size());
        if constexpr (ScalarValue<E>) {
            uint8_t* p =
                w.Reserve(MessagePackWriter::MaxHeaderSize + v->size() * MessagePackWriter::MaxScalarSize);
            p = MessagePackWriter::PutArrayHeader(p, count);
            for (const auto& e : *v) p = ValueFormatter<E>::Put(p, e);
            w.Commit(p);
        } else {
            w.WriteArrayHeader(count);
            for (const auto& e : *v) ValueFormatter<E>::Write(w, e);
        }
    }

    static bool ReadElements(MessagePackReader& r, std::optional<Vector>& v) {
        if (r.TryReadNil()) {
            v.reset();
            return true;
        }
        uint32_t count = 0;
        if (!r.Enter() || !r.ReadArrayHeader(count)) return false;
        // count is checked against the bytes left, its storage against the budget
        if (!r.Charge(std::size_t{count} * sizeof(E))) return false;
        if constexpr (std::is_same_v<E, bool>) {  // vector<bool> has no element to read into
            Vector items;
            items.reserve(count);
            for (uint32_t i = 0; i < count; ++i) {
                bool e = false;
                if (!r.ReadBool(e)) return false;
                items.push_back(e);
            }
            v = std::move(items);
        } else if constexpr (ScalarValue<E>) {
            // Made at its size, so the loop is the reads alone.
            Vector items(count);
            for (auto& e : items) {
                if (!ValueFormatter<E>::Read(r, e)) return false;
            }
            v = std::move(items);
        } else {
            Vector items;
            items.reserve(count);
            for (uint32_t i = 0; i < count; ++i) {
                if (!ValueFormatter<E>::Read(r, items.emplace_back())) return false;
            }
            v = std::move(items);
        }
        r.Leave();
        return true;
    }
};

// A record, or a null record, by its own codec.
template <class R>
struct ValueFormatter<std::optional<R>> {
    static void Write(MessagePackWriter& w, const std::optional<R>& v) {
        const auto* f = Common::GeneratedResolver::Instance().GetFormatter<R>();
        if (f == nullptr) return w.Fail(std::string("type not registered: ") + typeid(R).name());
        f->Serialize(w, v ? &*v : nullptr);
    }
    static bool Read(MessagePackReader& r, std::optional<R>& v) {
        const auto* f = Common::GeneratedResolver::Instance().GetFormatter<R>();
        if (f == nullptr) return r.Fail(std::string("type not registered: ") + typeid(R).name());
        return f->Deserialize(r, v);
    }
};

}  // namespace Tanglow::Net
