#include "scenes/PopupTemplates.h"

#include "engine/popups/PopupFacility.h"
#include "engine/ui/UiBuilder.h"

namespace Quorvale {

void PopupTemplates::Register(engine::PopupFacility& facility) {
    const std::vector<std::string> labels{"Title", "Memo", "Code"};
    facility.RegisterTemplate(engine::UiBuilder::PopupTemplate("PopupError", labels, {"Button0"}));
    facility.RegisterTemplate(engine::UiBuilder::PopupTemplate("PopupEvent", labels, {"Button0"}));
    facility.RegisterTemplate(engine::UiBuilder::PopupTemplate("PopupConnection", labels, {"Button0", "Button1"}));
    facility.RegisterTemplate(engine::UiBuilder::PopupTemplate("UIPopupEvent", labels, {"Button0", "Button1"}));
}

}  // namespace Quorvale
