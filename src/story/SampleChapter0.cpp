/*
 * Runs a chapter load as one coroutine task: it checks the index, waits until the script player's
 * settings are imported, loads the chapter if the player does not have it, rebuilds the layers and
 * starts the downloads. The last step is not awaited here: a listener on the load-wait view opens
 * the main view and jumps to the label when that view closes. Early exits go through Fail, which
 * logs the reason and raises it to the scene.
 */
#include "story/SampleChapter0.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/scenario/ScenarioLayers.h"
#include "engine/scenario/ScenarioView.h"
#include "engine/tasks/Waits.h"

using engine::Log;

engine::ScenarioEngine* SampleChapter0::Engine() {
    if (!engine) engine = world().FindFirstComponent<engine::ScenarioEngine>();
    return engine.get();
}

void SampleChapter0::OnClickDownLoadChpater(int chapterIndex) { StartTask(LoadChaptersAsync(chapterIndex)); }

void SampleChapter0::Fail(const std::string& why) {
    Log::Error("SampleChapter0: " + why);
    onLoadFailed.Invoke(why);
}

engine::Task SampleChapter0::LoadChaptersAsync(int chapterIndex) {
    // The two lists are parallel, so the index must lie in both: with 3 URLs and 2 labels, index 2
    // stops here.
    if (chapterIndex < 0 || static_cast<size_t>(chapterIndex) >= chapterUrlList.size() ||
        static_cast<size_t>(chapterIndex) >= startLabel.size()) {
        co_await engine::NextFrame();
        Fail("no chapter at index " + std::to_string(chapterIndex));
        co_return;
    }
    engine::ScenarioEngine* e = Engine();
    if (e == nullptr) {
        co_await engine::NextFrame();
        Fail("no script player");
        co_return;
    }
    const std::string url = chapterUrlList[chapterIndex];
    co_await engine::WaitUntil([this] { return engine && engine->settingData.hasImportedSet(); });

    if (!engine->HasChapter(url)) {
        std::shared_ptr<const engine::ScenarioEngine::Operation> load = engine->LoadChapter(url);
        // The lambda holds its own share of the operation, so the result outlives the wait and can
        // still be read after it.
        engine::WaitUntil loaded([load] { return load->done; });
        co_await loaded;
        // The player may have gone during the wait, so the reference is tested again before use.
        if (!engine || !load->ok) {
            co_await engine::NextFrame();
            Fail("chapter " + url + " did not load");
            co_return;
        }
    }
    e = engine.get();
    if (engine::ScenarioLayers* layers = e->layers.get()) layers->Rebuild(e->settingData.layerSetting);
    for (const auto& file : e->FilesInUse()) {
        if (file.kind != engine::ScenarioFile::Kind::Asset) Log::Error("Not Support Type");
    }
    Log::Info("DownLoad Size = 0");
    e->DownloadAll();
    if (engine::ScenarioView* t = title.get()) t->Close();
    engine::ScenarioView* wait = loadWait.get();
    if (wait == nullptr) {
        co_await engine::NextFrame();
        Fail("no load-wait view");
        co_return;
    }
    wait->OpenChapterMode();
    // Listeners left by an earlier load would also jump on this close, each to its own label.
    wait->onClose.RemoveAllListeners();
    // The listener runs after this task has ended, so it carries a checked reference and its own
    // copy of the label.
    engine::Ref<SampleChapter0> self(this);
    const std::string label = startLabel[chapterIndex];
    wait->onClose.AddListener([self, label] {
        SampleChapter0* loader = self.get();
        if (loader == nullptr) return;
        if (engine::ScenarioView* main = loader->mainGame.get()) main->Open();
        if (engine::ScenarioEngine* player = loader->engine.get()) player->Jump(label);
    });
}
