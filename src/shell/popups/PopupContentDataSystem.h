#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/core/Ref.h"
#include "engine/popups/PopupContent.h"
#include "net/http/Message_JsonBundle.h"

class SceneStateController;
class TCPconnection;
namespace Quorvale::HttpConnection {
class HttpConnection;
}

// Turns an error record into popup content: its texts, two button captions and one button
// action per code of its Level ("1" back to the login scene, "2" quit, "3" ping the server).
// The captions are looked up once, when it is built, in the saved language.
class PopupContentDataSystem {
public:
    using Action = std::function<void()>;

    explicit PopupContentDataSystem(SceneStateController* controller);

    engine::PopupContent GetError(const Message_JsonBundle& eJsonBundle, const std::string& _btn1,
                                  const std::string& _btn2);
    engine::PopupContent GetError(const Message_JsonBundle& eJsonBundle, std::vector<Action> _action,
                                  const std::string& _btn1, const std::string& _btn2);
    engine::PopupContent GetError(const Message_JsonBundle& eJsonBundle, Action _action);
    // As the first GetError, and every button (two at most) runs `then` after its Level's action.
    engine::PopupContent GetErrorThen(const Message_JsonBundle& eJsonBundle, const std::string& _btn1,
                                      const std::string& _btn2, Action then);
    std::vector<Action> SetContentDataAction(const std::optional<std::string>& value);
    void GetTCP();

    // "PopupError" for a Level of one part, "PopupConnection" otherwise.
    static std::string PopupNameFor(const std::string& level);
    static std::vector<std::string> SplitLevel(const std::string& level);

    const std::string& retryCaption() const { return strRetry; }
    const std::string& cancelCaption() const { return strbtnCacnel; }
    // The templates' default caption of a confirming button, for popups that set no captions.
    const std::string& confirmCaption() const { return strbtnConfirm; }

    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;

private:
    static void Ping(Quorvale::HttpConnection::HttpConnection* http);
    void ApplyCaptionRule(std::string& btn1, std::string& btn2) const;

    SceneStateController* sceneStateController;
    engine::Ref<TCPconnection> tcp;  // nothing reads it
    engine::Ref<Quorvale::HttpConnection::HttpConnection> _httpConnection;
    QZV_Script::QZVJsonManager<UserLangData> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string strRetry = "Retry";
    std::string strbtnCacnel = "Cancel";
    std::string strbtnConfirm = "Confirm";
};
