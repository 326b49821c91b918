#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvtools {

// The fields of an application/x-www-form-urlencoded body or a query, decoded ("+" is a space).
class FormFields {
public:
    static constexpr size_t kMaxFields = 64;

    // Nothing for a malformed escape or more than kMaxFields fields.
    static std::optional<FormFields> Parse(std::string_view text);

    bool has(std::string_view name) const;
    std::string value(std::string_view name) const;  // the first value, or empty

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace qvtools
