/*
 * Checks a requested name, then reads the matching file below the root into a string, with the
 * outcome given as a Result.
 */
#include "gameserver/BundleFolder.h"

#include <fstream>
#include <system_error>

namespace qvtools {

BundleFolder::BundleFolder(std::filesystem::path root) : root_(std::move(root)) {}

bool BundleFolder::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    if (name.front() == '/' || name.back() == '/') return false;
    // Broader than a check per segment: "a..b" is refused as well.
    if (name.find("..") != std::string_view::npos) return false;
    if (name.find("//") != std::string_view::npos) return false;
    if (name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    return true;
}

BundleFolder::Result BundleFolder::read(std::string_view name, std::string& out) const {
    if (!IsSafeName(name)) return Result::Rejected;
    if (!enabled()) return Result::NotFound;
    // Joining a path that starts with '/' would discard root_, which is one reason the name check
    // comes first.
    std::filesystem::path file = root_ / std::filesystem::path(std::string(name));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return Result::NotFound;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Result::NotFound;
    // A file of exactly kMaxFileBytes is still read.
    if (size > kMaxFileBytes) return Result::TooLarge;
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result::NotFound;
    out.assign(static_cast<size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    // Keeps what was really read, should the file have shrunk since its size was taken.
    out.resize(static_cast<size_t>(in.gcount()));
    return Result::Ok;
}

}  // namespace qvtools
