#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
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

    // A line that was read but is not one of ours (not JSON, cut short, empty) is kept beside as
    // "<path>.damaged" (one copy; a later damaged file replaces it) before anything may write
    // over it, and the log says so. When even that fails, the file is held.
    static void KeepDamaged(const std::string& path);

    // The JSON object of one line. The JSON library stays out of this header: it is included
    // wherever a preference record is.
    class Object {
    public:
        Object();
        ~Object();
        Object(Object&&) noexcept;
        Object& operator=(Object&&) noexcept;

        // None for anything but a JSON object (not JSON, an array, a bare value).
        static std::optional<Object> Parse(std::string_view line);

        void Put(const char* name, const std::string& value);
        void Put(const char* name, float value);
        void Put(const char* name, int32_t value);
        void Put(const char* name, bool value);

        // A missing field leaves the value as it is; a field of another type (or out of range)
        // too, and is logged with the file's name.
        void Take(const char* name, std::string& value, std::string_view file) const;
        void Take(const char* name, float& value, std::string_view file) const;
        void Take(const char* name, int32_t& value, std::string_view file) const;
        void Take(const char* name, bool& value, std::string_view file) const;

        // One line, no blanks, members in the order they were put.
        std::string Dump() const;

    private:
        struct Impl;
        std::unique_ptr<Impl> impl_;
    };
};

}  // namespace QZV_Script
