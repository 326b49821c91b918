/*
 * Looks up a recorded request's headers by scanning the list from the front, with letter case
 * ignored.
 */
#include "gameserver/RecordedRequest.h"

#include <algorithm>
#include <cctype>

namespace qvtools {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a byte above 0x7F would be
               // where char is signed.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool RecordedRequest::hasHeader(std::string_view name) const { return headerCount(name) > 0; }

std::string RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    // A header sent with an empty value reads the same; hasHeader tells the two apart.
    return {};
}

size_t RecordedRequest::headerCount(std::string_view name) const {
    return static_cast<size_t>(std::count_if(headers.begin(), headers.end(),
                                             [&](const auto& h) { return SameName(h.first, name); }));
}

}  // namespace qvtools
