#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace QZV_Script {

// The untyped half of a preference file: where it lives, how its one line is read and written,
// and how one field is put into or taken out of the JSON object. QZVJsonManager adds the record.
class QZVJsonFile {
public:
    // A preference line is a handful of fields; anything longer is not one of ours.
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    enum class ReadResult { Missing, Read, Unreadable };

    // The data folder (persistent on phones, the application's own elsewhere), "/", the folder
    // and "/". The folder is created when it does not exist.
    static std::string FolderPath(const std::string& folderName);
    static std::string BaseFolder();

    // Replaces the file with the line and a line end, readable by the user alone; a crash leaves
    // the old file whole. Refused (logged) for a file held by a failed read.
    static bool WriteLine(const std::string& path, const std::string& line);
    // The first line without its line end. Unreadable (logged): exists but cannot be read (not a
    // regular file, no access), or the first line is longer than kMaxLineBytes. An unreadable
    // file is held: no WriteLine replaces it in this run (world), so a first-run default never
    // overwrites settings that were there.
    static ReadResult ReadFirstLine(const std::string& path, std::string& line);
    static bool IsHeld(const std::string& path);

    // A JSON object, or none for anything else (not JSON, an array, a bare value).
    static std::optional<nlohmann::json> ParseObject(std::string_view line);

    static void Put(nlohmann::ordered_json& out, const char* name, const std::string& value);
    static void Put(nlohmann::ordered_json& out, const char* name, float value);
    static void Put(nlohmann::ordered_json& out, const char* name, int32_t value);
    static void Put(nlohmann::ordered_json& out, const char* name, bool value);

    // A missing field leaves the value as it is; a field of another type (or out of range) too,
    // and is logged with the file's name.
    static void Take(const nlohmann::json& in, const char* name, std::string& value, std::string_view file);
    static void Take(const nlohmann::json& in, const char* name, float& value, std::string_view file);
    static void Take(const nlohmann::json& in, const char* name, int32_t& value, std::string_view file);
    static void Take(const nlohmann::json& in, const char* name, bool& value, std::string_view file);

    // One line, no blanks, members in the order they were put.
    static std::string Dump(const nlohmann::ordered_json& object);
};

}  // namespace QZV_Script
