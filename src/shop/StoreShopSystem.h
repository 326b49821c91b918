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
#include "shop/PurchaseDataGroup_JsonBundle.h"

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

// The buy shop: four tabs of offers from the server, in rows of three. The entry panel's shop
// button fetches every tab and the panel opens, on tab 0, once all four have arrived. A tap on an
// offer opens the trade page (how many batches, within the limit and the balance), whose purchase
// the server answers with a receipt; the hub then fetches the player and the bought kind again.
// A plain object the watch hub builds, wires and starts.
class StoreShopSystem {
public:
    static constexpr int kTabs = 4;
    static constexpr int kRowHeight = 460;
    static constexpr float kFadeSeconds = 0.5f;
    // Replies above this are refused before they are parsed; offers of a tab past the cap are dropped.
    static constexpr size_t kMaxReplyBytes = 1024u * 1024u;
    static constexpr size_t kMaxOffers = 3000;

    // The panel's scene parts, made by BuildScene and handed over by the hub.
    struct SceneRefs {
        engine::CanvasGroup* canvasGroupStoreShop = nullptr;
        engine::Toggle* toggleSpecials_Shop_Store = nullptr;
        engine::Toggle* toggleSeed_Shop_Store = nullptr;
        engine::Toggle* togglePet_Shop_Store = nullptr;
        engine::Toggle* toggleOther_Shop_Store = nullptr;
        RowCacheScrollList* scrollList_Shop_Store = nullptr;
        engine::Button* btnBack_Shop_Store = nullptr;
        engine::CanvasGroup* canvasGroupStoreShop_Trade = nullptr;
        engine::Label* textItemName_Trade_Shop_Store = nullptr;
        engine::Image* imageItemIcon_Trade_Shop_Store = nullptr;
        engine::Label* textDescription_Trade_Shop_Store = nullptr;
        engine::InputField* inputFieldCount_Trade_Shop_Store = nullptr;
        engine::Image* imageCoin_Trade_Shop_Store = nullptr;
        engine::Label* textPrice_Trade_Shop_Store = nullptr;
        engine::Button* btnReduce_Trade_Shop_Store = nullptr;
        engine::Button* btnIncrease_Trade_Shop_Store = nullptr;
        engine::Button* btnShop_Trade_Shop_Store = nullptr;
        engine::Button* btnBack_Trade_Shop_Store = nullptr;
        engine::CanvasGroup* canvasGroupStoreShop_Result = nullptr;
        engine::Image* imageItemIcon_Result_Shop_Store = nullptr;
        engine::Label* textDescription_Result_Shop_Store = nullptr;
        engine::Button* btnBack_Result_Shop_Store = nullptr;
        engine::CanvasGroup* canvasGroup_Description_Item_Shop_Store = nullptr;
        engine::Label* textItemName_Description_Item_Shop_Store = nullptr;
        engine::Image* imageItemIcon_Description_Item_Shop_Store = nullptr;
        engine::Label* textDescription_Description_Item_Shop_Store = nullptr;
        engine::Button* btnBack_Description_Item_Shop_Store = nullptr;
        engine::CanvasGroup* canvasGroup_Description_Pet_Shop_Store = nullptr;
        engine::Label* textName_Description_Pet_Shop_Store = nullptr;
        engine::Image* imageIcon_Description_Pet_Shop_Store = nullptr;
        engine::Animator* animatorIcon_Description_Pet_Shop_Store = nullptr;
        engine::Animator* animatorPedestal_Description_Pet_Shop_Store = nullptr;
        engine::Image* imageRare_Description_Pet_Shop_Store = nullptr;
        engine::Label* textLevel_Description_Pet_Shop_Store = nullptr;
        engine::Label* textHP_Description_Pet_Shop_Store = nullptr;
        engine::Label* textATK_Description_Pet_Shop_Store = nullptr;
        engine::Label* textSPD_Description_Pet_Shop_Store = nullptr;
        engine::Label* textSkillName_Description_Pet_Shop_Store = nullptr;
        engine::Label* textSkillDescription_Description_Pet_Shop_Store = nullptr;
        engine::Button* btnBack_Description_Pet_Shop_Store = nullptr;
        std::vector<std::string> spritesPetRareRank_Description_Pet_Shop_Store;
    };

    // Builds the hidden panel and its pages under parent, with the list's row template.
    static SceneRefs BuildScene(engine::Object* parent);

    StoreShopSystem();
    ~StoreShopSystem();
    StoreShopSystem(const StoreShopSystem&) = delete;
    StoreShopSystem& operator=(const StoreShopSystem&) = delete;

    void Initialize();
    void InitializePurchaseListData();
    void UpdateShopDataComplete();
    void EventSpecials(bool flag) { SetupToggleEvent(flag, 0); }
    void EventSeed(bool flag) { SetupToggleEvent(flag, 1); }
    void EventPet(bool flag) { SetupToggleEvent(flag, 2); }
    void EventOther(bool flag) { SetupToggleEvent(flag, 3); }
    void SetupToggleEvent(bool flag, int index);
    void EventSetupTradePage(int toggle, int group, int btn);
    void EventReduce(int limit, int off_coin);
    void EventIncrease(int limit, int off_coin);
    void EventCustomize(int limit, int off_coin, const std::string& text);
    void SetCount(int64_t v, int limit);
    // Nothing calls these two: the count moved by v and clamped, and the price of the count.
    void SetCountForBtn(int v, int limit);
    void SetPrice(int off_coin);
    void SetupText_CountAndPrice();
    void EventTrade(int toggle, int group, int btn);
    void EventBackTrade();
    void ResetTrade();
    void EventBackResult();
    void ResetResult();
    void EventSetupDescriptionPage(int toggle, int group, int btn);
    void EventBackDescriptionItem();
    void EventBackDescriptionPet();
    bool WaitForSceneInitialize() const { return isSalesListData_StoreShop; }
    // Drops the four service references (nothing calls it).
    void Uninstall();

    // The offer at (tab, row, slot); none when there is none.
    const PurchaseData_JsonBundle* OfferAt(int toggle, int group, int btn) const;
    // The table record an offer sells; none (logged) when the tables lack it.
    std::shared_ptr<Quorvale::IDataBase> RecordOf(const PurchaseData_JsonBundle& offer) const;
    // A record's name in the player's language.
    std::string NameOf(const Quorvale::IDataBase& record) const;
    // The current role's balance in an offer's currency (0 without a role).
    static int32_t BalanceFor(const std::string& currency);
    int RowCount(int tab) const;

    Quorvale::HttpConnection::HttpConnection* httpConnection = nullptr;
    Quorvale::DataBaseManager* dataBaseManager = nullptr;
    WatchUIManager* watchUIManager = nullptr;
    // The hub's refetches of the player and of one kind ("coin", "item", "pet"), handed over with it.
    std::function<void()> UpdatePlayerData;
    std::function<void(const std::string&)> UpdateDataByType;
    UIEventManager* uIEventManager = nullptr;
    engine::Button* btnShop_MiainLobby_Store = nullptr;
    std::string spriteCoin, spriteCoinG;
    SceneRefs ui;

    std::array<std::string, kTabs> listPurchaseName{"/activity", "/seed", "/pet", "/item"};
    std::array<std::optional<std::vector<PurchaseDataGroup_JsonBundle>>, kTabs> listTriplePurchaseDataGroup;
    std::array<std::string, kTabs> dataString;
    int completeCount = 0;
    int nowToggleIndex = 0;
    int countTradePage = 1;
    int priceTradePage = 0;
    bool isSalesListData_StoreShop = false;

    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    std::string CanBuy = "Only buy：";
    std::string PC = "PC";
    std::string Serving = "serving";
    std::string TheProduct = "The product：1/";
    std::string BuyMax = "Maximum Purchase Limit";
    std::string Unlimited = "Unlimited";
    std::string Reward_Get = "Get";

    bool initialized() const { return initialized_; }

private:
    void InitializeToggle();
    void InitializeButton();
    void OnTabReply(int tab, const std::string& body);
    void OnTabFailure(const Message_JsonBundle& error);
    void ShowFailure(const Message_JsonBundle& error) const;
    void OnReceipt(int toggle, int group, int btn, const std::string& body);
    void TradePageInput(bool on);
    void Rebuild(int tab);
    std::string LanguageText(const std::string& key) const;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool failed_ = false;
    bool initialized_ = false;
};
