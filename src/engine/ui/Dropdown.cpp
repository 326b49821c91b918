/*
 * Keeps a list of options and the index of the chosen one, and copies that option to the caption
 * widgets after each change.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine {

int Dropdown::Clamp(int v) const {
    // Without options the upper bound would be -1, below the lower one, so 0 stands for no choice.
    if (options_.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetOptions(std::vector<Option> options) {
    options_ = std::move(options);
    // The index may shrink without onValueChanged: 4 becomes 1 with two options.
    value_ = Clamp(value_);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options_.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    v = Clamp(v);
    // Compared after clamping, so SetValue(9) on three options with 2 chosen notifies nobody.
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamp(v);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Indexing relies on value_ having been clamped to the current options.
    const Option* chosen = options_.empty() ? nullptr : &options_[static_cast<size_t>(value_)];
    if (TextGraphic* t = captionText.get()) t->text = chosen ? chosen->text : std::string();
    if (Image* i = captionImage.get()) i->sprite = chosen ? chosen->sprite : std::string();
}

}  // namespace engine
