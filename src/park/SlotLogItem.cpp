/*
 * Fills one log row from its entry: a nonzero count shows the prize's name and amount, a zero
 * count a fixed text without an amount.
 */
#include "park/SlotLogItem.h"

#include <cstdio>
#include <string>

#include "data/lang/LanguageManager.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/IDataBase.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Label.h"
#include "park/SlotLog_JsonBundle.h"

void SlotLogItem::SetLog(const SlotLog_JsonBundle& data) {
    isSet = true;
    if (logTime != nullptr) {
        // A time that does not parse falls back to a default DateTime, so the label still gets a
        // stamp. March 7, 9:05 prints as 03/07 above 09:05.
        engine::DateTime at = engine::DateTime::Parse(data.time).value_or(engine::DateTime{});
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%02d/%02d\n%02d:%02d", at.month, at.day, at.hour, at.minute);
        logTime->text = stamp;
    }
    LanguageManager* lang = LanguageManager::Instance();
    if (data.count != 0) {
        Quorvale::DataBaseManager* tables = Quorvale::DataBaseManager::Instance;
        Quorvale::IDataBasePtr record =
            tables != nullptr ? tables->GetIDataBaseByIdAndType(data.id, data.item_type) : nullptr;
        if (record != nullptr && itemName != nullptr) {
            // The record's own name where the texts have none, as the wheel shows it.
            std::string text = lang != nullptr ? lang->GetText(record->Name_0) : "";
            itemName->text = text.empty() ? record->Name : text;
        }
        if (itemCount != nullptr) itemCount->text = "x" + std::to_string(data.count);
        return;
    }
    // Clears the amount, so a row that showed a prize before does not keep its old count.
    if (itemCount != nullptr) itemCount->text.clear();
    if (itemName != nullptr && lang != nullptr) itemName->text = lang->GetText("Patronage");
}
