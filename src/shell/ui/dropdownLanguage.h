#pragma once
#include <optional>
#include <string>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"

// The language drop-down. Its options are English, simplified and traditional Chinese, in that
// order, so an option's index is the choice's code. Picking one stores the choice, reloads the
// language table and goes back to the login scene, so every screen is built again in it.
class dropdownLanguage : public engine::Component {
public:
    void DropdownValueChanged(int value);

    std::string folderName = "Scripts/00.Core/JsonData";
    const std::optional<UserLangData>& userLangData() const { return _userlangdata; }

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::Dropdown> m_Dropdown;
    engine::Ref<engine::Label> m_Text;  // not used
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
};
