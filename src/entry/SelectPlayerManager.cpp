/*
 * Runs role selection: it loads the account's roles, shows them as pages and lets the player
 * create, delete or enter with one. StateBegin prepares texts and buttons and requests the roles;
 * OnRoles stores the reply in Infoinspector, from which ListPlayer copies it and builds the pages.
 * Page changes set currentIndex or createIndex, which the later requests read. Callbacks reach the
 * manager through a Ref, so a reply that comes after its end is dropped. The create, delete and
 * enter buttons go off before their request and come back when it fails.
 */
#include "entry/SelectPlayerManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "data/lang/UserLangTexts.h"
#include "data/records/NPCInfo_JsonBundle.h"
#include "data/records/Roles_JsonBundle.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiRect.h"
#include "entry/ChangeServer_JsonBundle.h"
#include "entry/RoleCreate_JsonBundle.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/widgets/QZVPageControl.h"

using Quorvale::DataBaseManager;
using Quorvale::Infoinspector;
using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

namespace {

// A reference that is unset or whose button is gone is skipped, so callers need no check of their
// own.
void SetInteractable(const engine::Ref<engine::Button>& button, bool state) {
    if (engine::Button* b = button.get()) b->interactable = state;
}

void SetShown(const engine::Ref<engine::Object>& page, bool state) {
    if (engine::Object* o = page.get()) o->SetActive(state);
}

// The front slot alone decides whether the account has a role. A missing list, an empty one, a
// null front entry and a front entry without a name all count as none. The answer comes from the
// store, not from the players copy.
bool FirstSlotEmpty() {
    auto* list = Infoinspector::GetPlayerList();
    return list == nullptr || list->empty() || !list->front() || list->front()->Name.empty();
}

}  // namespace

// Strips blanks from both ends, one character per round, so mixed runs of ASCII and ideographic
// spaces go too. Blanks inside the name stay.
std::string SelectPlayerManager::TrimName(std::string_view name) {
    // This space is three bytes in UTF-8, so it has to be matched as a whole; the single-char test
    // in blank cannot see it.
    static constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    for (;;) {
        if (!name.empty() && blank(name.front())) {
            name.remove_prefix(1);
        } else if (name.starts_with(kIdeographicSpace)) {
            name.remove_prefix(kIdeographicSpace.size());
        } else if (!name.empty() && blank(name.back())) {
            name.remove_suffix(1);
        } else if (name.ends_with(kIdeographicSpace)) {
            name.remove_suffix(kIdeographicSpace.size());
        } else {
            // Reached when neither end matches, which includes a name worn down to nothing. The
            // empty result is what Click_Create refuses.
            return std::string(name);
        }
    }
}

// Puts a comma between groups of three digits: -1234567 becomes -1,234,567 and 999 stays as it is.
// The sign is split off as text, so the smallest long long needs no negation, which would
// overflow.
std::string SelectPlayerManager::GroupDigits(long long value) {
    std::string digits = std::to_string(value);
    size_t start = digits.front() == '-' ? 1 : 0;
    std::string out;
    for (size_t i = start; i < digits.size(); ++i) {
        // A comma goes in front of a digit when the digits left, this one included, are a multiple
        // of three. For 1234567 that is at i = 1 with six left and at i = 4 with three. The test
        // against start keeps 123 from becoming ,123.
        if (i > start && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return start == 1 ? "-" + out : out;
}

// The order matters: InitializePlayerRole sends through the httpConnection and httpURL that
// Initialize sets, and a failure popup shows the button texts translated there.
void SelectPlayerManager::StateBegin() {
    ISceneManager::StateBegin();
    Initialize();
    InitializePlayerRole();
}

// Checks once a frame. OnRoles sets the flag after both strips are built, so the scene does not
// count as initialized while the role pages are still to come.
engine::Task SelectPlayerManager::WaitForSceneInitialize() {
    while (!isInitializePlayerRole) co_await engine::NextFrame{};
    isInitialize = true;
}

std::string SelectPlayerManager::GetAPI(APICode code) const {
    return httpConnection != nullptr ? httpConnection->GetAPI(code) : std::string();
}

// Caches the shared services, loads the texts and binds the buttons. A missing HTTP client is
// logged and left null, and the methods that send test for it. A missing language record ends the
// setup with an exception.
void SelectPlayerManager::Initialize() {
    gameLoop = GameLoop::Instance();
    httpConnection = Quorvale::HttpConnection::HttpConnection::instance();
    if (httpConnection != nullptr) {
        httpURL = httpConnection->Url_Server;
    } else {
        engine::Log::Error("SelectPlayerManager.Initialize: no HTTP client");
    }

    _userlangdata = UserLangTexts::Load(_qzvjsUserLang, folderName);
    if (!_userlangdata) {
        // The login scene writes this file; without it nothing here can be set up.
        throw std::runtime_error(
            "SelectPlayerManager.Initialize: the language file userLang yields no record");
    }
    user_lang = _userlangdata->userLang;
    // Pairs each text member with its key in the language table. An empty language code skips the
    // lookup and the warning, and the members keep their initial texts.
    if (!user_lang.empty() && !UserLangTexts::Replace({{strbtnConfirm, "Confirm"},
                                                       {strbtnCacnel, "Cacnel"},
                                                       {last_logintime, "last_logintime"},
                                                       {CreateRoleMemo, "CreateRoleMemo"},
                                                       {DeleteRoleMessage, "DeleteRoleSuccess"},
                                                       {ErrorTitle, "ErrorTitle"},
                                                       {ErrorCreateError, "ErrorCreateError"},
                                                       {TipTitle, "TipTitle"},
                                                       {TipCreateMemo, "TipCreateMemo"},
                                                       {ErrorEmptyName, "ErrorEmptyName"}})) {
        engine::Log::Warning("SelectPlayerManager.Initialize: no language table; the texts stay English");
    }

    if (engine::Object* page = Delete.get(); page != nullptr && page->activeSelf()) page->SetActive(false);
    engine::Ref<SelectPlayerManager> self(this);
    // A button that is not set is logged by name and passed over, so one missing reference does
    // not keep the rest from being bound.
    auto bind = [](const engine::Ref<engine::Button>& button, const char* name,
                   std::function<void()> action) {
        if (engine::Button* b = button.get()) {
            b->onClick.AddListener(std::move(action));
        } else {
            engine::Log::Error(std::string("<color=red>SelectPlayerManager: ") + name +
                               " is not set</color>");
        }
    };
    bind(btn_backSelect, "btn_backSelect", [self] {
        SelectPlayerManager* m = self.get();
        if (m == nullptr) return;
        if (m->gameLoop != nullptr) m->gameLoop->LogOut();
        if (GameLoop* shell = GameLoop::Instance()) shell->ScenceTransform("Login");
    });
    bind(btn_create, "btn_create", [self] {
        if (SelectPlayerManager* m = self.get()) m->OpenCreate();
    });
    bind(btn_CreatePlayer, "btn_CreatePlayer", [self] {
        if (SelectPlayerManager* m = self.get()) m->Click_Create();
    });
    bind(btn_backCreate, "btn_backCreate", [self] {
        if (SelectPlayerManager* m = self.get()) m->OpenSelect();
    });
    bind(btn_delete, "btn_delete", [self] {
        if (SelectPlayerManager* m = self.get()) m->SetDeletePage(true);
    });
    // This is the confirmation: btn_delete merely opens the page, and the request goes out from
    // here. The page closes at once, without waiting for the reply.
    bind(btn_DeletePlayer, "btn_DeletePlayer", [self] {
        if (SelectPlayerManager* m = self.get()) {
            m->SetDeletePage(false);
            m->Click_Delete();
        }
    });
    bind(btn_OffDelete, "btn_OffDelete", [self] {
        if (SelectPlayerManager* m = self.get()) m->SetDeletePage(false);
    });
}

// Requests the roles with the token that the login left in TCPconnection. A failure goes to
// ShowSharedFailure, where the record's level picks the popup.
void SelectPlayerManager::InitializePlayerRole() {
    if (httpConnection == nullptr) return;
    engine::Ref<SelectPlayerManager> self(this);
    httpConnection->SendData(
        httpURL, GetAPI(APICode::Role), HttpMethod::GET,
        [self](const std::string& body) {
            if (SelectPlayerManager* m = self.get()) m->OnRoles(body);
        },
        [self](const Message_JsonBundle& error) {
            if (SelectPlayerManager* m = self.get()) m->ShowSharedFailure(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

void SelectPlayerManager::OnRoles(const std::string& body) {
    Roles_JsonBundle roles;
    if (!engine::JsonReader::Read(body, roles)) {
        ShowSharedFailure(UnreadableReply(GetAPI(APICode::Role)));
        return;
    }
    // Clearing first means that a reply the store refuses leaves empty slots instead of the roles
    // held before.
    Infoinspector::ClearPlayerList();
    if (!Infoinspector::SetPlayerList(roles))
        engine::Log::Warning("SelectPlayerManager: the store refused the role list; the slots stay cleared");
    // ListPlayer and the button checks in OpenSelect read the store, so they have to follow
    // SetPlayerList.
    ListPlayer();
    OpenSelect();
    CheckCharacter();
    ListCreater();
    isInitializePlayerRole = true;
    SetInteractable(btn_create, FirstSlotEmpty());
}

// Empties a strip ahead of a rebuild: pages, tweens, dots, page number and position. The pages go
// even when there is no strip, as the content is passed separately.
void SelectPlayerManager::ResetStrip(QZV_Script::QZVPageControl* strip, engine::UiRect* content) {
    if (content != nullptr) engine::ObjectTemplate::DestroyChildren(content->object());
    if (strip == nullptr) return;
    // Both tweens stop before the page and the position are reset; one still running could move
    // the content away again.
    strip->Smotween.Kill();
    strip->ptween.Kill();
    // Initial keeps the dots of earlier pages when no page is left; a rebuilt list starts afresh.
    for (auto& dot : strip->Point_rect) {
        if (engine::UiRect* r = dot.get()) r->world().Destroy(r->object());
    }
    strip->Point_rect.clear();
    strip->Page = 0;
    if (engine::UiRect* r = strip->RectChild.get()) r->setAnchoredPosition({-strip->MaskSmoothValue, 0.f});
}

// Puts the pages side by side, page i at childWidth * i: with a width of 400 the third page sits
// at 800. Initial runs before childWidth is read.
void SelectPlayerManager::LayOutPages(QZV_Script::QZVPageControl* strip) {
    if (strip == nullptr) return;
    strip->Initial();
    engine::UiRect* content = strip->RectChild.get();
    if (content == nullptr) return;
    int i = 0;
    for (engine::Object* page : content->object()->children()) {
        if (auto* r = page->GetComponent<engine::UiRect>())
            r->setAnchoredPosition({strip->childWidth * i, 0.f});
        // Counts a child without a UiRect as well, so the pages after it keep the place that fits
        // their index.
        ++i;
    }
}

// Places the prefab for a look under the entry's first child, or under the entry itself when it
// has none. A look outside the list, or one without a valid prefab, is logged and the entry stays
// without a model, so page numbers do not shift.
void SelectPlayerManager::AddModel(engine::Object* entry, size_t look) {
    if (look >= Prefab_CharactorTD.size() || !Prefab_CharactorTD[look].valid()) {
        engine::Log::Warning("SelectPlayerManager: no model for look " + std::to_string(look));
        return;
    }
    engine::Object* holder = entry->childCount() > 0 ? entry->GetChild(0) : entry;
    Prefab_CharactorTD[look].Instantiate(holder, false);
}

// Copies the store's list and builds one page per named slot. Page and slot numbers can differ:
// with slots 0 and 2 named and slot 1 empty, selectSlots_ is {0, 2}, so page 1 shows slot 2.
void SelectPlayerManager::ListPlayer() {
    auto* list = Infoinspector::GetPlayerList();
    players = list != nullptr ? *list : std::vector<std::shared_ptr<Quorvale::DataBasePlayer>>{};
    engine::UiRect* content = RectChild_Select.get();
    ResetStrip(_qzvpageCon_Select.get(), content);
    selectSlots_.clear();
    for (size_t i = 0; i < players.size(); ++i) {
        const auto& slot = players[i];
        if (!slot || slot->Name.empty()) continue;
        if (content == nullptr || !character_prefab.valid()) continue;
        engine::Object* entry = character_prefab.Instantiate(content->object(), false);
        if (entry == nullptr) continue;
        // Recorded only after the entry exists, so selectSlots_ holds one element per page and can
        // be indexed by page number.
        selectSlots_.push_back(static_cast<int>(i));
        int look = static_cast<int>(slot->ethnicity);
        // Other looks get a page without a model. The test also stops a negative value from
        // turning into a huge index in the cast.
        if (look == 0 || look == 1) AddModel(entry, static_cast<size_t>(look));
    }
    LayOutPages(_qzvpageCon_Select.get());
    // With no page the index is 0, and UpdateChacterInfo then copes with a slot that may not
    // exist.
    currentIndex = selectSlots_.empty() ? 0 : selectSlots_.front();
    UpdateChacterInfo();
}

// Shows the slot at currentIndex. The name label is required and its absence ends the method; the
// other labels are optional.
void SelectPlayerManager::UpdateChacterInfo() {
    engine::Label* name = txt_charName.get();
    if (name == nullptr) {
        engine::Log::Error("Text元件缺失，無法顯示資訊。");
        return;
    }
    std::shared_ptr<Quorvale::DataBasePlayer> slot;
    if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < players.size()) slot = players[currentIndex];
    if (!slot) {
        engine::Log::Warning("SelectPlayerManager.UpdateChacterInfo: no role slot " +
                             std::to_string(currentIndex));
        // A cleared record takes the place of the missing slot, so the labels are overwritten and
        // do not go on showing a role that is gone.
        slot = std::make_shared<Quorvale::DataBasePlayer>();
        slot->Clear();
    }
    name->text = slot->Name;
    if (engine::RichLabel* l = txt_playerLevel.get()) l->text = std::to_string(slot->Level);
    if (engine::RichLabel* l = txt_playerGoldCoin.get()) l->text = GroupDigits(slot->GoldCoin);
    if (engine::RichLabel* l = txt_playerCoin.get()) l->text = GroupDigits(slot->Coin);
    if (engine::Label* l = txt_playerLastTime.get()) l->text = last_logintime + slot->GetLastLoginTime();
}

// Builds one page per entry of full_sprite, where i is both the page and the look. A look without
// a model still gets its page, which keeps the two numbers equal.
void SelectPlayerManager::ListCreater() {
    engine::UiRect* content = RectChild_Create.get();
    ResetStrip(_qzvpageCon_Create.get(), content);
    if (content == nullptr || !character_prefab.valid()) return;
    for (size_t i = 0; i < full_sprite.size(); ++i) {
        engine::Object* entry = character_prefab.Instantiate(content->object(), false);
        if (entry != nullptr) AddModel(entry, i);
    }
    LayOutPages(_qzvpageCon_Create.get());
    // Matches the page 0 that ResetStrip has set on the strip.
    createIndex = 0;
}

void SelectPlayerManager::UpdateCharactorStory() {
    auto table = DataBaseManager::GetNPCIntroTable();
    // The page events run whether or not the table has come, and it may be shorter than the strip.
    if (!table || createIndex < 0 || static_cast<size_t>(createIndex) >= table->size()) {
        // A table that has not arrived yet is a normal state and stays silent; a loaded table with
        // no row for this page is logged.
        if (table) {
            engine::Log::Warning("SelectPlayerManager.UpdateCharactorStory: no introduction for page " +
                                 std::to_string(createIndex));
        }
        // Both labels are emptied, or the introduction of the previous page would stay beside
        // another look.
        if (engine::Label* l = txt_rolename.get()) l->text.clear();
        if (engine::Label* l = txt_decri.get()) l->text.clear();
        return;
    }
    const NPC_JsonBundle& intro = (*table)[static_cast<size_t>(createIndex)];
    if (engine::Label* l = txt_rolename.get()) l->text = intro.FName + "(" + intro.Name + ")";
    if (engine::Label* l = txt_decri.get()) l->text = intro.Memo;
}

// Turns the strip's page into a slot number through selectSlots_. A page out of range falls back
// to the last listed slot, and to slot 0 when no role is listed.
void SelectPlayerManager::UpdateSelectData() {
    int page = 0;
    if (QZV_Script::QZVPageControl* strip = _qzvpageCon_Select.get()) page = strip->GetPage();
    if (page >= 0 && static_cast<size_t>(page) < selectSlots_.size()) {
        currentIndex = selectSlots_[static_cast<size_t>(page)];
    } else {
        currentIndex = selectSlots_.empty() ? 0 : selectSlots_.back();
    }
    UpdateChacterInfo();
}

void SelectPlayerManager::UpdateCreateData() {
    if (QZV_Script::QZVPageControl* strip = _qzvpageCon_Create.get()) createIndex = strip->GetPage();
    UpdateCharactorStory();
    // Turning pages must not switch the button on while a creation is under way, hence creating_.
    // Pages from kCreatableLooks on can be viewed but not created.
    SetInteractable(btn_CreatePlayer, !creating_ && createIndex >= 0 && createIndex < kCreatableLooks);
}

void SelectPlayerManager::OpenSelect() {
    CheckMainButton();
    SetShown(Select, true);
    SetShown(Create, false);
    playerState = PlayerState::Select;
}

// Deleting and entering need a role, while creating needs the first slot empty, so the two sides
// are never enabled together here. Run it after the store has changed, since it reads the list
// afresh.
void SelectPlayerManager::CheckMainButton() {
    bool empty = FirstSlotEmpty();
    SetInteractable(btn_delete, !empty);
    SetInteractable(btn_Select, !empty);
    SetInteractable(btn_create, empty);
    SetInteractable(btn_backSelect, true);
}

void SelectPlayerManager::OpenCreate() {
    // The store is asked again here, independently of the button's state. When a role exists, an
    // error popup appears and the selection page stays open.
    if (!FirstSlotEmpty()) {
        Message_JsonBundle refusal;
        refusal.Level = "0";
        refusal.Title = ErrorTitle;
        refusal.Memo = ErrorCreateError;
        refusal.Err = "E-002-07";
        ShowError(refusal);
        return;
    }
    StartTask(GetNPCIntro());
    if (engine::InputField* field = input_name.get()) field->SetText("");
    SetShown(Select, false);
    SetShown(Create, true);
    playerState = PlayerState::Create;
}

// Uses the table in DataBaseManager when it is already there and requests it otherwise. The task
// does not wait for the reply; OnIntroduction fills in the page when it comes.
engine::Task SelectPlayerManager::GetNPCIntro() {
    if (DataBaseManager::GetNPCIntroTable()) {
        UpdateCreateData();
        co_return;
    }
    if (httpConnection == nullptr) co_return;
    engine::Ref<SelectPlayerManager> self(this);
    httpConnection->SendData(
        httpURL, GetAPI(APICode::Chosen), HttpMethod::GET,
        [self](const std::string& body) {
            if (SelectPlayerManager* m = self.get()) m->OnIntroduction(body);
        },
        [self](const Message_JsonBundle& error) {
            if (SelectPlayerManager* m = self.get()) m->ShowSharedFailure(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

void SelectPlayerManager::OnIntroduction(const std::string& body) {
    NPCInfo_JsonBundle intro;
    if (!engine::JsonReader::Read(body, intro)) {
        ShowSharedFailure(UnreadableReply(GetAPI(APICode::Chosen)));
        return;
    }
    // The table must be stored before the update, because UpdateCharactorStory reads it back from
    // DataBaseManager.
    DataBaseManager::SetNPCIntro(intro);
    UpdateCreateData();
}

void SelectPlayerManager::CheckCharacter() {
    if (!FirstSlotEmpty()) return;
    ShowNotice(TipTitle, TipCreateMemo, "");
}

// Keeps the state in creating_ as well as on the buttons, because UpdateCreateData works out
// btn_CreatePlayer again and would otherwise enable it during a request.
void SelectPlayerManager::SetCreatePageButtons(bool state) {
    creating_ = !state;
    SetInteractable(btn_CreatePlayer, state);
    SetInteractable(btn_backCreate, state);
}

void SelectPlayerManager::Click_Create() {
    // Trimming comes before the empty check, so a name made of blanks alone is refused here and no
    // request is sent.
    std::string name = TrimName(input_name ? input_name->text() : std::string());
    if (name.empty()) {
        ShowNotice(ErrorTitle, ErrorEmptyName, "");
        return;
    }
    if (httpConnection == nullptr) return;
    // Off before the send, so that a second press cannot ask for another role while the first
    // reply is pending. Both outcomes switch the buttons on again.
    SetCreatePageButtons(false);
    RoleCreate_JsonBundle request;
    // The page number goes out as the look, which works because ListCreater lays the pages out in
    // look order.
    request.RID = createIndex;
    request.Name = name;
    std::string json = engine::JsonWriter::Write(request);
    engine::Ref<SelectPlayerManager> self(this);
    httpConnection->SendData(
        httpURL, GetAPI(APICode::CreateRole), HttpMethod::POST,
        [self](const std::string& body) {
            if (SelectPlayerManager* m = self.get()) m->OnRoleCreated(body);
        },
        [self](const Message_JsonBundle& error) {
            if (SelectPlayerManager* m = self.get()) {
                m->ShowError(error);
                m->SetCreatePageButtons(true);
            }
        },
        Quorvale::HttpConnection::HttpConnection::Body(json.begin(), json.end()),
        {{"Authorization", TCPconnection::Token}});
}

void SelectPlayerManager::OnRoleCreated(const std::string& body) {
    Roles_JsonBundle roles;
    if (!engine::JsonReader::Read(body, roles)) {
        ShowError(UnreadableReply(GetAPI(APICode::CreateRole)));
        SetCreatePageButtons(true);
        return;
    }
    // The store is not cleared first, unlike in OnRoles, so a refused reply leaves the earlier
    // slots in place.
    if (!Infoinspector::SetPlayerList(roles))
        engine::Log::Warning(
            "SelectPlayerManager: the store refused the created role; the slots stay as they were");
    ListPlayer();
    // OpenSelect reads the first slot again, so a role stored just now enables delete and select
    // and disables create.
    OpenSelect();
    ShowNotice("", CreateRoleMemo, "");
    SetCreatePageButtons(true);
}

// Deletes the role in the slot at currentIndex. The selection buttons go off first, and each way
// out switches them on and then lets CheckMainButton correct them.
void SelectPlayerManager::Click_Delete() {
    SetSelectPageButton(false);
    std::shared_ptr<Quorvale::DataBasePlayer> slot;
    if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < players.size()) slot = players[currentIndex];
    if (httpConnection == nullptr || !slot) {
        engine::Log::Error("SelectPlayerManager.Click_Delete: no role slot " + std::to_string(currentIndex));
        // This enables all three buttons regardless of the slots, so CheckMainButton has to come
        // second to turn off those that need a role.
        SetSelectPageButton(true);
        CheckMainButton();
        return;
    }
    engine::Ref<SelectPlayerManager> self(this);
    // The role is named in the path, not in a body: RoleID 42 adds /42 to the DeleteRole path.
    httpConnection->SendData(
        httpURL, GetAPI(APICode::DeleteRole) + "/" + std::to_string(slot->RoleID), HttpMethod::DELETE,
        [self](const std::string& body) {
            if (SelectPlayerManager* m = self.get()) m->OnRolesDeleted(body);
        },
        [self](const Message_JsonBundle& error) {
            if (SelectPlayerManager* m = self.get()) {
                m->ShowError(error);
                m->SetSelectPageButton(true);
                m->CheckMainButton();
            }
        },
        {{"Authorization", TCPconnection::Token}});
}

void SelectPlayerManager::OnRolesDeleted(const std::string& body) {
    Roles_JsonBundle roles;
    if (!engine::JsonReader::Read(body, roles)) {
        ShowError(UnreadableReply(GetAPI(APICode::DeleteRole)));
        SetSelectPageButton(true);
        CheckMainButton();
        return;
    }
    // The reply replaces the whole list. Clearing first makes the deleted role disappear even when
    // the store refuses the new one.
    Infoinspector::ClearPlayerList();
    if (!Infoinspector::SetPlayerList(roles))
        engine::Log::Warning("SelectPlayerManager: the store refused the role list; the slots stay cleared");
    ListPlayer();
    GameLoop::ShowErrorMessage(DeleteRoleMessage, 0);
    SetSelectPageButton(true);
    CheckMainButton();
}

// Leaves btn_create alone; CheckMainButton decides that one from the first slot.
void SelectPlayerManager::SetSelectPageButton(bool state) {
    SetInteractable(btn_delete, state);
    SetInteractable(btn_backSelect, state);
    SetInteractable(btn_Select, state);
}

void SelectPlayerManager::SetDeletePage(bool state) { SetShown(Delete, state); }

void SelectPlayerManager::StartGame() {
    // Off before the delay in StartGameProcess, so that the role cannot be deleted or entered a
    // second time through these buttons meanwhile.
    SetSelectPageButton(false);
    StartTask(StartGameProcess());
}

engine::Task SelectPlayerManager::StartGameProcess() {
    co_await waitForSeconds1;
    // The slot is looked up after the wait, so a page turned during the delay still counts.
    std::shared_ptr<Quorvale::DataBasePlayer> slot;
    if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < players.size()) slot = players[currentIndex];
    // A RoleID of -1 counts as no role: nothing is sent and the buttons come back.
    if (httpConnection == nullptr || !slot || slot->RoleID == -1) {
        engine::Log::Error("SelectPlayerManager.StartGameProcess: no role in slot " +
                           std::to_string(currentIndex));
        SetSelectPageButton(true);
        co_return;
    }
    // Set before the request goes out, so the chosen role is in place by the time OnChanged opens
    // the lobby.
    Infoinspector::SetCurrentPlayer(slot);
    engine::Ref<SelectPlayerManager> self(this);
    httpConnection->SendData(
        httpURL, GetAPI(APICode::Change) + "/home/" + std::to_string(slot->RoleID), HttpMethod::GET,
        [self](const std::string& body) {
            if (SelectPlayerManager* m = self.get()) m->OnChanged(body);
        },
        [self](const Message_JsonBundle& error) {
            if (SelectPlayerManager* m = self.get()) {
                m->ShowError(error);
                m->SetSelectPageButton(true);
            }
        },
        {{"Authorization", TCPconnection::Token}});
}

// Finishes entering the game. A reply that cannot be read, or whose token is absent or empty,
// shows the error and gives the buttons back; the old token and the scene then stay.
void SelectPlayerManager::OnChanged(const std::string& body) {
    ChangeServer_JsonBundle change;
    // Without a token of its own the reply would leave the game on the login token.
    if (!engine::JsonReader::Read(body, change) ||
        !engine::WasRead(change, &ChangeServer_JsonBundle::Token) || change.Token.empty()) {
        ShowError(UnreadableReply(GetAPI(APICode::Change)));
        SetSelectPageButton(true);
        return;
    }
    // Replaced before the scene change, so requests that read the shared token from here on carry
    // the new one.
    TCPconnection::Token = change.Token;
    if (GameLoop* shell = gameLoop != nullptr ? gameLoop : GameLoop::Instance())
        shell->ScenceTransform("MainLobby");
}

// Logs and builds the error record for a reply that arrived but cannot be used. Without an HTTP
// client the record holds little more than its level.
Message_JsonBundle SelectPlayerManager::UnreadableReply(const std::string& api) const {
    engine::Log::Error("SelectPlayerManager: the reply of " + api + " is not what the call returns");
    Message_JsonBundle error;
    if (httpConnection != nullptr) error = httpConnection->ConnectionErrorRecord(api, true);
    // Comes after ConnectionErrorRecord, whose result replaces the whole record and would
    // overwrite a level set earlier.
    error.Level = "3,2";
    return error;
}

// For the role list and the introductions: the record's level picks the popup and the buttons
// carry the translated texts. ShowError, in contrast, uses one fixed popup and fixed button texts.
void SelectPlayerManager::ShowSharedFailure(const Message_JsonBundle& error) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("SelectPlayerManager: no popup builder; the error is not shown");
        return;
    }
    GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level),
                               popups->GetError(error, strbtnConfirm, strbtnCacnel));
}

void SelectPlayerManager::ShowError(const Message_JsonBundle& error) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("SelectPlayerManager: no popup builder; the error is not shown");
        return;
    }
    GameLoop::ShowPopupMessage("PopupError", popups->GetError(error, "Retry", "Cancel"));
}

// Wraps a local text in the record type that server errors use, so hints and input errors take the
// same way through ShowError.
void SelectPlayerManager::ShowNotice(const std::string& title, const std::string& memo,
                                     const std::string& err) {
    Message_JsonBundle notice;
    notice.Code = "";
    notice.Err = err;
    notice.Title = title;
    notice.Memo = memo;
    notice.Level = "0";
    ShowError(notice);
}
