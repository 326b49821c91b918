/*
 * Keeps the known scenes and turns load requests into scene changes. Immediate requests are stored
 * by name until their frame phase, while background loads wait in a queue whose front advances one
 * step per load phase. Both ways meet in Activate, which has the World unload the old scenes and
 * then build the new one.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

void SceneManager::Register(std::string name, int buildIndex, Builder builder, int framesUntilReady) {
    // An entry goes if either key matches: registering "Menu" at 1 removes both a "Menu" at 3 and
    // a "Shop" at 1, so names and indices stay unique.
    std::erase_if(scenes_, [&](const Entry& e) { return e.name == name || e.buildIndex == buildIndex; });
    scenes_.push_back({std::move(name), buildIndex, std::move(builder), std::max(1, framesUntilReady)});
}

void SceneManager::SetFramesUntilReady(std::string_view name, int frames) {
    for (auto& e : scenes_) {
        if (e.name == name) e.framesUntilReady = std::max(1, frames);
    }
}

const SceneManager::Entry* SceneManager::FindByName(std::string_view name) const {
    for (auto& e : scenes_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

const SceneManager::Entry* SceneManager::FindByIndex(int buildIndex) const {
    for (auto& e : scenes_) {
        if (e.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}

bool SceneManager::Has(std::string_view name) const { return FindByName(name) != nullptr; }
bool SceneManager::Has(int buildIndex) const { return FindByIndex(buildIndex) != nullptr; }

bool SceneManager::LoadScene(int buildIndex) {
    const Entry* e = FindByIndex(buildIndex);
    if (e == nullptr) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return false;
    }
    immediate_.push_back(e->name);
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    const Entry* e = FindByName(name);
    if (e == nullptr) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    immediate_.push_back(e->name);
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneInBackground(std::string_view name) {
    const Entry* e = FindByName(name);
    if (e == nullptr) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>(e->name, e->buildIndex, e->framesUntilReady);
    queue_.push_back(load);
    return load;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneInBackground(int buildIndex) {
    const Entry* e = FindByIndex(buildIndex);
    if (e == nullptr) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    return LoadSceneInBackground(e->name);
}

void SceneManager::Activate(const Entry& entry) {
    // Copies: the old scenes' last steps and the builder may register scenes, which moves the entries.
    SceneInfo next{entry.name, entry.buildIndex, nextHandle_++};
    Builder builder = entry.builder;
    // Unloading comes before active_ changes, so last steps still see the old scene as active. The
    // new handle is passed along so that objects those steps create belong to the next scene.
    world_.UnloadScenes(next.handle);
    active_ = std::move(next);
    world_.BuildScene(active_.handle, builder);
}

void SceneManager::RunImmediateLoads() {
    if (immediate_.empty()) return;
    // Emptied before the activation, so a load requested by a last step or the builder waits for
    // the next frame.
    std::vector<std::string> loads;
    loads.swap(immediate_);
    // Only the last request of a frame stands; the earlier ones would be replaced at once.
    const Entry* e = FindByName(loads.back());
    if (e == nullptr) {
        Log::Error("Scene '" + loads.back() + "' was replaced before its load ran");
        return;
    }
    Activate(*e);
}

void SceneManager::RunLoadPhase() {
    if (queue_.empty()) return;
    std::shared_ptr<AsyncLoad> load = queue_.front();
    if (!load->ready_) {
        // With framesUntilReady 4, progress reads 0.225, 0.45, 0.675 and 0.9, and activation can
        // follow in that fourth phase. A load whose activation is not allowed stays at the front
        // with 0.9 and holds back the ones behind it.
        ++load->framesElapsed_;
        float fraction = std::min(1.f, static_cast<float>(load->framesElapsed_) / load->framesUntilReady_);
        load->progress_ = 0.9f * fraction;
        if (load->framesElapsed_ >= load->framesUntilReady_) {
            load->progress_ = 0.9f;
            load->ready_ = true;
        }
    }
    if (!load->ready_ || !load->activationAllowed) return;
    // Out of the queue before the scene changes, so code run by the change no longer counts this
    // load as pending; the local pointer keeps it alive.
    queue_.pop_front();
    const Entry* e = FindByName(load->sceneName_);
    if (e == nullptr) {
        Log::Error("Scene '" + load->sceneName_ + "' vanished before activation");
        // Marked done although nothing was loaded, so that waiting tasks are resumed instead of
        // hanging. Progress stays at 0.9.
        load->done_ = true;
        world_.tasks().ResumeLoadWaiters(load.get());
        return;
    }
    Activate(*e);
    // Set only after Activate, so resumed waiters find the new scene built and its creation steps
    // run.
    load->progress_ = 1.f;
    load->done_ = true;
    world_.tasks().ResumeLoadWaiters(load.get());
}

}  // namespace engine
