#pragma once
#include <string_view>

namespace Tanglow::Net {

// One row of a record's member table: the wire key and the member it stands for.
template <class Owner, class Value>
struct MemberField {
    using value_type = Value;
    std::string_view key;
    Value Owner::*member;
};

template <class Owner, class Value>
constexpr MemberField<Owner, Value> Field(std::string_view key, Value Owner::*member) {
    return {key, member};
}

}  // namespace Tanglow::Net
