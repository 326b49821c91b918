#pragma once
#include "engine/core/Component.h"

namespace engine {
class Label;
}
struct SlotLog_JsonBundle;

// One row of the slot machine's log.
class SlotLogItem : public engine::Component {
public:
    engine::Label* logTime = nullptr;
    engine::Label* itemName = nullptr;
    engine::Label* itemCount = nullptr;
    bool isSet = false;

    void SetLog(const SlotLog_JsonBundle& data);
};
