#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"

namespace Quorvale {

// The one way a content file (tables, server lists, boot settings) becomes a record: a bounded
// read, then the engine's JSON record reader. Every failure is logged; the output is then left as
// it was.
class ContentRecord {
public:
    // Content files are editor-made and small; anything larger is not one of ours.
    static constexpr size_t kMaxFileBytes = engine::FileRead::kMaxFileBytes;

    // The file's text; false (logged) when it is missing, not a regular file or over kMaxFileBytes.
    static bool ReadText(const std::string& path, std::string& text);

    // A record (a top-level object) or a list of records (a top-level array) from text. On
    // failure the log line is "<owner>: <source> is not <what>".
    template <class R>
    static bool Parse(std::string_view text, std::string_view source, R& out, std::string_view owner,
                      std::string_view what) {
        if (engine::JsonReader::Read(text, out)) return true;
        return NotRead(source, owner, what);
    }
    template <class R>
    static bool Parse(std::string_view text, std::string_view source, std::vector<R>& out,
                      std::string_view owner, std::string_view what) {
        if (engine::JsonReader::ReadArray(text, out)) return true;
        return NotRead(source, owner, what);
    }

    template <class R>
    static bool Read(const std::string& path, R& out, std::string_view owner, std::string_view what) {
        std::string text;
        return ReadText(path, text) && Parse(text, path, out, owner, what);
    }

private:
    static bool NotRead(std::string_view source, std::string_view owner, std::string_view what);
};

}  // namespace Quorvale
