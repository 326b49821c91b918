/*
 * Reads content files within the size limit and turns each kind of failure into a log line. The
 * templates in the header call these two helpers, so callers need only test the returned bool.
 */
#include "data/content/ContentRecord.h"

namespace Quorvale {

bool ContentRecord::ReadText(const std::string& path, std::string& text) {
    auto read = engine::FileRead::Whole(path, text, kMaxFileBytes);
    if (read) return true;
    switch (read.status) {
        case engine::FileReadStatus::Missing:
            engine::Log::Error("content file missing: " + path);
            break;
        case engine::FileReadStatus::TooLarge:
            engine::Log::Error("content file too large: " + read.reason);
            break;
        default:
            engine::Log::Error("content file not read: " + read.reason);
            break;
    }
    return false;
}

// Returns false in every case, so that Parse can log and fail in one statement.
bool ContentRecord::NotRead(std::string_view source, std::string_view owner, std::string_view what) {
    engine::Log::Error(std::string(owner) + ": " + std::string(source) + " is not " + std::string(what));
    return false;
}

}  // namespace Quorvale
