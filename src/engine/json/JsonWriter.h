#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/json/JsonRecord.h"

// Writes records declared with a member table (engine/JsonRecord.h) as JSON whose keys follow the
// table's order. Write gives one line; an empty std::optional is left out; enums are written as
// their integer; floats in their shortest form ("0.1", not "0.10000000149011612"); text that is
// not UTF-8 has the bad bytes replaced.
namespace engine {

class JsonWriter {
public:
    template <JsonRecordType R>
    static std::string Write(const R& record) {
        return Dump(ToJson(record));
    }

    template <JsonRecordType R>
    static std::string WriteArray(const std::vector<R>& records) {
        return Dump(ToJson(records));
    }

    template <class T>
    static nlohmann::ordered_json ToJson(const T& value);

    static std::string Dump(const nlohmann::ordered_json& json);

    // The double nearest to the shortest decimal text of a float.
    static double FloatAsDouble(float value);
};

template <class T>
nlohmann::ordered_json JsonWriter::ToJson(const T& value) {
    using json_detail::IsOptional;
    using json_detail::IsVector;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatAsDouble(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJson(*value) : nlohmann::ordered_json();
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& item : value) list.push_back(ToJson(item));
        return list;
    } else {
        static_assert(JsonRecordType<T>, "JSON member type is not supported");
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        json_detail::ForEachField<T>([&](const auto& field) {
            const auto& member = value.*(field.member);
            if constexpr (IsOptional<std::remove_cvref_t<decltype(member)>>::value) {
                if (!member) return true;
            }
            object[std::string(field.name)] = ToJson(member);
            return true;
        });
        return object;
    }
}

}  // namespace engine
