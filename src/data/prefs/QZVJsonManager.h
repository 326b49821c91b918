#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "data/prefs/QZVJsonFile.h"
#include "engine/platform/Log.h"

namespace QZV_Script {

// Reads and writes one preference record as a one-line JSON file. Users make one on the spot with
// the folder, the file name and a record, then Save or Load.
//
// A record lists its fields once, in declaration order, as (file name, member) pairs:
//   static constexpr auto Fields() { return std::make_tuple(std::pair{"userLang", &UserLangData::userLang});
//   }
// Field types: std::string, float, int32_t, bool.
//
// A missing file reads as none. So does a file that is not a JSON object (logged); it is kept
// beside as "<name>.damaged" before the next Save replaces it. A file that exists but cannot be read reads as
// none too, and is not saved over in this run (QZVJsonFile::ReadFirstLine). A missing field keeps the
// record's default.
template <class Record>
class QZVJsonManager {
public:
    std::string Instruction = "【使用說明】";
    std::string FolderName;
    std::string FileName;
    Record InputData;
    std::optional<Record> OutputData;

    QZVJsonManager(std::string folderName, std::string fileName, Record type)
        : FolderName(std::move(folderName)),
          FileName(std::move(fileName) + ".json"),
          InputData(std::move(type)) {}

    std::string SaveDataPath() const { return QZVJsonFile::FolderPath(FolderName); }

    bool Save() { return QZVJsonFile::WriteLine(SaveDataPath() + FileName, ToJsonLine(InputData)); }

    std::optional<Record> Load() {
        std::string path = SaveDataPath() + FileName;
        std::string line;
        switch (QZVJsonFile::ReadFirstLine(path, line)) {
            case QZVJsonFile::ReadResult::Missing:
                OutputData.reset();
                break;
            case QZVJsonFile::ReadResult::Unreadable:
                engine::Log::Warning("QZVJsonManager.Load Failed!: " + path +
                                     " cannot be read; using defaults");
                OutputData.reset();
                break;
            case QZVJsonFile::ReadResult::Read:
                OutputData = FromJsonLine(line, FileName);
                if (!OutputData) {
                    engine::Log::Warning("QZVJsonManager.Load Failed!: " + path +
                                         " is not a JSON object; using defaults");
                    QZVJsonFile::KeepDamaged(path);
                }
                break;
        }
        return OutputData;
    }

    // The record as the file's line, without the line end.
    static std::string ToJsonLine(const Record& record) {
        QZVJsonFile::Object out;
        std::apply([&](const auto&... field) { (out.Put(field.first, record.*(field.second)), ...); },
                   Record::Fields());
        return out.Dump();
    }

    // A new record from a line, or none when the line is not a JSON object.
    static std::optional<Record> FromJsonLine(std::string_view line, std::string_view fileName = {}) {
        auto in = QZVJsonFile::Object::Parse(line);
        if (!in) return std::nullopt;
        Record record{};
        std::apply(
            [&](const auto&... field) { (in->Take(field.first, record.*(field.second), fileName), ...); },
            Record::Fields());
        return record;
    }
};

}  // namespace QZV_Script
