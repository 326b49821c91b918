#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "net/http/Message_JsonBundle.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class Toggle;
}  // namespace engine

// The daily announcement's panel over the login screen: the text, the date one character to a
// label, a "do not show today" toggle and the close button, whose press goes to closeCb.
class LoginMessage : public engine::Component {
public:
    // The server's text is cut here, on a character boundary.
    static constexpr size_t kMaxContentBytes = Message_JsonBundle::kMaxTextBytes;

    engine::CanvasGroup* cg = nullptr;
    engine::Label* title = nullptr;
    engine::Label* content = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Toggle* notOpen = nullptr;
    std::function<void(engine::CanvasGroup*, bool)> closeCb;
    std::vector<engine::Label*> numbers;

    // The date's characters fill the labels from the first, as far as both reach; labels past the
    // date keep what they show.
    void SetMessage(const std::string& content, const std::string& date);
    void init();
};
