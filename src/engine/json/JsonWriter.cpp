/*
 * Turns a JSON tree into one line of text and widens floats by way of their shortest decimal form.
 */
#include "engine/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

std::string JsonWriter::Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

double JsonWriter::FloatAsDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    // The last byte is held back for the terminator that strtod needs.
    auto result = std::to_chars(text, text + sizeof(text) - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace engine
