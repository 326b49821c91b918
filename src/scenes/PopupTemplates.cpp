#include "scenes/PopupTemplates.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiStyle.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"

namespace Quorvale {
namespace {

enum class Caption { Confirm, Cancel };

// The engine's template, its buttons captioned with the shell's texts of the moment the popup
// is made. Those texts were looked up once, when the shell was created; content that brings
// its own captions overwrites them.
engine::ObjectTemplate Captioned(const std::string& name, const std::vector<std::string>& labels,
                                 const std::vector<std::string>& buttons, std::vector<Caption> captions) {
    engine::ObjectTemplate plain = engine::UiBuilder::PopupTemplate(name, labels, buttons);
    size_t firstCaption = labels.size();
    return engine::ObjectTemplate(
        name, [plain, firstCaption, captions](engine::World& world) -> engine::Object* {
            engine::Object* root = plain.Instantiate(world);
            engine::Popup* popup = root != nullptr ? root->GetComponent<engine::Popup>() : nullptr;
            if (popup == nullptr) return root;
            // The first text is the popup's title; its first button goes on.
            if (!popup->textSlots.empty())
                engine::UiStyle::SetInk(popup->textSlots.front().get(), engine::UiStyle::Ink::Title);
            if (!popup->buttons.empty())
                engine::UiStyle::SetButton(popup->buttons.front().get(), engine::UiStyle::Tone::Confirm);
            const ::PopupContentDataSystem* texts = GameLoop::PopupContentDataSystem();
            for (size_t i = 0; i < captions.size(); ++i) {
                std::string caption = captions[i] == Caption::Confirm
                                          ? (texts ? texts->confirmCaption() : "Confirm")
                                          : (texts ? texts->cancelCaption() : "Cancel");
                popup->SetText(firstCaption + i, caption);
            }
            return root;
        });
}

}  // namespace

void PopupTemplates::Register(engine::PopupFacility& facility) {
    const std::vector<std::string> labels{"Title", "Memo", "Code"};
    const std::vector<std::string> one{"Button0"};
    const std::vector<std::string> two{"Button0", "Button1"};
    facility.RegisterTemplate(Captioned("PopupError", labels, one, {Caption::Confirm}));
    facility.RegisterTemplate(Captioned("PopupEvent", labels, one, {Caption::Confirm}));
    facility.RegisterTemplate(Captioned("PopupConnection", labels, two, {Caption::Confirm, Caption::Cancel}));
    facility.RegisterTemplate(Captioned("UIPopupEvent", labels, two, {Caption::Confirm, Caption::Cancel}));
}

}  // namespace Quorvale
