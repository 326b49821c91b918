/*
 * Runs the backpack panel: it loads the player, the pets and the bag from the server, shows pets
 * or items in a scrolling list and drives the info and use dialogs. The open button sends three
 * fetches; OnReply stores each answer and sets its flag, while OpeningTask polls the flags and
 * then fades the panel in. SwitchBackPack takes the stored lists anew, and the row fill methods
 * read them by index. A confirmed use goes through ItemEventSelector to SendUse, whose success
 * starts another opening to reload the counts. Network callbacks check a weak copy of alive_
 * before they touch the panel.
 */
#include "inventory/BackPackManager.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/records/Bag_JsonBundle.h"
#include "data/records/PetBag_JsonBundle.h"
#include "data/records/Player_JsonBundle.h"
#include "data/store/Infoinspector.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/Log.h"
#include "engine/platform/Time.h"
#include "engine/standins/Animator.h"
#include "engine/tasks/Waits.h"
#include "engine/tweens/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Toggle.h"
#include "inventory/GetItemResponse_JsonBundle.h"
#include "inventory/ItemEventManager.h"
#include "inventory/UseItem_JsonBundle.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/ui/UIEventManager.h"

using Quorvale::Infoinspector;
using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

namespace {

// The names double as animator triggers: ShowPetInfo sends the result to BaseImageAnim, so they
// must match the triggers set up there.
const char* RareName(Quorvale::RareType rare) {
    switch (rare) {
        case Quorvale::RareType::Rare_White:
            return "Rare_White";
        case Quorvale::RareType::Rare_Copper:
            return "Rare_Copper";
        case Quorvale::RareType::Rare_Silver:
            return "Rare_Silver";
        case Quorvale::RareType::Rare_Gold:
            return "Rare_Gold";
        case Quorvale::RareType::Rare_Rainbow:
            return "Rare_Rainbow";
    }
    // Reached only by a value outside the listed rarities, which is then treated as white.
    return "Rare_White";
}

// Does nothing when the manager or the group is missing, so callers can pass scene references
// without testing them first.
void Fade(UIEventManager* ui, engine::CanvasGroup* group, bool in, float seconds) {
    if (ui != nullptr && group != nullptr) ui->FadeInOut(group, in, seconds, engine::Ease::Linear);
}

void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->text = text;
}

void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image != nullptr) image->sprite = sprite;
}

// The default decimal text of a float: the shortest that reads back the same value ("100", "12.5").
std::string FloatText(float value) {
    // 32 characters are ample for the shortest form of a float. to_chars writes no terminating
    // zero, so the string is built from the range up to end.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace

// The opening waits for the HTTP client's own timeout plus a margin, which leaves a request that
// times out room to report its own failure before OpeningTask gives up.
float BackPackManager::OpeningLimitSeconds() {
    return static_cast<float>(Quorvale::HttpConnection::HttpConnection::kTimeoutSeconds) +
           kOpeningMarginSeconds;
}

BackPackManager::BackPackManager() = default;

BackPackManager::~BackPackManager() {
    *alive_ = false;
    // The coroutine uses this without an alive_ check, so it must be stopped here or it would
    // resume on a destroyed panel. The host is asked whether it is live first, because it may be
    // going down as well.
    if (openingTask_ && _taskHost != nullptr && _taskHost->isLive()) _taskHost->StopTask(openingTask_);
}

// Wires the list, the texts, the buttons and the toggles. _bpData and _uIEventManager must be set
// before the call, and it is meant to run once: a second call would add the list and toggle
// listeners again.
void BackPackManager::InitialBackPack() {
    std::weak_ptr<bool> alive = alive_;
    if (RowCacheScrollList* list = _bpData.BP_ScrollZK) {
        list->OnFillTmp.AddListener(
            [this, alive](int row, engine::Object*, const RowCacheScrollList::RichLabels& texts) {
                if (!alive.expired()) OnFillTmp(row, texts);
            });
        list->OnFill.AddListener(
            [this, alive](int row, engine::Object* view, const RowCacheScrollList::Images& images,
                          const RowCacheScrollList::Labels&, const RowCacheScrollList::Buttons&,
                          const RowCacheScrollList::CanvasGroups& groups,
                          const RowCacheScrollList::Animators&) {
                if (!alive.expired()) OnFillItem(row, view, images, groups);
            });
        list->OnHeight.Add([this](int row) { return OnHeightItem(row); });
    }

    std::optional<QZV_Script::QZVJsonManager<UserLangData>> file;
    std::optional<UserLangData> data;
    std::string userLang;
    if (UserLangTexts::Localize({file, data, userLang}, "Scripts/00.Core/JsonData",
                                {{Canuse, "Canuse"}, {strbtnConfirm, "Confirm"}, {strbtnCacnel, "Cacnel"}})) {
        // Localize can succeed without yielding any language data. The flag records whether there
        // is some, and the item dialogs use it to choose between a translated text and the
        // record's own.
        langLoaded_ = data.has_value();
    } else {
        engine::Log::Warning("BackPackManager: the language choice cannot be read; English texts");
    }

    // Wraps a member function as a button handler that does nothing once the panel is gone.
    auto guarded = [this, alive](void (BackPackManager::*action)()) {
        return [this, alive, action] {
            if (!alive.expired()) (this->*action)();
        };
    };
    // Takes a pointer to the member of BackPackData rather than the group itself, so the group is
    // looked up in _bpData at the moment of the press.
    auto fade = [this, alive](engine::CanvasGroup* BackPackData::*group, bool in, float seconds) {
        return [this, alive, group, in, seconds] {
            if (!alive.expired()) Fade(_uIEventManager, _bpData.*group, in, seconds);
        };
    };
    UIEventManager* ui = _uIEventManager;
    if (ui != nullptr) {
        ui->BtnEventAddListener(_bpData.OpenBPBtn, guarded(&BackPackManager::UpdateBackPackData));
        ui->BtnEventAddListener(_bpData.CloseBPBtn, fade(&BackPackData::CVBackPack_CG, false, kFadeShort));
        ui->BtnEventAddListener(_bpData.ClosePetInfoBtn, guarded(&BackPackManager::ClosePetInfo));
        ui->BtnEventAddListener(_bpData.CloseItemInfoBtn,
                                fade(&BackPackData::ItemInfo_CG, false, kFadeDialogOut));
        ui->BtnEventAddListener(_bpData.CloseItemUseBtn,
                                fade(&BackPackData::ItemUse_CG, false, kFadeDialogOut));
        ui->BtnEventAddListener(_bpData.CategoryBtn, fade(&BackPackData::Category_CG, true, kFadeShort));
        ui->BtnEventAddListener(_bpData.CategoryConfirmBtn, [this, alive] {
            if (alive.expired()) return;
            Fade(_uIEventManager, _bpData.Category_CG, false, kFadeShort);
            // False marks a choice confirmed by the player; SwitchBackPack passes true when it
            // loads a tab.
            DoCategory(false);
        });
    }
    auto onSwitchedOn = [alive](engine::Toggle* toggle, std::function<void()> action) {
        if (toggle == nullptr) return;
        toggle->onValueChanged.AddListener([alive, action = std::move(action)](bool on) {
            // The event reports switching off too. Without the test for on, the toggle being left
            // would run its action as well as the one being chosen.
            if (on && !alive.expired()) action();
        });
    };
    onSwitchedOn(_bpData.TogglePets, [this] { SwitchBackPack(BackPackType::PET); });
    onSwitchedOn(_bpData.ToggleItem, [this] { SwitchBackPack(BackPackType::ITEM); });
    // Choosing a kind only stores its position, so the third toggle stores 2. The confirm button
    // then applies the choice through DoCategory.
    for (size_t k = 0; k < _bpData.CategoryKinds.size(); ++k)
        onSwitchedOn(_bpData.CategoryKinds[k], [this, k] { CategoryKinds = static_cast<int>(k); });
    if (!_bpData.CategoryWays.empty())
        onSwitchedOn(_bpData.CategoryWays[0], [this] { CategoryWays = false; });
    if (_bpData.CategoryWays.size() > 1)
        onSwitchedOn(_bpData.CategoryWays[1], [this] { CategoryWays = true; });
    initialized_ = true;
}

// ---- opening ----

void BackPackManager::UpdateBackPackData() {
    // One opening at a time: its paths are in flight, and a second send of them would be dropped.
    if (opening_) return;
    // Tested before any state changes, so a refused opening leaves no flag or generation to undo.
    if (_httpConnection == nullptr || _taskHost == nullptr) {
        engine::Log::Error("BackPackManager: no HTTP client or hub; the backpack is not opened");
        return;
    }
    // The number ties a task to the opening that started it: a task that finds another number in
    // opening_ ends itself.
    const int generation = ++generation_;
    // The opening is recorded and the flags are cleared before the first fetch. A callback that
    // ran inside SendData would otherwise find no opening to end, or have its flag wiped
    // afterwards.
    opening_ = Opening{generation};
    _isCharacterDone = _isPetDone = _isItemDone = false;
    Fetch(static_cast<int>(APICode::Player));
    Fetch(static_cast<int>(APICode::Pet));
    Fetch(static_cast<int>(APICode::Bag));
    // A fetch may already have failed and ended this opening, in which case no task must be
    // started to wait for it.
    if (opening_ && opening_->generation == generation)
        openingTask_ = _taskHost->StartTask(OpeningTask(generation));
}

// Sends one GET with the player's token. A reply goes to OnReply together with its code, so the
// three paths share one handler; a failure ends the whole opening.
void BackPackManager::Fetch(int code) {
    std::weak_ptr<bool> alive = alive_;
    _httpConnection->SendData(
        _httpConnection->Url_Server, _httpConnection->GetAPI(static_cast<APICode>(code)), HttpMethod::GET,
        [this, alive, code](const std::string& body) {
            if (!alive.expired()) OnReply(code, body);
        },
        [this, alive](const Message_JsonBundle& error) {
            if (!alive.expired()) EndOpening(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

void BackPackManager::OnReply(int code, const std::string& body) {
    // A reply that does not parse fails as its request would have.
    auto malformed = [&] {
        engine::Log::Error("BackPackManager: the reply of " +
                           _httpConnection->GetAPI(static_cast<APICode>(code)) + " cannot be read");
        // A locally built error record takes the same way as a network failure, so the player sees
        // the same kind of popup.
        EndOpening(_httpConnection->ConnectionErrorRecord(_httpConnection->GetAPI(static_cast<APICode>(code)),
                                                          true));
    };
    // The size is checked before parsing, so an oversized body is turned down without the cost of
    // reading it.
    if (body.size() > kMaxReplyBytes) return malformed();
    // A late reply of an ended opening still holds the server's data, and may be the only answer the
    // next opening gets for its path (its own send was dropped as in flight).
    switch (static_cast<APICode>(code)) {
        // Each case keeps the same order: parse, store, tell the listener, then set the flag. A
        // reply that does not parse returns before the store is touched, and its flag stays false.
        case APICode::Player: {
            Player_JsonBundle reply;
            if (!engine::JsonReader::Read(body, reply)) return malformed();
            Infoinspector::UpdateCurrentPlayerInfo(reply);
            if (onPlayerStored) onPlayerStored();
            _isCharacterDone = true;
            break;
        }
        case APICode::Pet: {
            PetBag_JsonBundle reply;
            if (!engine::JsonReader::Read(body, reply)) return malformed();
            Infoinspector::UpdateCurrentPlayerPets(reply);
            // The store replaced its pet list; the pet bag holds the old one.
            if (onPetsStored) onPetsStored();
            _isPetDone = true;
            break;
        }
        case APICode::Bag: {
            Bag_JsonBundle reply;
            if (!engine::JsonReader::Read(body, reply)) return malformed();
            Infoinspector::SetCurrentPlayerBag(reply);
            if (onBagStored) onBagStored();
            _isItemDone = true;
            break;
        }
        default:
            break;
    }
}

void BackPackManager::EndOpening(const Message_JsonBundle& error) {
    // One popup per opening: the other two fetches of a failed one end quietly.
    if (!opening_) {
        engine::Log::Warning("BackPackManager: a failure after the opening ended: " + error.Memo);
        return;
    }
    // Cleared before the popup is shown, so a further failure takes the quiet branch above and the
    // open button works again at once.
    opening_.reset();
    if (openingTask_ && _taskHost != nullptr) _taskHost->StopTask(openingTask_);
    openingTask_ = {};
    ShowFailure(error);
}

// Waits, one frame at a time, until all three replies are stored and then shows the panel. It ends
// early when its opening has failed, has been replaced or has run past the limit.
engine::Task BackPackManager::OpeningTask(int generation) {
    float waited = 0.f;
    for (;;) {
        if (!opening_ || opening_->generation != generation) co_return;
        // Tested before the time limit, so replies that are complete on the last permitted frame
        // still open the panel.
        if (_isCharacterDone && _isPetDone && _isItemDone) break;
        if (waited > OpeningLimitSeconds()) {
            engine::Log::Error("BackPackManager: the opening's replies did not all come; it ends");
            // The handle is emptied first because EndOpening stops whatever task it names, and
            // here that would be this coroutine while it is still running.
            openingTask_ = {};
            // The record names the first path that did not answer.
            const APICode late = !_isCharacterDone ? APICode::Player
                                 : !_isPetDone     ? APICode::Pet
                                                   : APICode::Bag;
            EndOpening(_httpConnection->ConnectionErrorRecord(_httpConnection->GetAPI(late), true));
            co_return;
        }
        co_await engine::NextFrame{};
        // Unscaled time keeps a slowed or paused game clock from stretching the wait.
        waited += engine::Time::unscaledDeltaTime();
    }
    opening_.reset();
    openingTask_ = {};
    Fade(_uIEventManager, _bpData.CVBackPack_CG, true, kFadeOpen);
    // The tab is loaded here because the toggles act only on a change: reopening with the same tab
    // selected would otherwise keep the old rows. Pets win if both toggles are on, and with
    // neither on no tab is loaded.
    if (_bpData.TogglePets != nullptr && _bpData.TogglePets->isOn()) {
        SwitchBackPack(BackPackType::PET);
    } else if (_bpData.ToggleItem != nullptr && _bpData.ToggleItem->isOn()) {
        SwitchBackPack(BackPackType::ITEM);
    }
}

void BackPackManager::ShowFailure(const Message_JsonBundle& error) const {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("BackPackManager: no popup builder; the failure is not shown");
        return;
    }
    // The error's level picks the popup, and the two button texts are the localized ones.
    GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level),
                               popups->GetError(error, strbtnConfirm, strbtnCacnel));
}

// ---- tabs and rows ----

size_t BackPackManager::EntryCount() const {
    // A missing list counts as 0 entries. The fill methods rely on this: no index is below 0, so
    // they never dereference a null list.
    if (_currentBPType == BackPackType::PET) return _newPetsBackPack ? _newPetsBackPack->size() : 0;
    return _itemBackPack != nullptr ? _itemBackPack->size() : 0;
}

// Loads a tab: takes the current lists from the store, resets the category choice, applies it, and
// rebuilds the rows. It must run again after the store changes, since the rows are filled from the
// lists taken here.
void BackPackManager::SwitchBackPack(BackPackType _bpType) {
    _newPetsBackPack = Infoinspector::GetNewPetBackPack();
    _bagOwner = Infoinspector::GetCurrentPlayer();
    _itemBackPack = Infoinspector::GetBackage(true);
    _currentBPType = _bpType;
    // The keys in this range apply to pets only, so their toggles are hidden on the item tab. The
    // size test allows for a scene with fewer toggles.
    for (int k = kPetOnlyKeyFirst; k <= kPetOnlyKeyLast && k < static_cast<int>(_bpData.CategoryKinds.size());
         ++k) {
        if (engine::Toggle* t = _bpData.CategoryKinds[static_cast<size_t>(k)])
            t->object()->SetActive(_bpType == BackPackType::PET);
    }
    // The stored key and the visible toggle are both put back to 0, so the dialog shows the choice
    // that is in force when DoCategory runs.
    CategoryKinds = 0;
    if (!_bpData.CategoryKinds.empty() && _bpData.CategoryKinds[0] != nullptr)
        _bpData.CategoryKinds[0]->SetIsOn(true);
    DoCategory(true);
    const int n = static_cast<int>(EntryCount());
    // Rounds up to whole rows. If a row held 4 cells, 9 entries would give (9 + 3) / 4 = 3 rows.
    // An empty list still gets one row, whose cells OnFillItem hides.
    ScrollCount = std::max(1, (n + kCellsPerRow - 1) / kCellsPerRow);
    if (_bpData.BP_ScrollZK != nullptr) _bpData.BP_ScrollZK->InitData(ScrollCount);
    const int limit =
        _bpType == BackPackType::ITEM ? Infoinspector::GetBackPackLimit() : Infoinspector::GetPetsPackLimit();
    // Reads as used/limit: 12 entries with a limit of 100 show "12/100".
    SetText(_bpData.Tex_Number, std::to_string(n) + "/" + std::to_string(limit));
}

int BackPackManager::OnHeightItem(int /*row*/) const { return kRowHeight; }

// Fills the icons and tap handlers of one row; OnFillTmp does the numbers. Lists shorter than the
// row are tolerated, and a cell then goes without the missing part.
void BackPackManager::OnFillItem(int row, engine::Object* view, const RowCacheScrollList::Images& images,
                                 const RowCacheScrollList::CanvasGroups& groups) {
    // The member changes with each row that is filled, so it is only meaningful for the row at
    // hand.
    _ItEventManager = view != nullptr ? view->GetComponent<ItemEventManager>() : nullptr;
    const size_t n = EntryCount();
    std::weak_ptr<bool> alive = alive_;
    for (int j = 0; j < kCellsPerRow; ++j) {
        // Cells are numbered across and then down: with 4 cells in a row, row 2 and cell 1 would
        // give entry 2 * 4 + 1 = 9.
        const size_t index = static_cast<size_t>(row) * kCellsPerRow + static_cast<size_t>(j);
        engine::CanvasGroup* group =
            static_cast<size_t>(j) < groups.size() ? groups[static_cast<size_t>(j)].get() : nullptr;
        const bool shown = row >= 0 && index < n;
        if (group != nullptr) {
            // A cell past the last entry keeps its earlier icon and handlers, so it is made
            // invisible and stops blocking raycasts.
            group->setAlpha(shown ? 1.f : 0.f);
            group->blocksRaycasts = shown;
        }
        if (!shown) continue;
        // The cell's icon is the second image of each pair: cells 0, 1 and 2 use images 1, 3 and
        // 5.
        engine::Image* icon = static_cast<size_t>(2 * j + 1) < images.size()
                                  ? images[static_cast<size_t>(2 * j + 1)].get()
                                  : nullptr;
        ItemEventManager::ItemInfoData* slot =
            _ItEventManager != nullptr && static_cast<size_t>(j) < _ItEventManager->ClickItem.size()
                ? &_ItEventManager->ClickItem[static_cast<size_t>(j)]
                : nullptr;
        if (_currentBPType == BackPackType::PET) {
            Quorvale::DataBaseNewPetsPtr pet = (*_newPetsBackPack)[index];
            if (pet) SetSprite(icon, pet->icon);
            if (slot == nullptr) continue;
            // The handler captures the pet itself, not its index, so a list taken later cannot
            // change which pet it shows. The tab test silences it once the item tab is current.
            slot->ShowInfoEvent = [this, alive, pet] {
                if (!alive.expired() && pet && _currentBPType == BackPackType::PET) ShowPetInfo(pet);
            };
            // Pets cannot be used; the empty handler replaces one that an item may have left in
            // this slot.
            slot->UseEvent = [] {};
        } else {
            Quorvale::IDataBaseInventoryItemPtr item = (*_itemBackPack)[index];
            if (item && item->itemInfo) SetSprite(icon, item->itemInfo->icon);
            if (slot == nullptr) continue;
            slot->ShowInfoEvent = [this, alive, item] {
                if (!alive.expired() && item && _currentBPType == BackPackType::ITEM) ShowItemInfo(item);
            };
            slot->UseEvent = [this, alive, item] {
                // Only consumable items open the use dialog; a tap on use does nothing for the
                // others.
                if (!alive.expired() && item && _currentBPType == BackPackType::ITEM && item->IsConsumption)
                    ShowItemUse(item);
            };
        }
    }
}

void BackPackManager::OnFillTmp(int row, const RowCacheScrollList::RichLabels& texts) {
    const size_t n = EntryCount();
    for (int j = 0; j < kCellsPerRow && static_cast<size_t>(j) < texts.size(); ++j) {
        const size_t index = static_cast<size_t>(row) * kCellsPerRow + static_cast<size_t>(j);
        engine::RichLabel* text = texts[static_cast<size_t>(j)].get();
        // Skipped cells keep their old text, which does not show because OnFillItem hides the
        // cell's group.
        if (row < 0 || index >= n || text == nullptr) continue;
        if (_currentBPType == BackPackType::PET) {
            const auto& pet = (*_newPetsBackPack)[index];
            text->text = pet ? std::to_string(pet->Now_Fragment) : std::string();
        } else {
            const auto& item = (*_itemBackPack)[index];
            text->text = item ? std::to_string(item->count) : std::string();
        }
    }
}

// ---- info and use ----

std::string BackPackManager::LangOr(const std::string& key, const std::string& fallback) const {
    // The fallback is returned for an empty key, for a missing language manager and for a key that
    // yields no text, so a record's own name appears instead of a blank.
    if (key.empty()) return fallback;
    LanguageManager* lang = LanguageManager::Instance();
    std::string text = lang != nullptr ? lang->GetText(key) : std::string();
    return text.empty() ? fallback : text;
}

void BackPackManager::ShowPetInfo(const Quorvale::DataBaseNewPetsPtr& pet) {
    if (!pet) return;
    Fade(_uIEventManager, _bpData.PetInfo_CG, true, kFadeDialogIn);
    if (_bpData.PetInfoImageAnim != nullptr) _bpData.PetInfoImageAnim->SetTrigger("Play");
    if (_bpData.BaseImageAnim != nullptr) _bpData.BaseImageAnim->SetTrigger(RareName(pet->_rareType));
    SetText(_bpData.PetTitle, LangOr(pet->Name_0, pet->Name));
    SetSprite(_bpData.PetImage, pet->FullSprite);
    const auto rare = static_cast<size_t>(pet->_rareType);
    // A rarity beyond the end of the sprite list leaves the picture as it was.
    if (rare < _bpData.PetRareSprite.size()) SetSprite(_bpData.PetRareImg, _bpData.PetRareSprite[rare]);
    SetText(_bpData.PetLVText, std::to_string(pet->Level));
    SetText(_bpData.PetHPText, FloatText(pet->Max_HP));
    SetText(_bpData.PetATKText, FloatText(pet->ATK));
    SetText(_bpData.PetSPDText, FloatText(pet->SPD));
    SetText(_bpData.PetSkillName, LangOr(pet->Skill_Name_0, pet->Skill_Name));
    SetText(_bpData.PetSkillInst, LangOr(pet->Skill_Instruction_0, pet->Skill_Instruction));
}

void BackPackManager::ClosePetInfo() {
    Fade(_uIEventManager, _bpData.PetInfo_CG, false, kFadeDialogOut);
    // Each animator is sent Idle only if it is not already in the state named here; the two use
    // different state names.
    if (engine::Animator* a = _bpData.PetInfoImageAnim;
        a != nullptr && a->GetCurrentStateName(0) != "PetShowMoveIdle")
        a->SetTrigger("Idle");
    if (engine::Animator* a = _bpData.BaseImageAnim; a != nullptr && a->GetCurrentStateName(0) != "Anim_Pets")
        a->SetTrigger("Idle");
}

void BackPackManager::ShowItemInfo(const Quorvale::IDataBaseInventoryItemPtr& item) {
    if (!item) return;
    Fade(_uIEventManager, _bpData.ItemInfo_CG, true, kFadeDialogIn);
    const Quorvale::IDataBase* info = item->itemInfo.get();
    SetSprite(_bpData.ItemImage, info != nullptr ? info->icon : std::string());
    if (info == nullptr) return;
    SetText(_bpData.ItemTitle, langLoaded_ ? LangOr(info->Name_0, info->Name) : info->Name);
    SetText(_bpData.ItemInst,
            langLoaded_ ? LangOr(info->Description_0, info->Description) : info->Description);
}

void BackPackManager::ShowItemUse(const Quorvale::IDataBaseInventoryItemPtr& item) {
    if (!item) return;
    Fade(_uIEventManager, _bpData.ItemUse_CG, true, kFadeDialogIn);
    const Quorvale::IDataBase* info = item->itemInfo.get();
    SetSprite(_bpData.ItemUseImg, info != nullptr ? info->icon : std::string());
    const std::string name = info != nullptr ? LangOr(info->Name_0, info->Name) : std::string();
    if (info != nullptr)
        SetText(_bpData.ItemUseEffect,
                langLoaded_ ? LangOr(info->Description_0, info->Description) : info->Description);
    // With a Canuse text of "Use" and an item called "Apple", the hint reads "Use" on one line and
    // "Apple?" on the next.
    SetText(_bpData.HintText, Canuse + "\n" + name + "?");
    if (_uIEventManager == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    _uIEventManager->BtnEventAddListener(_bpData.ConfirmBtn, [this, alive, item] {
        if (alive.expired()) return;
        // Locked before the request is sent, so a second press cannot use another item while the
        // first is under way. Every path from ItemEventSelector onward has to unlock the buttons
        // again.
        SetUseButtons(false);
        Fade(_uIEventManager, _bpData.ItemUse_CG, false, kFadeDialogOut);
        ItemEventSelector(item);
    });
}

void BackPackManager::SetUseButtons(bool interactable) {
    if (_bpData.CloseItemUseBtn != nullptr) _bpData.CloseItemUseBtn->interactable = interactable;
    if (_bpData.ConfirmBtn != nullptr) _bpData.ConfirmBtn->interactable = interactable;
}

void BackPackManager::ItemEventSelector(const Quorvale::IDataBaseInventoryItemPtr& item) {
    if (item && item->itemType == Quorvale::ItemType::ItemPackage) {
        ItemEvent_ItemPackage(item);
    } else if (item && item->itemType == Quorvale::ItemType::EnergyTank) {
        ItemEvent_EnergyTank(item);
    } else {
        // No request is sent for other item types or a null item, so no reply would come to unlock
        // the buttons.
        SetUseButtons(true);
    }
}

void BackPackManager::ItemEvent_EnergyTank(const Quorvale::IDataBaseInventoryItemPtr& item) {
    SendUse(static_cast<int>(APICode::UsePowerItem), item);
}

void BackPackManager::ItemEvent_ItemPackage(const Quorvale::IDataBaseInventoryItemPtr& item) {
    SendUse(static_cast<int>(APICode::ItemPackage), item);
}

// Uses one unit of the item through the given path. The buttons are unlocked on every outcome: at
// once when nothing can be sent, otherwise when the reply or the failure arrives.
void BackPackManager::SendUse(int code, const Quorvale::IDataBaseInventoryItemPtr& item) {
    if (_httpConnection == nullptr || !item) {
        engine::Log::Error("BackPackManager: no HTTP client; the item is not used");
        SetUseButtons(true);
        return;
    }
    UseItem_JsonBundle use;
    use.item_id = item->ItemID;
    use.count = 1;
    const std::string text = engine::JsonWriter::Write(use);
    const std::string api = _httpConnection->GetAPI(static_cast<APICode>(code));
    std::weak_ptr<bool> alive = alive_;
    _httpConnection->SendData(
        _httpConnection->Url_Server, api, HttpMethod::PUT,
        [this, alive, api](const std::string& body) {
            if (alive.expired()) return;
            // Done before the body is looked at, so the early return for an unreadable reply
            // leaves the buttons usable too.
            SetUseButtons(true);
            GetItemResponse_JsonBundle reply;
            if (body.size() > kMaxReplyBytes || !engine::JsonReader::Read(body, reply)) {
                engine::Log::Error("BackPackManager: the reply of " + api + " cannot be read");
                ShowFailure(_httpConnection->ConnectionErrorRecord(api, true));
                return;
            }
            // The popup builder takes a message record, so the server's title and memo are copied
            // into one even though the use succeeded.
            Message_JsonBundle message;
            message.Title = reply.Title;
            message.Memo = reply.Memo;
            message.Level = "0";
            message.Err = "";
            if (PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem())
                GameLoop::ShowPopupMessage("PopupError", popups->GetError(message, "Retry", "Cancel"));
            // Fetches everything again so that the list shows the new counts. If an opening is
            // already running, this call does nothing.
            UpdateBackPackData();
        },
        [this, alive](const Message_JsonBundle& error) {
            if (alive.expired()) return;
            SetUseButtons(true);
            ShowFailure(error);
        },
        Quorvale::HttpConnection::HttpConnection::Body(text.begin(), text.end()),
        {{"Authorization", TCPconnection::Token}});
}
