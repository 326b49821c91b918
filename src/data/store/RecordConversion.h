#pragma once
#include <string>

#include "data/records/Player_JsonBundle.h"
#include "data/records/Role_JsonBundle.h"
#include "engine/platform/DateTime.h"
#include "wire/records/ResponePlayerBundle.h"
#include "wire/records/Role.h"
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

    // The TCP role and player records in the form of the HTTP replies, so one fill step serves
    // both. Fields the TCP record does not carry are zero (LastLoginTime as ToText).
    static Role_JsonBundle ToRole(const Tanglow::Common::Role& role);
    static Player_JsonBundle ToPlayer(const Tanglow::Common::ResponePlayerBundle& player);
};

}  // namespace Quorvale
