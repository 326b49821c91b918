#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "wire/codec/FormatterBase.h"

namespace Tanglow::Common {

// The type table: every record type, the record-array types and int32[][], by row index.
class GeneratedResolverGetFormatterHelper {
public:
    static const std::unordered_map<std::type_index, int>& lookup();
    // A new codec for a type of the table, or none.
    static std::unique_ptr<Net::FormatterBase> GetFormatter(std::type_index type);
};

}  // namespace Tanglow::Common
