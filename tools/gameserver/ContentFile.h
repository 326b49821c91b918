#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qvtools {

// A content file of the server's world (tables, prizes, offers) read whole as JSON.
class ContentFile {
public:
    // None, with the reason in error, when the file cannot be read, is larger than limit bytes or is
    // not JSON.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file, size_t limit,
                                              std::string* error);
};

}  // namespace qvtools
