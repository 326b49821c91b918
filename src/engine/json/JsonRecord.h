#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

// JSON records: a record is a plain struct that declares ONE member table, used both to read it
// (JsonReader, fast On-Demand parsing) and to write it (JsonWriter, one line in declaration order).
//
//     struct Crop_JsonBundle {
//         int32_t Index = 0;             // the member initialiser is the default of a missing field
//         std::string Name;
//         static constexpr auto JsonFields() {
//             using R = Crop_JsonBundle;
//             return engine::JsonFields(engine::Field("Index", &R::Index), engine::Field("Name", &R::Name));
//         }
//     };
//
// A derived record reuses its base's table: std::tuple_cat(Base::JsonFields(), engine::JsonFields(...)).
// Member types: bool, any integer (range-checked), float, double, std::string, enums (as their
// integer), nested records, std::vector and std::optional of any of these (nesting allowed).
//
// A record that must tell a missing or mistyped field from a default declares, outside its table,
//     engine::JsonNotes jsonNotes;
// which every read rewrites; engine::WasRead(record, &R::Member) then asks about one field.
namespace engine {

// What the last read of one record met. A record built in code has clean notes.
struct JsonNotes {
    static constexpr size_t kMaxFields = 64;
    // Fields whose value was of another type or range (the default was kept).
    uint32_t mismatched = 0;
    // Bit i: field i of the table took no value (missing, null or mismatched).
    uint64_t unread = 0;
};

template <class Owner, class Member>
struct JsonField {
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr JsonField<Owner, Member> Field(std::string_view name, Member Owner::*member) {
    return {name, member};
}

template <class... F>
constexpr std::tuple<F...> JsonFields(F... fields) {
    return std::tuple<F...>{fields...};
}

template <class T>
concept JsonRecordType = std::is_class_v<T> && requires {
    T::JsonFields();
};

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Applies f to every field of R's member table, stopping when f returns false.
template <class R, class F>
constexpr bool ForEachField(F&& f) {
    constexpr auto fields = R::JsonFields();
    return std::apply([&](const auto&... field) { return (f(field) && ...); }, fields);
}

}  // namespace json_detail

template <class T>
concept JsonNotedRecord = JsonRecordType<T> && requires(T& r) {
    { r.jsonNotes } -> std::same_as<JsonNotes&>;
};

// Whether the last read of `record` took a value for `member`; true for a record built in code.
template <JsonNotedRecord R, class M>
constexpr bool WasRead(const R& record, M R::*member) {
    size_t index = 0;
    bool read = true;
    json_detail::ForEachField<R>([&](const auto& field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field.member)>, M R::*>) {
            if (field.member == member) {
                read = (record.jsonNotes.unread >> index & 1u) == 0;
                return false;
            }
        }
        ++index;
        return true;
    });
    return read;
}

}  // namespace engine
