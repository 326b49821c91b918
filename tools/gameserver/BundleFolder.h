#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qvtools {

// Static files below a root folder. A name from a request is checked before it becomes a path: no
// "..", no absolute path, no backslash, no empty segment, no NUL.
class BundleFolder {
public:
    static constexpr size_t kMaxNameBytes = 1024;
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    enum class Result { Ok, Rejected, NotFound, TooLarge };

    explicit BundleFolder(std::filesystem::path root);

    static bool IsSafeName(std::string_view name);

    const std::filesystem::path& root() const { return root_; }
    bool enabled() const { return !root_.empty(); }
    Result read(std::string_view name, std::string& out) const;

private:
    std::filesystem::path root_;
};

}  // namespace qvtools
