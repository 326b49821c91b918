#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/records/EventKanbanData.h"
#include "data/records/ExBundle_JsonBundle.h"
#include "engine/core/Ref.h"
#include "net/http/Message_JsonBundle.h"
#include "shell/widgets/RowCacheScrollList.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class Object;
class Slider;
}  // namespace engine
namespace Quorvale {
class DataBaseManager;
}
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class DataBaseEventKanban;
class SceneStateController;
class UIEventManager;
class WatchUIManager;

// The exchange mall: for the first active event, one row per exchange of bag items for a reward,
// and a redeem dialog whose slider picks how many batches the server exchanges. A plain object;
// only the hub's mall builder, which nothing calls, builds it.
class MallManager {
public:
    // Replies above this are refused before they are parsed.
    static constexpr size_t kMaxReplyBytes = 1024u * 1024u;
    // Rows of one table past this are dropped (logged).
    static constexpr size_t kMaxExchangeRows = 1000;
    static constexpr int kRowHeight = 200;
    static constexpr float kFadeSeconds = 0.25f;

    // The mall's scene parts, made by BuildScene and handed over by the hub.
    struct SceneRefs {
        std::shared_ptr<DataBaseEventKanban> dataBaseEventKanban_MallMain;
        RowCacheScrollList* scrollListMallMain = nullptr;
        engine::CanvasGroup* canvasMallMain = nullptr;
        engine::Image* imageTitleMallMain = nullptr;
        engine::Image* imageSubtitleMallMain = nullptr;
        engine::Label* textSubtitleMallMain = nullptr;
        engine::Button* btnMall = nullptr;
        engine::Button* btnBackMallMain = nullptr;
        engine::CanvasGroup* canvasMallReward = nullptr;
        engine::Image* imageMallReward_Item = nullptr;
        engine::Label* textMallReward_ItemName = nullptr;
        engine::Label* textMallReward_ItemCount = nullptr;
        engine::Slider* sliderMallReward = nullptr;
        engine::Label* textMallReward_Min = nullptr;
        engine::Label* textMallReward_Max = nullptr;
        engine::Label* textMallReward_GainCount = nullptr;
        engine::Image* imageMallReward_GainItem = nullptr;
        engine::Button* btnMallReward_Cancel = nullptr;
        engine::Button* btnMallReward_Confirm = nullptr;
        engine::Label* textMallReward_Cancel = nullptr;
        engine::Label* textMallReward_Confirm = nullptr;
    };

    // Builds both hidden pages under parent and the mall button (hidden: nothing handles it until a
    // mall is built) under buttonParent.
    static SceneRefs BuildScene(engine::Object* parent, engine::Object* buttonParent);
    // A number as the mall writes its amounts: whole values in plain digits, others shortest.
    static std::string NumberText(double value);
    // Whole batches that held pieces pay for at costCount a batch; none without a positive cost.
    static int32_t Batches(int32_t held, int32_t costCount);

    MallManager();
    ~MallManager();
    MallManager(const MallManager&) = delete;
    MallManager& operator=(const MallManager&) = delete;

    void Initialize();
    void InitializeMallRewardTable();
    void OnFillItem_MainPage(int index, engine::Object* view, const RowCacheScrollList::Images& images,
                             const RowCacheScrollList::Labels& labels,
                             const RowCacheScrollList::Buttons& buttons);
    int OnHeightItem_MainPage(int /*index*/) const { return kRowHeight; }
    // Sends one redemption to api; surplus is the row's cost_count, button the row's redeem button.
    void Exchange(const std::string& api, int surplus, engine::Button* button);

    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    UIEventManager* uIEventManager = nullptr;
    WatchUIManager* watch = nullptr;
    SceneStateController* sceneStateController = nullptr;
    // The hub's refetch of player and bag, and the lobby farm's seed-empty check, handed over with it.
    std::function<void()> UpdatePlayerDataAndBagData;
    std::function<void()> CheckSeedIsEmpty;
    SceneRefs ui;

    Quorvale::DataBaseManager* dataBaseManager = nullptr;
    std::vector<EventKanbanData> _eventKanbanData;
    std::string NowMallID;
    std::map<std::string, std::vector<ExBundle_JsonBundle>> dictionaryMallRewardTable;
    std::vector<ExBundle_JsonBundle> tableMallReward;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    std::string Item_Seed = "Seed";
    std::string Redeem = "Redeem";
    std::string strCount = "amount";
    std::string strGet = "Get";

private:
    void LocalizeTexts();
    void RequestTable(const std::string& eventID);
    void OnTableReply(const std::string& eventID, const std::string& body);
    void ShowFailure(const Message_JsonBundle& error) const;
    void OpenMall();
    void OpenRedeemDialog(const ExBundle_JsonBundle& row, engine::Ref<engine::Button> button);
    void Confirm(const ExBundle_JsonBundle& row, engine::Ref<engine::Button> button);
    void OnRedeemed(const std::string& body, int surplus, engine::Ref<engine::Button> button);
    void FadePage(engine::CanvasGroup* page, bool show) const;

    // Callbacks left on scene widgets, the HTTP client and popups check it, so they do nothing once
    // the panel is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
