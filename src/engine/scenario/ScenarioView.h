#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Label;
class ScenarioEngine;

// One of the script player's views (title, load-wait, main game): open shows its object, close
// hides it and raises the close event. The load-wait view, opened in its chapter mode, shows the
// engine's download and closes itself once the download has ended.
class ScenarioView : public Component {
public:
    enum class Mode { Plain, Chapter };

    UiEvent<> onClose;
    Ref<ScenarioEngine> engine;  // the load-wait view's engine
    Ref<Label> progressLabel;    // "3/5": files fetched of the download

    void Open();
    void OpenChapterMode();
    void Close();
    bool isOpen() const;
    Mode mode() const { return mode_; }

protected:
    void OnFrame() override;

private:
    Mode mode_ = Mode::Plain;
};

}  // namespace engine
