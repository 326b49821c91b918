#pragma once
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"

// Reads JSON text into records declared with a member table (engine/JsonRecord.h).
//
//     Crop_JsonBundle crop;
//     if (!engine::JsonReader::Read(body, crop)) { /* not JSON, or not an object: logged */ }
//
// - Fields are matched by name; keys the record does not name are skipped; a later duplicate wins.
// - A missing field, or one holding null, keeps the value the record already has (its default).
// - A field of another type, or a number outside the member's range, keeps that value too and is
//   logged as a warning. A list with one bad element keeps its whole previous value.
// - A record that declares `engine::JsonNotes jsonNotes` learns which fields took no value and how
//   many mismatched (JsonRecord.h).
// - Text that is not JSON, too large, or whose top level is not an object (an array for
//   ReadArray) gives false, logged as an error, and leaves the output untouched.
// - A std::string with kPaddingBytes of spare capacity is read where it lies; any other text is
//   first copied into a padded buffer.
// Values under keys that the record does not name are skipped, not fully validated.
namespace engine {

class JsonReader {
public:
    // Bodies larger than this are refused before parsing.
    static constexpr size_t kMaxTextBytes = 16u * 1024u * 1024u;
    // Spare capacity past the end that the parser may read (never write); what is there does not
    // matter.
    static constexpr size_t kPaddingBytes = 64;

    template <JsonRecordType R>
    static bool Read(std::string_view text, R& out) {
        return ReadIn(Text{text.data(), text.size(), text.size()}, out);
    }
    template <JsonRecordType R, class S>
    requires std::same_as<S, std::string>
    static bool Read(const S& text, R& out) { return ReadIn(TextOf(text), out); }

    // The record as read from its default-constructed state; none when Read fails.
    template <JsonRecordType R>
    static std::optional<R> Parse(std::string_view text) {
        return ParseIn<R>(Text{text.data(), text.size(), text.size()});
    }
    template <JsonRecordType R, class S>
    requires std::same_as<S, std::string>
    static std::optional<R> Parse(const S& text) { return ParseIn<R>(TextOf(text)); }

    // A top-level array of records; false when any element is not an object.
    template <JsonRecordType R>
    static bool ReadArray(std::string_view text, std::vector<R>& out) {
        return ReadArrayIn(Text{text.data(), text.size(), text.size()}, out);
    }
    template <JsonRecordType R, class S>
    requires std::same_as<S, std::string>
    static bool ReadArray(const S& text, std::vector<R>& out) { return ReadArrayIn(TextOf(text), out); }

    // Where a value sits in the document, for log lines ("Props[3].ItemID").
    struct Path {
        const Path* parent = nullptr;
        std::string_view name;
        size_t index = 0;
        bool isIndex = false;
        std::string ToString() const;
    };

    template <class T>
    static JsonValue::Status ReadValue(JsonValue& v, T& out, const Path& path);

private:
    // The text and how many bytes from its start may be read.
    struct Text {
        const char* data;
        size_t size;
        size_t allocated;
    };
    static Text TextOf(const std::string& text) { return Text{text.data(), text.size(), text.capacity()}; }

    template <JsonRecordType R>
    static bool ReadIn(Text text, R& out);
    template <JsonRecordType R>
    static std::optional<R> ParseIn(Text text);
    template <JsonRecordType R>
    static bool ReadArrayIn(Text text, std::vector<R>& out);

    using RootFn = JsonValue::Status (*)(void*, JsonValue&);
    static bool ParseDocument(Text text, bool wantArray, void* ctx, RootFn fn);
    static void LogMismatch(const Path& path, std::string_view expected);
    static void LogFieldMismatch(const void* parent, std::string_view name, std::string_view expected);

    template <class T>
    static constexpr JsonValue::Scalar ScalarOf();

    template <class M>
    static JsonValue::Status ReadMember(JsonValue& v, void* member, const void* parent,
                                        std::string_view name);

    // R's member table as the record walker reads it; offsets are taken from the first record read.
    template <JsonRecordType R>
    static const JsonValue::FieldTable& TableOf(const R& probe);

    template <class T>
    static std::string_view TypeName();

    template <JsonRecordType R>
    static JsonValue::Status ReadRecord(JsonValue& v, R& out, const Path& path);
};

template <class T>
std::string_view JsonReader::TypeName() {
    using json_detail::IsOptional;
    using json_detail::IsVector;
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_enum_v<T>)
        return "enumeration number";
    else if constexpr (std::is_same_v<T, int8_t>)
        return "int8";
    else if constexpr (std::is_same_v<T, uint8_t>)
        return "uint8";
    else if constexpr (std::is_same_v<T, int16_t>)
        return "int16";
    else if constexpr (std::is_same_v<T, uint16_t>)
        return "uint16";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "int32";
    else if constexpr (std::is_same_v<T, uint32_t>)
        return "uint32";
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return "int64";
    else if constexpr (std::is_integral_v<T>)
        return "uint64";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_floating_point_v<T>)
        return "number";
    else if constexpr (std::is_same_v<T, std::string>)
        return "text";
    else if constexpr (IsVector<T>::value)
        return "list";
    else if constexpr (IsOptional<T>::value)
        return TypeName<typename T::value_type>();
    else
        return "object";
}

template <class T>
constexpr JsonValue::Scalar JsonReader::ScalarOf() {
    using Scalar = JsonValue::Scalar;
    if constexpr (std::is_same_v<T, bool>)
        return Scalar::Bool;
    else if constexpr (std::is_enum_v<T>)
        return ScalarOf<std::underlying_type_t<T>>();
    else if constexpr (std::is_integral_v<T> && sizeof(T) <= 8) {
        constexpr bool s = std::is_signed_v<T>;
        if constexpr (sizeof(T) == 1)
            return s ? Scalar::Int8 : Scalar::UInt8;
        else if constexpr (sizeof(T) == 2)
            return s ? Scalar::Int16 : Scalar::UInt16;
        else if constexpr (sizeof(T) == 4)
            return s ? Scalar::Int32 : Scalar::UInt32;
        else
            return s ? Scalar::Int64 : Scalar::UInt64;
    } else if constexpr (std::is_same_v<T, float>)
        return Scalar::Float;
    else if constexpr (std::is_same_v<T, double>)
        return Scalar::Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return Scalar::Text;
    else
        return Scalar::None;
}

template <class M>
JsonValue::Status JsonReader::ReadMember(JsonValue& v, void* member, const void* parent,
                                         std::string_view name) {
    Path here{static_cast<const Path*>(parent), name, 0, false};
    return ReadValue(v, *static_cast<M*>(member), here);
}

template <class T>
JsonValue::Status JsonReader::ReadValue(JsonValue& v, T& out, const Path& path) {
    using Status = JsonValue::Status;
    using json_detail::IsOptional;
    using json_detail::IsVector;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        T value{};
        Status s = v.Read(value);
        if (s == Status::Ok) out = std::move(value);
        return s;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        Status s = ReadValue(v, raw, path);
        if (s == Status::Ok) out = static_cast<T>(raw);
        return s;
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            int64_t raw = 0;
            Status s = v.Read(raw);
            if (s != Status::Ok) return s;
            if (raw < std::numeric_limits<T>::min() || raw > std::numeric_limits<T>::max())
                return Status::Mismatch;
            out = static_cast<T>(raw);
        } else {
            uint64_t raw = 0;
            Status s = v.Read(raw);
            if (s != Status::Ok) return s;
            if (raw > std::numeric_limits<T>::max()) return Status::Mismatch;
            out = static_cast<T>(raw);
        }
        return Status::Ok;
    } else if constexpr (std::is_floating_point_v<T>) {
        double raw = 0;
        Status s = v.Read(raw);
        if (s != Status::Ok) return s;
        if (std::isfinite(raw) && std::fabs(raw) > static_cast<double>(std::numeric_limits<T>::max()))
            return Status::Mismatch;
        out = static_cast<T>(raw);
        return Status::Ok;
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type value{};
        Status s = ReadValue(v, value, path);
        if (s == Status::Ok) out = std::move(value);
        return s;
    } else if constexpr (IsVector<T>::value) {
        T list;
        bool mismatch = false;
        Status s = v.ForEachElement([&](size_t index, JsonValue& element) {
            Path here{&path, {}, index, true};
            // Read in place; once one element mismatched the rest are only checked, and the
            // list is dropped, half-read element and all.
            // (std::vector<bool> hands out no references.)
            if constexpr (!std::is_same_v<typename T::value_type, bool>) {
                if (!mismatch) {
                    Status es = ReadValue(element, list.emplace_back(), here);
                    if (es == Status::Mismatch) mismatch = true;
                    return es == Status::Fatal ? es : Status::Ok;
                }
            }
            typename T::value_type item{};
            Status es = ReadValue(element, item, here);
            if (es == Status::Mismatch)
                mismatch = true;
            else if (es == Status::Ok && !mismatch)
                list.push_back(std::move(item));
            return es == Status::Fatal ? es : Status::Ok;
        });
        if (s != Status::Ok) return s;
        if (mismatch) return Status::Mismatch;
        out = std::move(list);
        return Status::Ok;
    } else {
        static_assert(JsonRecordType<T>, "JSON member type is not supported");
        return ReadRecord(v, out, path);
    }
}

namespace json_detail {

// The field names of R's table, and for each field the first field of the same name (the one a
// key goes to).
template <class R>
struct FieldNames {
    static constexpr size_t kCount = std::tuple_size_v<decltype(R::JsonFields())>;
    static constexpr std::array<std::string_view, kCount> kNames = [] {
        std::array<std::string_view, kCount> names{};
        size_t i = 0;
        ForEachField<R>([&](const auto& field) {
            names[i++] = field.name;
            return true;
        });
        return names;
    }();
    static constexpr std::array<size_t, kCount> kFirst = [] {
        std::array<size_t, kCount> first{};
        for (size_t i = 0; i < kCount; ++i) {
            first[i] = i;
            for (size_t j = 0; j < i; ++j)
                if (kNames[j] == kNames[i]) {
                    first[i] = j;
                    break;
                }
        }
        return first;
    }();
};

}  // namespace json_detail

template <JsonRecordType R>
const JsonValue::FieldTable& JsonReader::TableOf(const R& probe) {
    using Names = json_detail::FieldNames<R>;
    using Slots = std::array<JsonValue::FieldSlot, Names::kCount>;
    static const Slots slots = [&probe] {
        Slots built{};
        size_t i = 0;
        json_detail::ForEachField<R>([&](const auto& field) {
            using M = std::remove_cvref_t<decltype(probe.*(field.member))>;
            JsonValue::FieldSlot& slot = built[i];
            slot.SetName(field.name);
            slot.typeName = TypeName<M>();
            slot.first = Names::kFirst[i];
            slot.offset =
                static_cast<size_t>(reinterpret_cast<const char*>(std::addressof(probe.*(field.member))) -
                                    reinterpret_cast<const char*>(std::addressof(probe)));
            slot.scalar = ScalarOf<M>();
            slot.read = &ReadMember<M>;
            ++i;
            return true;
        });
        return built;
    }();
    static const JsonValue::FieldTable table{slots.data(), slots.size(), &LogFieldMismatch};
    return table;
}

template <JsonRecordType R>
JsonValue::Status JsonReader::ReadRecord(JsonValue& v, R& out, const Path& path) {
    JsonNotes notes;
    if constexpr (JsonNotedRecord<R>) {
        constexpr size_t fieldCount = json_detail::FieldNames<R>::kCount;
        static_assert(fieldCount <= JsonNotes::kMaxFields, "too many fields for the read notes");
        notes.unread = fieldCount == JsonNotes::kMaxFields ? ~uint64_t{0} : (uint64_t{1} << fieldCount) - 1;
    }
    JsonValue::Status status = v.ReadFields(TableOf(out), std::addressof(out), &path, notes);
    if constexpr (JsonNotedRecord<R>) out.jsonNotes = notes;
    return status;
}

template <JsonRecordType R>
bool JsonReader::ReadIn(Text text, R& out) {
    struct Ctx {
        R record;
    } ctx{out};
    bool ok = ParseDocument(text, false, &ctx, [](void* c, JsonValue& root) {
        Path path;
        return ReadRecord(root, static_cast<Ctx*>(c)->record, path);
    });
    if (ok) out = std::move(ctx.record);
    return ok;
}

template <JsonRecordType R>
std::optional<R> JsonReader::ParseIn(Text text) {
    R record{};
    if (!ReadIn(text, record)) return std::nullopt;
    return record;
}

template <JsonRecordType R>
bool JsonReader::ReadArrayIn(Text text, std::vector<R>& out) {
    struct Ctx {
        std::vector<R> list;
    } ctx;
    bool ok = ParseDocument(text, true, &ctx, [](void* c, JsonValue& root) {
        auto& list = static_cast<Ctx*>(c)->list;
        Path path;
        return root.ForEachElement([&](size_t index, JsonValue& element) {
            Path here{&path, {}, index, true};
            R record{};
            JsonValue::Status s = ReadRecord(element, record, here);
            if (s == JsonValue::Status::Mismatch) {
                JsonValue::NoteFatal("element " + std::to_string(index) + " is not an object");
                return JsonValue::Status::Fatal;
            }
            if (s == JsonValue::Status::Ok) list.push_back(std::move(record));
            return s;
        });
    });
    if (ok) out = std::move(ctx.list);
    return ok;
}

}  // namespace engine
