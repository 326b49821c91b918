/*
 * Holds the member list of a toggle group and switches the other members off when one comes on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* toggle) {
    if (toggle == nullptr) return;
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
        toggles_.emplace_back(toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // A copy: a listener may register another toggle.
    std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& ref : members) {
        Toggle* other = ref.get();
        // The list has no removal, so a toggle whose group has since changed is still in it and is
        // skipped.
        if (other != nullptr && other != toggle && other->group.get() == this) other->SetIsOn(false);
    }
}

}  // namespace engine
