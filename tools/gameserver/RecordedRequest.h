#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvtools {

// One request as the local game server received it.
struct RecordedRequest {
    std::string method;
    std::string target;  // as sent on the request line: path and query, still percent-encoded
    std::string path;    // decoded, without the query
    std::string query;   // after "?", still encoded; empty when none
    // Names and values as sent, in the HTTP library's order (by name), not the wire order.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Header names compare case-insensitively, as HTTP wants.
    bool hasHeader(std::string_view name) const;
    std::string header(std::string_view name) const;  // first value, or empty
    size_t headerCount(std::string_view name) const;
};

}  // namespace qvtools
