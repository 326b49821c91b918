#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/prefs/UserLangData.h"
#include "engine/json/JsonRecord.h"

namespace QZV_Script {
template <class Record>
class QZVJsonManager;
}  // namespace QZV_Script

namespace Quorvale {

// Base of the data records: display texts with their language keys, numbers and the picture.
// Pictures, sounds and object templates are held by asset name; empty means none.
class IDataBase {
public:
    virtual ~IDataBase() = default;

    std::string Name;
    std::string Name_0;
    std::string Description;
    std::string Description_0;
    int32_t ID = 0;
    int32_t UUID = 0;
    std::string icon;

    // Fields of the text-replacement idiom; no operation of the records uses them, and they are
    // not part of the member table. Both start as none.
    std::shared_ptr<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;

    static constexpr auto JsonFields() {
        using R = IDataBase;
        return engine::JsonFields(
            engine::Field("Name", &R::Name), engine::Field("Name_0", &R::Name_0),
            engine::Field("Description", &R::Description), engine::Field("Description_0", &R::Description_0),
            engine::Field("ID", &R::ID), engine::Field("UUID", &R::UUID), engine::Field("icon", &R::icon));
    }
};

using IDataBasePtr = std::shared_ptr<IDataBase>;

}  // namespace Quorvale
