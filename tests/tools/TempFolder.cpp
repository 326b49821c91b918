/*
 * Gives a test a folder of its own, writes files into it and deletes it when the object ends.
 */
#include "TempFolder.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

namespace qvtest {

TempFolder::TempFolder() {
    // The process id separates test programs running at once, and the counter separates folders
    // within one program.
    static std::atomic<unsigned> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("qv-tools-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left its folder behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::write(const std::string& relative, const std::string& content) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

}  // namespace qvtest
