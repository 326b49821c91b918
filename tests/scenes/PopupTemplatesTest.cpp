/*
 * Checks the popup templates that the game registers with the popup facility: their slot and
 * button counts, their default captions and the captions given by content. Each test registers the
 * templates in its own world and then works through a table of template names. Popups are hidden
 * again after each row, so one row's popup is not left showing for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "scenes/PopupTemplates.h"
#include "support/UiTest.h"

namespace {

class PopupTemplatesTest : public qvtest::UiTest {};

TEST_F(PopupTemplatesTest, GameTemplatesHaveTheirSlotsAndButtons) {
    auto& popups = world().Service<engine::PopupFacility>();
    Quorvale::PopupTemplates::Register(popups);
    struct Case {
        const char* name;
        size_t buttons;
    };
    for (Case c : {Case{"PopupError", 1}, Case{"PopupEvent", 1}, Case{"PopupConnection", 2},
                   Case{"UIPopupEvent", 2}}) {
        engine::Popup* p = popups.Get(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->buttonCount(), c.buttons) << c.name;
        // Three slots come before the captions (title, memo, code), followed by one per button: 3
        // + 1 = 4 for PopupError, 3 + 2 = 5 for PopupConnection.
        EXPECT_EQ(p->textSlotCount(), 3 + c.buttons) << c.name;
        p->Hide(false);
    }
    // The error content's fifth text has no slot in a one-button popup and is left alone.
    int pressed = 0;
    // One callback is given for the one button. It counts its calls, so a press handled twice
    // would show as 2.
    engine::Popup* error =
        popups.Show("PopupError", {{"Tip", "Memo", "E-1", "Retry", "Cancel"}, {[&] { ++pressed; }}});
    stepFrames(10);
    // Compared as a whole, so a popup left open from the loop above or a stray "Cancel" would fail
    // here.
    EXPECT_EQ(driver().Dump(),
              "canvas Popups\n"
              "  popup PopupError\n"
              "    label Panel/Title: Tip\n"
              "    label Panel/Memo: Memo\n"
              "    label Panel/Code: E-1\n"
              "    button Panel/Button0: Retry\n");
    Press("Popups/PopupError/Panel/Button0");
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(error->isShown());
}

// Without a shell the buttons read the English defaults; content captions replace them.
TEST_F(PopupTemplatesTest, ButtonsHaveDefaultCaptionsUntilTheContentSetsItsOwn) {
    auto& popups = world().Service<engine::PopupFacility>();
    Quorvale::PopupTemplates::Register(popups);
    struct Case {
        const char* name;
        std::vector<std::string> captions;
    };
    for (const Case& c :
         {Case{"PopupError", {"Confirm"}}, Case{"PopupEvent", {"Confirm"}},
          Case{"PopupConnection", {"Confirm", "Cancel"}}, Case{"UIPopupEvent", {"Confirm", "Cancel"}}}) {
        // Three texts fill slots 0 to 2 and leave the caption slots from 3 on without content, so
        // the defaults have to show.
        engine::Popup* bare = popups.Show(c.name, {{"Tip", "Memo", ""}, {}});
        ASSERT_NE(bare, nullptr) << c.name;
        for (size_t i = 0; i < c.captions.size(); ++i) EXPECT_EQ(bare->text(3 + i), c.captions[i]) << c.name;
        bare->Hide(false);

        engine::Popup* own = popups.Show(c.name, {{"Tip", "Memo", "", "Yes", "No"}, {}});
        EXPECT_EQ(own->text(3), "Yes") << c.name;
        // Slot 4 exists just in the two-button templates, so it is read for those alone.
        if (c.captions.size() == 2) {
            EXPECT_EQ(own->text(4), "No") << c.name;
        }
        own->Hide(false);
    }
}

}  // namespace
