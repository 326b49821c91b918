#pragma once
#include <concepts>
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
namespace engine {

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
concept JsonRecordType = std::is_class_v<T> && requires { T::JsonFields(); };

namespace json_detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// Applies f to every field of R's member table, stopping when f returns false.
template <class R, class F>
constexpr bool ForEachField(F&& f) {
    constexpr auto fields = R::JsonFields();
    return std::apply([&](const auto&... field) { return (f(field) && ...); }, fields);
}

}  // namespace json_detail
}  // namespace engine
