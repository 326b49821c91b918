/*
 * Shows and hides one object; in chapter mode it also polls the engine each frame for progress.
 */
#include "engine/scenario/ScenarioView.h"

#include <string>

#include "engine/scenario/ScenarioEngine.h"
#include "engine/ui/Label.h"

namespace engine {

void ScenarioView::Open() {
    mode_ = Mode::Plain;
    object()->SetActive(true);
}

void ScenarioView::OpenChapterMode() {
    mode_ = Mode::Chapter;
    object()->SetActive(true);
}

void ScenarioView::Close() {
    // Closing a hidden view does nothing, so onClose is raised once per opening.
    if (!object()->activeSelf()) return;
    object()->SetActive(false);
    onClose.Invoke();
}

bool ScenarioView::isOpen() const { return object()->activeInTree(); }

void ScenarioView::OnFrame() {
    if (mode_ != Mode::Chapter) return;
    ScenarioEngine* e = engine.get();
    if (e == nullptr) return;
    if (Label* label = progressLabel.get()) {
        label->text = std::to_string(e->downloadedCount()) + "/" + std::to_string(e->downloadTotal());
    }
    // Opened while no download runs, a chapter-mode view closes on its first frame step.
    if (!e->isDownloading()) Close();
}

}  // namespace engine
