#pragma once
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

// Application and device facts. They are settings: the app fills them from its command line and
// the machine, tests set what they need. Reset() restores the defaults (a fresh world does it).
class Application {
public:
    struct Settings {
        std::string version = "1.0.0";
        std::string persistentDataPath;    // preference files, downloaded bundles
        std::string dataPath;              // the application's own data folder
        std::string contentPath;           // editor-made data (tables, texts, scene settings)
        std::string platform = "Android";  // "Android", "IPhonePlayer", "WindowsPlayer", ...
        int targetFrameRate = 30;
        int sleepTimeout = -2;  // -1: never sleep, -2: system setting
        std::string systemLanguage = "English";
        std::string deviceUniqueIdentifier = "headless-device";
        std::string deviceModel = "Headless";
        std::string operatingSystem = "Linux headless";
        NetworkReachability internetReachability = NetworkReachability::ViaLocalAreaNetwork;
    };

    static Settings& Current();
    static void Reset();

    static const std::string& version() { return Current().version; }
    static const std::string& persistentDataPath() { return Current().persistentDataPath; }
    static const std::string& dataPath() { return Current().dataPath; }
    static const std::string& contentPath() { return Current().contentPath; }
    static const std::string& platform() { return Current().platform; }
    static int targetFrameRate() { return Current().targetFrameRate; }
    static void setTargetFrameRate(int fps) { Current().targetFrameRate = fps; }
    static NetworkReachability internetReachability() { return Current().internetReachability; }

    // Quit is a request: the frame finishes, quit steps run, then the loop stops.
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    // Opening a URL is recorded and logged; a headless client has no browser.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();

    // Joins the content folder with a relative path.
    static std::string ContentFile(const std::string& relative);
};

}  // namespace engine
