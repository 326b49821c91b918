#pragma once
// Member types of the TCP records. A string or array may be null, and null differs from empty
// on the wire; an array of records may hold null elements.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wire/records/DateTime.h"

namespace Tanglow::Common {

using NullableString = std::optional<std::string>;

template <class T>
using Array = std::optional<std::vector<T>>;

template <class Record>
using RecordArray = Array<std::optional<Record>>;

}  // namespace Tanglow::Common
