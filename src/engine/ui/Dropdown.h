#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A choice among options. The value is an option index, kept within the options (0 when there
// are none); a new value notifies onValueChanged. The caption shows the chosen option.
// Headless, the option list does not open on a click: a player's pick is SetValue (UiDriver::Pick).
class Dropdown : public Selectable {
public:
    struct Option {
        std::string text;
        std::string sprite;
    };

    UiEvent<int> onValueChanged;
    Ref<TextGraphic> captionText;
    Ref<Image> captionImage;

    const std::vector<Option>& options() const { return options_; }
    void SetOptions(std::vector<Option> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

private:
    int Clamp(int v) const;
    std::vector<Option> options_;
    int value_ = 0;
};

}  // namespace engine
