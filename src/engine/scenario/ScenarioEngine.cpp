/*
 * Loads the settings and chapters from a server, stores the files they use in a cache folder, and
 * plays the chapters' commands. Each fetch runs as a task around a shared FetchState, with a time
 * limit and a size limit. Loaded chapters gather in held_, and playing starts once Jump finds a
 * label in one of them. The place in the story is chapter_ and pc_, while state_ and waitingTap_
 * decide whether Run may step on. Jump, Resume and a tap set these first and then call Run, which
 * also takes up changes made by a call handler while it is looping.
 */
#include "engine/scenario/ScenarioEngine.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Time.h"
#include "engine/scenario/ChapterParser.h"
#include "engine/scenario/ScenarioLayers.h"
#include "engine/scenario/ScenarioTapReceiver.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Label.h"

namespace engine {

// Shared by a waiting task and the fetcher's callback. Whichever sets done first settles the
// reply, and the callback leaves a settled one alone.
struct ScenarioEngine::FetchState {
    bool done = false;
    ScenarioFetcher::Reply reply;
};

Task ScenarioEngine::FetchTask(std::string url, std::shared_ptr<FetchState> state, uint64_t maxBytes) {
    if (!fetcher) {
        state->reply.error = "no fetcher";
        state->done = true;
        co_return;
    }
    // The callback holds the state weakly, so an answer that arrives after the waiting task has
    // gone finds nothing to lock and is dropped.
    std::weak_ptr<FetchState> weak = state;
    fetcher->Fetch(url, [weak](ScenarioFetcher::Reply reply) {
        auto s = weak.lock();
        if (!s || s->done) return;
        s->reply = std::move(reply);
        s->done = true;
    });
    const float deadline = Time::unscaledTime() + kFetchTimeoutSeconds;
    // An answer given during Fetch itself is fine too, as the condition then holds from the start.
    WaitUntil answered([state, deadline] { return state->done || Time::unscaledTime() >= deadline; });
    co_await answered;
    if (!state->done) {
        // Setting done here shuts out a late answer, which would otherwise overwrite the timeout
        // error.
        state->done = true;
        state->reply = {};
        state->reply.error =
            "no answer within " + std::to_string(static_cast<int>(kFetchTimeoutSeconds)) + " s";
    }
    // A body of exactly maxBytes passes. An oversized one is turned into a failure and emptied, so
    // callers need to test only reply.ok.
    if (state->reply.ok && state->reply.body.size() > maxBytes) {
        state->reply.ok = false;
        state->reply.error = std::to_string(state->reply.body.size()) + " bytes, over the limit of " +
                             std::to_string(maxBytes);
        state->reply.body.clear();
    }
}

void ScenarioEngine::LoadEngine(std::function<void(const std::string&)> onFailed) {
    StartTask(LoadEngineTask(std::move(onFailed)));
}

Task ScenarioEngine::LoadEngineTask(std::function<void(const std::string&)> onFailed) {
    auto state = std::make_shared<FetchState>();
    co_await FetchTask(serverUrl + kSettingFile, state, kMaxSettingBytes);
    std::string why = state->reply.ok ? std::string() : state->reply.error;
    // Filled on the side and moved into settingData at the end, so a failed load leaves the
    // earlier settings as they were.
    ScenarioSettingData data;
    if (why.empty()) {
        std::string_view text = state->reply.body;
        size_t pos = 0;
        while (pos < text.size() && why.empty()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
            if (line.empty() || line.front() == '#') continue;
            if (line.starts_with("set ")) {
                data.importedScenarioSet = std::string(line.substr(4));
            } else if (line.starts_with("layers ")) {
                std::string_view rest = line.substr(7);
                while (!rest.empty()) {
                    // Empty names are skipped: "layers a,,b" gives a and b. A second "layers" line
                    // adds to the list, while a second "set" line replaces the first.
                    size_t comma = rest.find(',');
                    std::string_view name = rest.substr(0, comma);
                    if (!name.empty()) data.layerSetting.emplace_back(name);
                    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
                }
                if (data.layerSetting.size() > kMaxLayers)
                    why = "more than " + std::to_string(kMaxLayers) + " layers";
            } else {
                why = "unknown setting line";
            }
        }
        if (why.empty() && !data.hasImportedSet()) why = "no scenario set";
    }
    if (!why.empty()) {
        Log::Error("Scenario engine load failed: " + why);
        if (onFailed) onFailed(why);
        co_return;
    }
    settingData = std::move(data);
}

bool ScenarioEngine::HasChapter(const std::string& url) const {
    return std::any_of(held_.begin(), held_.end(), [&](const HeldChapter& c) { return c.url == url; });
}

// Callers watch the returned operation. A held chapter gives one that is already done, and a
// chapter still loading gives the same operation to everyone who asks, so it is fetched once.
std::shared_ptr<const ScenarioEngine::Operation> ScenarioEngine::LoadChapter(const std::string& url) {
    auto op = std::make_shared<Operation>();
    if (HasChapter(url)) {
        op->done = op->ok = true;
        return op;
    }
    if (auto it = loading_.find(url); it != loading_.end()) return it->second;
    // Loads under way count as well, or several started together could pass the limit when they
    // finish.
    if (held_.size() + loading_.size() >= kMaxHeldChapters) {
        op->done = true;
        op->error = "more than " + std::to_string(kMaxHeldChapters) + " chapters";
        Log::Error("Scenario chapter " + url + " refused: " + op->error);
        return op;
    }
    // Entered before the task starts, because the task erases the entry itself when its fetch is
    // over, and that may happen inside StartTask. The test of op->done below then keeps the result
    // the task has already written.
    loading_[url] = op;
    if (!StartTask(LoadChapterTask(url, op)) && !op->done) {
        loading_.erase(url);
        op->done = true;
        op->error = "the script player is not running";
        Log::Error("Scenario chapter " + url + " not loaded: " + op->error);
    }
    return op;
}

Task ScenarioEngine::LoadChapterTask(std::string url, std::shared_ptr<Operation> op) {
    ++chapterFetches_;
    auto state = std::make_shared<FetchState>();
    co_await FetchTask(url, state, ChapterParser::kMaxChapterBytes);
    loading_.erase(url);
    // Nothing from here on suspends the task, so done, ok and error are settled together by the
    // time it returns.
    op->done = true;
    if (!state->reply.ok) {
        op->error = state->reply.error;
        Log::Error("Scenario chapter " + url + " not loaded: " + op->error);
        co_return;
    }
    ChapterParser::Result parsed = ChapterParser::Parse(state->reply.body);
    if (!parsed.chapter) {
        op->error = parsed.error;
        Log::Error("Scenario chapter " + url + " refused: " + op->error);
        co_return;
    }
    // Has to come before the push, which moves the chapter's contents away.
    parameters_.Define(parsed.chapter->params);
    held_.push_back({url, std::move(*parsed.chapter)});
    op->ok = true;
}

std::vector<ScenarioFile> ScenarioEngine::FilesInUse() const {
    std::vector<ScenarioFile> out;
    for (const auto& chapter : held_) {
        for (const auto& file : chapter.data.files) {
            // Files are matched by name, so for one listed in two chapters the entry of the
            // chapter loaded first is kept.
            if (std::find(out.begin(), out.end(), file) == out.end()) out.push_back(file);
        }
    }
    return out;
}

// The name is joined as it stands, so DownloadTask puts it through IsSafeFileName first. It may
// hold subfolders: "bg/a.png" under "/c" gives "/c/bg/a.png".
std::string ScenarioEngine::CachePath(const std::string& fileName) const {
    std::string root = cacheFolder.empty() ? Application::persistentDataPath() + "/scenario" : cacheFolder;
    return root + "/" + fileName;
}

void ScenarioEngine::DownloadAll() {
    std::vector<ScenarioFile> files = FilesInUse();
    downloadTotal_ = static_cast<int>(files.size());
    // Counts stored files only, so it ends below downloadTotal_ when a file is refused, fails or
    // is skipped.
    downloaded_ = 0;
    StartTask(DownloadTask(std::move(files)));
}

Task ScenarioEngine::DownloadTask(std::vector<ScenarioFile> files) {
    ++downloading_;
    // A destructor does the counting down, so it also happens when the task is destroyed while it
    // waits for a fetch.
    struct Done {
        int* counter;
        ~Done() { --*counter; }
    } done{&downloading_};
    uint64_t total = 0;
    for (const auto& file : files) {
        if (!ChapterParser::IsSafeFileName(file.name)) {
            Log::Error("Scenario file name refused: " + file.name);
            continue;
        }
        // Another download task may be fetching this name already; leaving it to that task avoids
        // two writes to one path.
        if (!fetchingFiles_.insert(file.name).second) continue;
        // Releases the name on each way out of this turn, every "continue" included. The reference
        // stays good because files belongs to the task.
        struct Fetching {
            std::set<std::string>* set;
            const std::string& name;
            ~Fetching() { set->erase(name); }
        } fetching{&fetchingFiles_, file.name};
        auto state = std::make_shared<FetchState>();
        co_await FetchTask(serverUrl + file.name, state, kMaxFileBytes);
        if (!state->reply.ok) {
            Log::Error("Scenario file " + file.name + " not downloaded: " + state->reply.error);
            continue;
        }
        // One file over the budget doesn't end the download: with 10 bytes left, a 12-byte file is
        // skipped and a later 8-byte one still fits.
        if (total + state->reply.body.size() > kMaxDownloadBytes) {
            Log::Error("Scenario file " + file.name + " not downloaded: the download is over " +
                       std::to_string(kMaxDownloadBytes) + " bytes");
            continue;
        }
        total += state->reply.body.size();
        std::string path = CachePath(file.name);
        std::error_code ec;
        // The name may contain folders that don't exist yet. The error code form reports a failure
        // here instead of throwing.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (ec || !AtomicFile::Write(path, state->reply.body)) {
            Log::Error("Scenario file " + file.name + " not stored in the cache");
            continue;
        }
        ++downloaded_;
    }
}

bool ScenarioEngine::Jump(const std::string& label) {
    // Searches from the chapter loaded last, so its label wins when several chapters share one.
    // When no chapter has the label, the place and state stay untouched.
    for (size_t i = held_.size(); i-- > 0;) {
        size_t at = held_[i].data.FindLabel(label);
        if (at > held_[i].data.commands.size()) continue;
        chapter_ = i;
        pc_ = at;
        label_ = label;
        state_ = State::Playing;
        waitingTap_ = false;
        ++runSerial_;
        // From inside a call handler this returns at once, and the loop already running goes on
        // from the new place.
        Run();
        return true;
    }
    Log::Error("Scenario label " + label + " is in no loaded chapter");
    return false;
}

// Works only from a pause. The pause command has already moved pc_ past itself, so playing goes on
// with the command after it.
bool ScenarioEngine::Resume() {
    if (state_ != State::Paused) return false;
    state_ = State::Playing;
    waitingTap_ = false;
    ++runSerial_;
    Run();
    return true;
}

void ScenarioEngine::End() {
    state_ = State::Ended;
    waitingTap_ = false;
    ShowLine({});
    if (ScenarioTapReceiver* receiver = tapReceiver.get()) receiver->SetOn(false);
}

void ScenarioEngine::OnBackgroundTap() {
    ScenarioTapReceiver* receiver = tapReceiver.get();
    if (receiver == nullptr || !receiver->isOn() || !waitingTap_ || state_ != State::Playing) return;
    waitingTap_ = false;
    // While a text line waits, pc_ still points at it; the tap is what moves past it.
    ++pc_;
    Run();
}

void ScenarioEngine::ShowLine(const std::string& text) {
    // Kept even when there is no label to show it on.
    line_ = text;
    if (Label* label = lineLabel.get()) label->text = line_;
}

// Steps until a text line waits for a tap, a pause or the end. A call may jump, resume or end
// the scenario itself: the loop then goes on from wherever that left it, never nested.
void ScenarioEngine::Run() {
    // A handler that jumps or resumes comes back here while the outer loop is still active.
    // Returning keeps the stack flat however often a script jumps.
    if (running_) return;
    running_ = true;
    while (state_ == State::Playing && !waitingTap_ && isLive()) {
        // Looked up again on each turn, as the last call may have jumped to another chapter or
        // made held_ grow.
        const ChapterData& chapter = held_[chapter_].data;
        // Reached by a chapter without "@end", or by a jump to a label after its last command.
        if (pc_ >= chapter.commands.size()) {
            End();
            break;
        }
        const ScenarioCommand& command = chapter.commands[pc_];
        switch (command.kind) {
            case ScenarioCommand::Kind::Text:
                ShowLine(parameters_.Expand(command.text));
                waitingTap_ = true;
                break;
            case ScenarioCommand::Kind::Pause:
                // A paused story neither shows a line nor takes taps over what the game shows
                // meanwhile; a resume switches the receiver on again.
                ++pc_;
                state_ = State::Paused;
                ShowLine({});
                if (ScenarioTapReceiver* receiver = tapReceiver.get()) receiver->SetOn(false);
                break;
            case ScenarioCommand::Kind::End:
                End();
                break;
            case ScenarioCommand::Kind::Call: {
                // Stepped before the call, so that a jump made by the handler stands: if it sets
                // pc_ to 12, the next command is 12 and not 13.
                ++pc_;
                // A copy: the handler may load a chapter, which moves the held ones.
                ScenarioCommand call = command;
                Call(call);
                break;
            }
        }
    }
    running_ = false;
}

void ScenarioEngine::RegisterCall(Object* target, const std::string& method, CallHandler handler) {
    if (target == nullptr) return;
    // Filed under the name the object has now. Registering the same name and method again replaces
    // the earlier handler.
    calls_[{target->name(), method}] = Registered{Ref<Object>(target), std::move(handler)};
}

void ScenarioEngine::UnregisterCalls(const std::string& objectName) {
    std::erase_if(calls_, [&](const auto& entry) { return entry.first.first == objectName; });
}

bool ScenarioEngine::Call(const ScenarioCommand& command) {
    const std::string& object = command.cell(0);
    const std::string& method = command.cell(1);
    // A script reaches only what was registered. An unknown call is logged and skipped, and the
    // story goes on with the next command.
    auto it = calls_.find({object, method});
    if (it == calls_.end()) {
        Log::Warning("Scenario call " + object + "." + method + " (line " + std::to_string(command.line) +
                     ") is not allowed; ignored");
        return false;
    }
    if (!it->second.target) {
        Log::Warning("Scenario call " + object + "." + method + ": no such object; ignored");
        return false;
    }
    CallHandler handler = it->second.handler;  // a handler may register or unregister calls
    try {
        handler(command);
    } catch (const std::exception& e) {
        Log::Error("Scenario call " + object + "." + method + " failed: " + e.what());
        return false;
    }
    return true;
}

void ScenarioEngine::OnDestroy() {
    calls_.clear();
    // Stops a Run that is still looping when a handler caused the destruction, since its condition
    // asks for Playing.
    state_ = State::Ended;
}

}  // namespace engine
