/*
 * Shows one page of a set, hides the others and restyles the tab buttons to match. It keeps no
 * record of the page shown before: everything is first set to hidden or idle, then the chosen page
 * and tab are set on top, so that order matters.
 */
#include "shell/placeholders/PageTabs.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {
// Image and label are handled apart: with only one sprite in the list, asking for sprite 1 leaves
// the image alone but still recolours the label.
void Style(engine::Button* tab, const std::vector<std::string>& sprites, size_t sprite,
           engine::Color colour) {
    if (tab == nullptr) return;
    if (auto* image = tab->GetComponent<engine::Image>(); image != nullptr && sprite < sprites.size()) {
        image->sprite = sprites[sprite];
    }
    if (auto* label = tab->object()->GetComponentInChildren<engine::Label>()) label->color = colour;
}
}  // namespace

void PageTabs::SelectPage(int index, const std::vector<engine::Ref<engine::Object>>& pages,
                          const std::vector<engine::Ref<engine::Button>>& tabs,
                          const std::vector<std::string>& sprites, const char* owner) {
    // Tested before anything changes, so a bad index leaves the current page showing.
    if (index < 0 || static_cast<size_t>(index) >= pages.size()) {
        engine::Log::Error(std::string(owner) + ".SelectPage: no page " + std::to_string(index));
        return;
    }
    for (const auto& page : pages) {
        if (engine::Object* o = page.get()) o->SetActive(false);
    }
    for (const auto& tab : tabs) Style(tab.get(), sprites, 0, {0.31f, 0.83f, 0.98f, 1.f});
    if (engine::Object* o = pages[static_cast<size_t>(index)].get()) o->SetActive(true);
    // There may be fewer tabs than pages: with 3 pages and 2 tabs, index 2 shows its page and
    // leaves both tabs idle.
    if (static_cast<size_t>(index) < tabs.size()) {
        Style(tabs[static_cast<size_t>(index)].get(), sprites, 1, {0.8f, 0.32f, 0.f, 1.f});
    }
}
