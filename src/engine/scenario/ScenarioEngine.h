#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scenario/ChapterData.h"
#include "engine/scenario/ScenarioFetcher.h"
#include "engine/scenario/ScenarioParameters.h"
#include "engine/scenario/ScenarioSettingData.h"

namespace engine {

class Label;
class ScenarioLayers;
class ScenarioTapReceiver;

// The script player's engine object. It holds the chapters it has loaded (by URL), their
// parameters, the files they use, and plays one scenario at a time: a text line shows and waits for
// a background tap, a pause waits for a resume, a call runs a registered (object, method) pair,
// and the end (or the last line) ends it. A pause and the end switch the tap receiver off, so a
// story that waits or is over never covers the screen. Everything from outside is bounded by the limits below
// and by ChapterParser's.
class ScenarioEngine : public Component {
public:
    static constexpr uint64_t kMaxFileBytes = 8u << 20;       // one file of a chapter's data
    static constexpr uint64_t kMaxDownloadBytes = 32u << 20;  // all files of one download
    static constexpr uint64_t kMaxSettingBytes = 16u << 10;
    static constexpr size_t kMaxHeldChapters = 64;
    static constexpr size_t kMaxLayers = 32;
    static constexpr float kFetchTimeoutSeconds = 30.f;  // unscaled
    static constexpr const char* kSettingFile = "setting.txt";

    // A frame-stepped operation's outcome, for a task to wait on.
    struct Operation {
        bool done = false;
        bool ok = false;
        std::string error;
    };
    using CallHandler = std::function<void(const ScenarioCommand&)>;

    std::string serverUrl;    // the scenario folder, ending in "/"
    std::string cacheFolder;  // downloads land below it; empty: "<data folder>/scenario"
    std::shared_ptr<ScenarioFetcher> fetcher;
    ScenarioSettingData settingData;
    Ref<ScenarioLayers> layers;  // the graphics manager
    Ref<ScenarioTapReceiver> tapReceiver;
    Ref<Label> lineLabel;  // the main game view's text
    std::string startLabel;

    ScenarioParameters& parameters() { return parameters_; }
    const ScenarioParameters& parameters() const { return parameters_; }

    // The engine load: fetches kSettingFile from the server folder into the setting data
    // ("set NAME" and "layers A,B,..." lines). A failure calls onFailed with the reason.
    void LoadEngine(std::function<void(const std::string&)> onFailed);

    bool HasChapter(const std::string& url) const;
    // Loads and parses the chapter at url; a held chapter is not fetched again, a chapter being
    // loaded is awaited, not fetched twice.
    std::shared_ptr<const Operation> LoadChapter(const std::string& url);
    int chapterFetches() const { return chapterFetches_; }

    // The files the held chapters use, each once, in load order.
    std::vector<ScenarioFile> FilesInUse() const;
    // Fetches every file in use into the cache folder; a file that an earlier download is still
    // fetching is left to it. An unsafe name, a failed fetch, a file over
    // kMaxFileBytes or past kMaxDownloadBytes in all is logged and skipped; the download ends all
    // the same.
    void DownloadAll();
    bool isDownloading() const { return downloading_ > 0; }
    int downloadedCount() const { return downloaded_; }
    int downloadTotal() const { return downloadTotal_; }
    std::string CachePath(const std::string& fileName) const;

    // Starts the scenario at a label of the held chapters (the latest loaded first). False, logged,
    // when no chapter holds it.
    bool Jump(const std::string& label);
    bool JumpToStartLabel() { return Jump(startLabel); }
    // Goes on after a pause; false when nothing is paused.
    bool Resume();
    void End();
    bool isEndOrPause() const { return state_ != State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isPlaying() const { return state_ == State::Playing; }
    // Counts jumps and resumes: each starts a new run of the scenario.
    uint64_t runSerial() const { return runSerial_; }
    const std::string& currentLine() const { return line_; }
    const std::string& currentLabel() const { return label_; }
    void OnBackgroundTap();

    // Only registered pairs can be called from a scenario; the target object's name is the call's
    // first cell. A pair whose object is gone, or an unknown pair, is logged and skipped.
    void RegisterCall(Object* target, const std::string& method, CallHandler handler);
    void UnregisterCalls(const std::string& objectName);
    // Runs a registered pair as a scenario's call would.
    bool Call(const ScenarioCommand& command);

protected:
    void OnDestroy() override;

private:
    enum class State { Ended, Playing, Paused };
    struct HeldChapter {
        std::string url;
        ChapterData data;
    };
    struct Registered {
        Ref<Object> target;
        CallHandler handler;
    };
    struct FetchState;

    Task FetchTask(std::string url, std::shared_ptr<FetchState> state, uint64_t maxBytes);
    Task LoadChapterTask(std::string url, std::shared_ptr<Operation> op);
    Task LoadEngineTask(std::function<void(const std::string&)> onFailed);
    Task DownloadTask(std::vector<ScenarioFile> files);
    void Run();
    void ShowLine(const std::string& text);

    ScenarioParameters parameters_;
    std::vector<HeldChapter> held_;
    std::map<std::string, std::shared_ptr<Operation>> loading_;
    int chapterFetches_ = 0;
    int downloading_ = 0, downloaded_ = 0, downloadTotal_ = 0;
    std::set<std::string> fetchingFiles_;

    State state_ = State::Ended;
    size_t chapter_ = 0;  // index into held_ while playing or paused
    size_t pc_ = 0;
    bool waitingTap_ = false;
    bool running_ = false;
    uint64_t runSerial_ = 0;
    std::string line_, label_;
    std::map<std::pair<std::string, std::string>, Registered> calls_;
};

}  // namespace engine
