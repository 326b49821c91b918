#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/DataBasePlayer.h"
#include "engine/tasks/Task.h"
#include "inventory/BackPackData.h"
#include "shell/widgets/RowCacheScrollList.h"

class ItemEventManager;
class UIEventManager;
class WatchUIManager;
struct Message_JsonBundle;
namespace engine {
class Component;
class Object;
class World;
}  // namespace engine
namespace Quorvale::HttpConnection {
class HttpConnection;
}

// The lobby's backpack of pets and items: two tabs of four cells a row in a recycling list, the
// entry count against the role's limit, a sort panel, the info dialogs and the use of consumables.
// The hub builds it once per lobby and hands it the scene references; the opening fetches the
// player, the pets and the bag at once and shows the panel when all three have been stored.
class BackPackManager {
public:
    enum class BackPackType { PET = 0, ITEM = 1 };

    static constexpr int kCellsPerRow = 4;
    static constexpr int kRowHeight = 238;
    static constexpr int kPetOnlyKeyFirst = 5;  // sort keys 5 to 7 exist on the pet tab only
    static constexpr int kPetOnlyKeyLast = 7;
    static constexpr float kFadeOpen = 0.25f;
    static constexpr float kFadeShort = 0.1f;
    static constexpr float kFadeDialogIn = 0.3f;
    static constexpr float kFadeDialogOut = 0.15f;
    // Replies above this are refused before they are parsed.
    static constexpr size_t kMaxReplyBytes = 4u * 1024u * 1024u;
    // An opening whose three replies have not all come within the HTTP time-out and this margin
    // ends: a press while a path is in flight sends nothing, so a dropped request never answers.
    static constexpr float kOpeningMarginSeconds = 2.f;
    static float OpeningLimitSeconds();

    BackPackManager();
    ~BackPackManager();
    BackPackManager(const BackPackManager&) = delete;
    BackPackManager& operator=(const BackPackManager&) = delete;

    // The panel's page in the lobby: the panel, the sort panel and the three dialogs, their
    // references written into `refs`.
    static void BuildScene(engine::Object* parent, BackPackData& refs);

    void InitialBackPack();
    void UpdateBackPackData();
    void SwitchBackPack(BackPackType _bpType);

    int OnHeightItem(int row) const;
    void OnFillItem(int row, engine::Object* view, const RowCacheScrollList::Images& images,
                    const RowCacheScrollList::CanvasGroups& groups);
    void OnFillTmp(int row, const RowCacheScrollList::RichLabels& texts);

    // Sorting (the open tab's store list, in place).
    void DoCategory(bool isInit);
    bool CategoryFormat_Pet(int key, const Quorvale::DataBasePlayer::PetList& list, int i, int j,
                            bool isEqual, bool descending) const;
    bool CategoryFormat_Item(int key, const std::vector<Quorvale::IDataBaseInventoryItemPtr>& list, int i,
                             int j, bool isEqual, bool descending) const;
    void ChangeValue_Pet(Quorvale::DataBasePlayer::PetList& list, int i, int j);
    void ChangeValue_Item(std::vector<Quorvale::IDataBaseInventoryItemPtr>& list, int i, int j);
    static int GetWordCnt(const std::string& text);
    static int WordDict(int code);
    static int GetCode(const std::string& hex);
    static int64_t GetTimeStpLocal(const std::string& date);
    void SetCateKinds(int kind) { CategoryKinds = kind; }
    void SetCateWays(bool ways) { CategoryWays = ways; }

    // Info and use.
    void ShowPetInfo(const Quorvale::DataBaseNewPetsPtr& pet);
    void ShowItemInfo(const Quorvale::IDataBaseInventoryItemPtr& item);
    void ShowItemUse(const Quorvale::IDataBaseInventoryItemPtr& item);
    void ItemEventSelector(const Quorvale::IDataBaseInventoryItemPtr& item);
    void ItemEvent_EnergyTank(const Quorvale::IDataBaseInventoryItemPtr& item);
    void ItemEvent_ItemPackage(const Quorvale::IDataBaseInventoryItemPtr& item);

    WatchUIManager* _watchUIManager = nullptr;
    // What the hub lends: the component the opening runs on, and its redraws after a reply.
    engine::Component* _taskHost = nullptr;
    std::function<void()> onPlayerStored;  // the player bar
    std::function<void()> onPetsStored;    // the pet bag takes the store's new list
    std::function<void()> onBagStored;     // the farm's seed bag
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    UIEventManager* _uIEventManager = nullptr;
    BackPackData _bpData;
    int ScrollCount = 20;
    bool _isCharacterDone = false;
    bool _isPetDone = false;
    bool _isItemDone = false;
    // The store's own lists; the bag's owner is kept so the list outlives a change of role.
    std::shared_ptr<Quorvale::DataBasePlayer::PetList> _newPetsBackPack;
    std::vector<Quorvale::IDataBaseInventoryItemPtr>* _itemBackPack = nullptr;
    std::shared_ptr<Quorvale::DataBasePlayer> _bagOwner;
    Quorvale::DataBaseNewPetsPtr _NpBPTemp;
    Quorvale::IDataBaseInventoryItemPtr _ItBPTemp;
    ItemEventManager* _ItEventManager = nullptr;
    int CategoryKinds = 0;
    bool CategoryWays = false;
    std::string Canuse = "Use";
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    BackPackType _currentBPType = BackPackType::PET;

    bool initialized() const { return initialized_; }
    bool opening() const { return opening_.has_value(); }

private:
    struct Opening {
        int generation = 0;
    };
    void Fetch(int code);
    void OnReply(int code, const std::string& body);
    void EndOpening(const Message_JsonBundle& error);
    engine::Task OpeningTask(int generation);
    void ShowFailure(const Message_JsonBundle& error) const;
    void SendUse(int code, const Quorvale::IDataBaseInventoryItemPtr& item);
    void SetUseButtons(bool interactable);
    std::string LangOr(const std::string& key, const std::string& fallback) const;
    void ClosePetInfo();
    size_t EntryCount() const;

    bool initialized_ = false;
    bool langLoaded_ = false;
    std::optional<Opening> opening_;
    int generation_ = 0;
    engine::TaskHandle openingTask_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
