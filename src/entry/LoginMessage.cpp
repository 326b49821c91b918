/*
 * Fills the announcement panel with its text and date, and passes a press of the close button,
 * with the toggle's state, to closeCb.
 */
#include "entry/LoginMessage.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

void LoginMessage::SetMessage(const std::string& text, const std::string& date) {
    static_assert(kMaxContentBytes == Message_JsonBundle::kMaxTextBytes,
                  "CutText cuts at the record's limit");
    if (content != nullptr) content->text = Message_JsonBundle::CutText(text);
    for (size_t i = 0; i < date.size() && i < numbers.size(); ++i) {
        if (numbers[i] != nullptr) numbers[i]->text = std::string(1, date[i]);
    }
}

void LoginMessage::init() {
    if (closeBtn == nullptr) return;
    // closeCb is looked up at the press, so it may be assigned after init has run.
    closeBtn->onClick.AddListener([self = engine::Ref<LoginMessage>(this)] {
        LoginMessage* me = self.get();
        if (me == nullptr || !me->closeCb) return;
        me->closeCb(me->cg, me->notOpen != nullptr && me->notOpen->isOn());
    });
}
