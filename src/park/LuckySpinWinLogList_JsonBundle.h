#pragma once
#include <vector>

#include "engine/json/JsonRecord.h"
#include "park/LuckySpinWinLog_JsonBundle.h"

// A wrapped win log; the server sends the bare array instead, so no reply reads this.
struct LuckySpinWinLogList_JsonBundle {
    std::vector<LuckySpinWinLog_JsonBundle> logs;

    static constexpr auto JsonFields() {
        using R = LuckySpinWinLogList_JsonBundle;
        return engine::JsonFields(engine::Field("logs", &R::logs));
    }
};
