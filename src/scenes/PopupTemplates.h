#pragma once

namespace engine {
class PopupFacility;
}

namespace Quorvale {

// The game's popup templates. Text slots: 0 title, 1 memo, 2 error code, then the captions of
// the buttons in order. One button: "PopupError", "PopupEvent"; two: "PopupConnection",
// "UIPopupEvent". The buttons read "Confirm" (and "Cancel" on the second) in the language the
// shell was created with, until the content sets its own captions.
class PopupTemplates {
public:
    static void Register(engine::PopupFacility& facility);
};

}  // namespace Quorvale
