#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "net/http/Message_JsonBundle.h"
#include "shop/SaleData_JsonBundle.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class InputField;
class Label;
class Object;
class Toggle;
}  // namespace engine
namespace Quorvale {
class DataBaseManager;
class IDataBase;
}  // namespace Quorvale
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class RowCacheScrollList;
class UIEventManager;
class WatchUIManager;

// The sell shop: three tabs of sale offers from the server, one a row. The entry panel's sell
// button fetches every tab and the panel opens, on the seed tab, once all three have arrived. A tap
// on an offer opens the trade page (how many batches of the pieces held), whose sale the server
// answers with a receipt; the hub then fetches the player and the sold kind again. A plain object
// the watch hub builds, wires and starts.
class StoreSellSystem {
public:
    static constexpr int kTabs = 3;
    static constexpr int kRowHeight = 377;
    static constexpr float kFadeSeconds = 0.5f;
    // Replies above this are refused before they are parsed; offers of a tab past the cap are dropped.
    static constexpr size_t kMaxReplyBytes = 1024u * 1024u;
    static constexpr size_t kMaxOffers = 3000;

    // The panel's scene parts, made by BuildScene and handed over by the hub.
    struct SceneRefs {
        engine::CanvasGroup* canvasGroupStoreSell = nullptr;
        engine::Toggle* toggleSeed_Sell_Store = nullptr;
        engine::Toggle* togglePet_Sell_Store = nullptr;
        engine::Toggle* toggleOther_Sell_Store = nullptr;
        RowCacheScrollList* scrollList_Sell_Store = nullptr;
        engine::Button* btnBack_Sell_Store = nullptr;
        engine::CanvasGroup* canvasGroupStoreSell_Trade = nullptr;
        engine::Label* textItemName_Trade_Sell_Store = nullptr;
        engine::Image* imageItemIcon_Trade_Sell_Store = nullptr;
        engine::Label* textDescription_Trade_Sell_Store = nullptr;
        engine::InputField* inputFieldCount_Trade_Sell_Store = nullptr;
        engine::Image* imageCoin_Trade_Sell_Store = nullptr;
        engine::Label* textPrice_Trade_Sell_Store = nullptr;
        engine::Button* btnReduce_Trade_Sell_Store = nullptr;
        engine::Button* btnIncrease_Trade_Sell_Store = nullptr;
        engine::Button* btnShop_Trade_Sell_Store = nullptr;
        engine::Button* btnBack_Trade_Sell_Store = nullptr;
        engine::CanvasGroup* canvasGroupStoreSell_Result = nullptr;
        engine::Label* textDescription_Result_Sell_Store = nullptr;
        engine::Button* btnBack_Result_Sell_Store = nullptr;
        engine::CanvasGroup* canvasGroup_Description_Item_Sell_Store = nullptr;
        engine::Label* textItemName_Description_Item_Sell_Store = nullptr;
        engine::Image* imageItemIconShadow_Description_Item_Sell_Store = nullptr;
        engine::Image* imageItemIcon_Description_Item_Sell_Store = nullptr;
        engine::Label* textDescription_Description_Item_Sell_Store = nullptr;
        engine::Button* btnBack_Description_Item_Sell_Store = nullptr;
        engine::CanvasGroup* canvasGroup_Description_Pet_Sell_Store = nullptr;
        engine::Label* textName_Description_Pet_Sell_Store = nullptr;
        engine::Image* imageIcon_Description_Pet_Sell_Store = nullptr;
        engine::Animator* animatorIcon_Description_Pet_Sell_Store = nullptr;
        engine::Animator* animatorPedestal_Description_Pet_Sell_Store = nullptr;
        engine::Image* imageRare_Description_Pet_Sell_Store = nullptr;
        engine::Label* textLevel_Description_Pet_Sell_Store = nullptr;
        engine::Label* textHP_Description_Pet_Sell_Store = nullptr;
        engine::Label* textATK_Description_Pet_Sell_Store = nullptr;
        engine::Label* textSPD_Description_Pet_Sell_Store = nullptr;
        engine::Label* textSkillName_Description_Pet_Sell_Store = nullptr;
        engine::Label* textSkillDescription_Description_Pet_Sell_Store = nullptr;
        engine::Button* btnBack_Description_Pet_Sell_Store = nullptr;
        std::vector<std::string> spritesPetRareRank_Description_Pet_Sell_Store;
    };

    // Builds the hidden panel and its pages under parent, with the list's row template.
    static SceneRefs BuildScene(engine::Object* parent);

    StoreSellSystem();
    ~StoreSellSystem();
    StoreSellSystem(const StoreSellSystem&) = delete;
    StoreSellSystem& operator=(const StoreSellSystem&) = delete;

    void Initialize();
    void InitializeSalesListData();
    void UpdateSellDataComplete();
    void SetupToggleEvent(bool flag, int index);
    void EventSetupTradePage(int toggle, int btn);
    void EventReduce(int limit, int coin);
    void EventIncrease(int limit, int coin);
    void EventCustomize(int limit, int coin, const std::string& text);
    void SetCount(int64_t v, int limit);
    // Nothing calls these two: the count moved by v and clamped, and the price of the count.
    void SetCountForBtn(int v, int limit);
    void SetPrice(int coin);
    // Drops the four service references (nothing calls it).
    void Uninstall();
    void SetupText_CountAndPrice();
    void EventTrade(int toggle, int btn);
    void EventBackTrade();
    void ResetTrade();
    void EventBackResult();
    void ResetResult();
    void EventSetupDescriptionPage(int toggle, int btn);
    void EventBackDescriptionItem();
    void EventBackDescriptionPet();

    const SaleData_JsonBundle* OfferAt(int toggle, int btn) const;
    // The table record an offer takes; none (logged) when the tables lack it.
    std::shared_ptr<Quorvale::IDataBase> RecordOf(const SaleData_JsonBundle& offer) const;
    std::string NameOf(const Quorvale::IDataBase& record) const;
    // What the player holds of an offer's item: a pet's fragments or the first bag entry's count;
    // none when it holds no such pet or bag entry.
    static std::optional<int32_t> Owned(const SaleData_JsonBundle& offer);
    int RowCount(int tab) const;

    Quorvale::HttpConnection::HttpConnection* httpConnection = nullptr;
    Quorvale::DataBaseManager* dataBaseManager = nullptr;
    WatchUIManager* watchUIManager = nullptr;
    // The hub's refetches of the player and of one kind ("coin", "item", "pet"), handed over with it.
    std::function<void()> UpdatePlayerData;
    std::function<void(const std::string&)> UpdateDataByType;
    UIEventManager* uIEventManager = nullptr;
    engine::Button* btnSell_MiainLobby_Store = nullptr;
    std::string spriteCoin, spriteCoinG;
    SceneRefs ui;

    std::array<std::string, kTabs> listSaleName{"/seed", "/pet", "/item"};
    std::array<std::optional<std::vector<SaleData_JsonBundle>>, kTabs> listSaleDataArray;
    std::array<std::string, kTabs> dataString;
    int completeCount = 0;
    int nowToggleIndex = 0;
    int countTradePage = 1;
    int priceTradePage = 0;

    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    std::string CanSell = "Only sell：";
    std::string PC = "PC";
    std::string Serving = "serving";
    std::string TheProduct = "The product：1/";
    std::string textCoin = "Coin";
    std::string textGCoin = "GCoin";
    std::string strGet = "Get";

    bool initialized() const { return initialized_; }

private:
    void InitializeToggle();
    void InitializeButton();
    void OnTabReply(int tab, const std::string& body);
    void OnTabFailure(const Message_JsonBundle& error);
    void ShowFailure(const Message_JsonBundle& error) const;
    void OnReceipt(int toggle, const std::string& body);
    void TradePageInput(bool on);
    void Rebuild(int tab);
    std::string LanguageText(const std::string& key) const;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool failed_ = false;
    bool initialized_ = false;
};
