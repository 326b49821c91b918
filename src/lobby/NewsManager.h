#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "lobby/NewsDate.h"
#include "lobby/News_JsonBundle.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class Object;
}  // namespace engine
namespace Quorvale::HttpConnection {
class HttpConnection;
}
struct Message_JsonBundle;
class GameEventManager;
class UIEventManager;

// The lobby's news page: the server's news with its date one character to a label, opened by
// itself on the first lobby visit of a calendar day and by the watch's news button. The reply
// may offer the exchange events and an amusement scene. A plain object the watch hub builds,
// wires and starts.
class NewsManager {
public:
    static constexpr float kFadeSeconds = 0.25f;
    // Larger replies are refused before they are parsed; news is a page of text.
    static constexpr size_t kMaxReplyBytes = 64u * 1024u;

    NewsManager();
    ~NewsManager();
    NewsManager(const NewsManager&) = delete;
    NewsManager& operator=(const NewsManager&) = delete;

    void Initialize();
    void SetNewsData();
    void ReadData();
    void WriteData();

    // The route the amusement button takes for an EventBtn value; empty for none.
    static std::string EntertainRoute(int eventBtn);

    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    UIEventManager* uIEventManager = nullptr;
    GameEventManager* gameEventManager = nullptr;
    engine::Label* textTitle = nullptr;
    engine::Label* textContent = nullptr;
    engine::Button* btnNews = nullptr;
    engine::Button* btnBack = nullptr;
    engine::Button* btnEvent = nullptr;
    engine::Button* btnEntertain = nullptr;
    engine::Label* entertainText = nullptr;
    engine::Object* dateNumberParent = nullptr;
    engine::CanvasGroup* canvasGroupNews = nullptr;
    engine::CanvasGroup* canvasGroupEventPage = nullptr;
    std::optional<QZV_Script::QZVJsonManager<NewsDate>> _qzvjsRegion;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string fileName = "News";
    NewsDate _regiondata;
    std::vector<engine::Label*> numbers;
    std::string user_lang;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";

    bool initialized() const { return initialized_; }

private:
    void LocalizeTexts();
    void OnNewsReply(const std::string& body);
    void ShowDate(const std::string& date);
    void SetEntertain(int eventBtn);
    void OnNewsFailed(const Message_JsonBundle& error);
    void Fade(engine::CanvasGroup* group, bool in);

    // Listeners and replies check it, so nothing runs on a panel that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int entertainListener_ = 0;
    bool initialized_ = false;
};
