#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Popup;
}

// Developer check of one popup's life from the keyboard: G makes it, S shows, H hides, D destroys,
// Q makes, shows and hides at once.
class TestPopupOder : public engine::Component {
public:
    static constexpr const char* kPopupName = "Popup3-2";

    engine::Ref<engine::Popup> popupNews;
    engine::Vector3 vectorPos;
    engine::Vector2 vectorAncPos;

    // Logs the popup's state flags while it exists.
    void DD();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Create();
};
