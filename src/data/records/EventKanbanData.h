/*
 * Describes one event board: its texts, its picture names and the ID of its event. JsonFields ties
 * each of these to its JSON key.
 */
#pragma once
#include <string>

#include "engine/json/JsonRecord.h"

// One board of the event table; pictures are asset names.
struct EventKanbanData {
    std::string name;
    std::string name_0;
    // Both flags start true, the opposite of CombatChapterData and MainMenuViewData, so a board
    // built without data is active and interactable.
    bool isActive = true;
    bool isInteractable = true;
    std::string spriteEventKanban;
    std::string spriteRewardPageTitle;
    // Kept as text, the form in which an event ID ends the "home/exchange/" and "home/mall/"
    // paths.
    std::string eventID;
    std::string textRewardPageTitle;
    std::string textRewardPageTitle_0;

    static constexpr auto JsonFields() {
        using R = EventKanbanData;
        return engine::JsonFields(engine::Field("name", &R::name), engine::Field("name_0", &R::name_0),
                                  engine::Field("isActive", &R::isActive),
                                  engine::Field("isInteractable", &R::isInteractable),
                                  engine::Field("spriteEventKanban", &R::spriteEventKanban),
                                  engine::Field("spriteRewardPageTitle", &R::spriteRewardPageTitle),
                                  engine::Field("eventID", &R::eventID),
                                  engine::Field("textRewardPageTitle", &R::textRewardPageTitle),
                                  engine::Field("textRewardPageTitle_0", &R::textRewardPageTitle_0));
    }
};
