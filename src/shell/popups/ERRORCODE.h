#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The client's own error codes ("E-ddd-dd") and their messages, built once on first use.
class ERRORCODE {
public:
    static const ERRORCODE& Instance();

    // The message of a code; none (logged) for a code the table lacks.
    std::optional<std::string> Lookup(const std::string& code) const;
    // Entries in table order.
    const std::vector<std::pair<std::string, std::string>>& CODE() const { return code_; }

private:
    ERRORCODE();
    std::vector<std::pair<std::string, std::string>> code_;
};
