/*
 * Ties an icon button to the picture and text found on its object at creation, so that SetDetail
 * can refill them and SetEvent can add click handlers.
 */
#include "shell/widgets/Btn_forShowInfo.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

void Btn_forShowInfo::OnCreate() {
    // The button's own picture is its image; without a button the icon stays as the scene set it.
    if (GetComponent<engine::Button>() != nullptr) {
        if (auto* image = GetComponent<engine::Image>()) icon = image;
    } else {
        engine::Log::Warning("Btn_forShowInfo: no button on " + object()->name());
    }
    if (auto* text = object()->GetComponentInChildren<engine::Label>()) desrip = text;
}

void Btn_forShowInfo::SetEvent(std::function<void()> inputevent) {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(std::move(inputevent));
}

void Btn_forShowInfo::SetDetail(const std::string& inputicon, const std::string& txt) {
    // Either part may be missing; the other one is still filled.
    if (engine::Image* image = icon.get()) image->sprite = inputicon;
    if (engine::Label* text = desrip.get()) text->text = txt;
}
