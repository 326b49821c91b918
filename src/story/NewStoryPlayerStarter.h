#pragma once
#include <string>

#include "engine/scenario/ScenarioStarter.h"

// The game's starter of the script player: points it at the bundle server's scenario folder of the
// current bundle version and, with load-on-creation set, loads the engine.
class NewStoryPlayerStarter : public engine::ScenarioStarter {
public:
    static constexpr const char* scenario = "scenario";
    static constexpr const char* kChapterPlatform = "Android";

    // base + "/bundle/" + version + "/scenario/".
    static std::string ScenarioFolderUrl(const std::string& bundleServer, const std::string& bundleVersion);
    // The folder + "Android/" + a chapter entry of the scene.
    static std::string ChapterUrl(const std::string& bundleServer, const std::string& bundleVersion,
                                  const std::string& entry);
    // The same from the HTTP client's bundle server and the bundle downloader's version.
    static std::string CurrentScenarioFolderUrl();
    static std::string CurrentChapterUrl(const std::string& entry);

protected:
    void OnStarterCreate() override;
};
