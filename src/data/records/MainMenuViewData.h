#pragma once
#include <functional>
#include <string>

#include "engine/json/JsonRecord.h"

// One button of the main-menu table; the picture is an asset name. The action is set in code, not
// stored with the table.
struct MainMenuViewData {
    bool isActive = false;
    bool isInteractable = false;
    std::string spriteBtn;
    std::string nameBtn;
    std::function<void()> action;

    static constexpr auto JsonFields() {
        using R = MainMenuViewData;
        return engine::JsonFields(
            engine::Field("isActive", &R::isActive), engine::Field("isInteractable", &R::isInteractable),
            engine::Field("spriteBtn", &R::spriteBtn), engine::Field("nameBtn", &R::nameBtn));
    }
};
