/*
 * Checks a file's size before loading it into memory, then parses it without exceptions, so a
 * missing, oversized or malformed file ends in an empty result and a reason.
 */
#include "gameserver/ContentFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace qvtools {

std::optional<nlohmann::json> ContentFile::Read(const std::filesystem::path& file, size_t limit,
                                                std::string* error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > limit) {
        if (error) *error = ec ? "cannot read " + file.string() : file.string() + " is too large";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The false turns a parse error into a discarded value instead of an exception.
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    if (value.is_discarded()) {
        if (error) *error = file.string() + " is not JSON";
        return std::nullopt;
    }
    return value;
}

}  // namespace qvtools
