#pragma once
#include <string>

#include "engine/platform/DateTime.h"
#include "wire/records/WireTypes.h"

namespace Quorvale {

// Turns member values of the TCP records into the store's own types, in one place.
class RecordConversion {
public:
    RecordConversion() = delete;

    // The wall-clock fields of `value`: a UTC value is shown in local time, a local or unspecified
    // one as it stands. Ticks outside the calendar range are clamped to it.
    static engine::DateTime ToLocal(const Tanglow::Common::DateTime& value);

    // "yyyy/MM/dd HH:mm:ss" of ToLocal(value), the text form that the role-list filler parses.
    static std::string ToText(const Tanglow::Common::DateTime& value);

    // A null text reads as the empty text.
    static std::string Text(const Tanglow::Common::NullableString& value);
};

}  // namespace Quorvale
