/*
 * Runs the lobby scene from its opening to its farm view. Initialize reads the language texts,
 * fills the store's plot list, sends the GET requests and wires the buttons; each reply is parsed,
 * written to Infoinspector and then pushed on to the plots, seed bag, pets or watch UI. Seed
 * picking, the waterer and the view switch share currentItem and the rows in seedList, which other
 * methods pair with m_list by index. StateUpdate turns held presses into Active calls while
 * _CanTouchFarm is up. Callbacks hold an engine::Ref instead of this, so a late reply finds no
 * manager once the lobby is gone.
 */
#include "lobby/MainLobbyManager.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/records/Bag_JsonBundle.h"
#include "data/records/Farm_JsonBundle.h"
#include "data/records/PetBag_JsonBundle.h"
#include "data/records/PetTeam_JsonBundle.h"
#include "data/records/Player_JsonBundle.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseSeed.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/popups/PopupFacility.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/tasks/Waits.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventRouter.h"
#include "lobby/IFarmContainer.h"
#include "lobby/IFarmfield.h"
#include "lobby/WanderingSystem.h"
#include "lobby/WatchUIManager.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"

namespace Quorvale {

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

namespace {

// Empty when there is no language manager, so a caller can fall back to the table's own name.
std::string LanguageText(const std::string& key) {
    LanguageManager* lang = LanguageManager::Instance();
    return lang != nullptr ? lang->GetText(key) : std::string();
}

// Null for a missing row, a missing child or a child without a T, so callers need just one check.
template <class T>
T* ChildComponent(engine::Object* row, int index) {
    engine::Object* child = row != nullptr ? row->GetChild(index) : nullptr;
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

void Enable(engine::Component* component, bool on) {
    if (component != nullptr) component->SetEnabled(on);
}

}  // namespace

void MainLobbyManager::StateBegin() {
    ISceneManager::StateBegin();
    Initialize();
}

// The order matters: the language texts come first because a failure there must stop the start
// before any request or listener exists, and the plot list is filled before the farm is requested.
void MainLobbyManager::Initialize() {
    _httpConnection = Quorvale::HttpConnection::HttpConnection::instance();
    URL = _httpConnection != nullptr ? _httpConnection->Url_Server : std::string();

    if (!UserLangTexts::Localize(
            {_qzvjsUserLang, _userlangdata, user_lang}, folderName,
            {{strbtnConfirm, "Confirm"}, {strbtnCacnel, "Cacnel"}, {DelSeed, "DelSeed"}})) {
        // The login scene writes the file. Without it the lobby starts no further (nothing is
        // fetched, nothing is wired), so the player is offered the way back to login or out.
        engine::Log::Error(
            "MainLobbyManager.Initialize: the language choice cannot be read; the lobby does not start");
        ShowCannotStart();
        return;
    }
    if (_watchUIManager != nullptr) {
        uIEventManager = _watchUIManager->uIEventManager.get();
        _signRewardManager = _watchUIManager->GetSignRewardManager();
    }
    // Runs before GetFarm_Info because the farm reply ends in SetFarmFileds, which walks the
    // store's plot list.
    InitializeFarmFields();
    // Keeps the camera's opening pose in transformLobby, the target the view switch later tweens
    // back to.
    if (transformLobby != nullptr && cameraMain) {
        transformLobby->localPosition = cameraMain->object()->position();
        transformLobby->localAngles = cameraMain->eulerAngles();
    }
    playHomelandAudio();
    if (objSeedBag != nullptr) objSeedBag->SetActive(false);
    GetFarm_Info();
    GetPlayer_Info();
    GetBag_Info();
    // Run as a task because it waits over frames for two replies; the buttons below are wired
    // without waiting for it.
    StartTask(GetPet_Info());
    InitializeButton();
    InitializeToggle();
}

// Title and memo are fixed English here, since the language data is the very thing that could not
// be read. Without a popup builder the player would have no way on, so the application ends.
void MainLobbyManager::ShowCannotStart() {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("MainLobbyManager: no popup builder; the application ends");
        engine::Application::Quit();
        return;
    }
    Message_JsonBundle notice;
    notice.Title = "Tip";
    notice.Memo = "The language settings cannot be read.";
    notice.Level = "1,2";  // back to login, or quit
    GameLoop::ShowPopupMessage("PopupConnection", popups->GetError(notice, strbtnConfirm, strbtnCacnel));
}

// Gives the store one record per plot when it holds too few. The records are the plots' own,
// shared by pointer, so store and plot see the same data.
void MainLobbyManager::InitializeFarmFields() {
    if (farmContainer == nullptr) {
        engine::Log::Error("找不到農場系統");
        return;
    }
    std::vector<std::shared_ptr<FarmfieldInfo>>* plots = Infoinspector::GetFarmfields();
    if (plots == nullptr) return;
    const int count = farmContainer->FarmfieldCount();
    // A list that is long enough is kept with its contents. For a farm of 9 plots, 9 or more
    // records stay as they are, while 5 are thrown away and all are built anew.
    if (static_cast<int>(plots->size()) >= count) return;
    plots->clear();
    for (int i = 0; i < count; ++i) {
        IFarmfield* plot = farmContainer->GetFarmfield(i);
        if (plot == nullptr) continue;
        plot->Cultivated();
        plots->push_back(plot->tCurrentStatus);
    }
}

// Common path of every GET in this class: success is the member that takes the body, handler picks
// how OnFailure treats an error. An oversized body reaches neither, so nothing that waits for that
// reply moves on.
void MainLobbyManager::Fetch(int code, Success success, Handler handler) {
    if (_httpConnection == nullptr) {
        engine::Log::Error("MainLobbyManager: no HTTP client; nothing is fetched");
        return;
    }
    // The reply can arrive after the lobby is destroyed; the Ref then yields null, where a
    // captured this would dangle.
    engine::Ref<MainLobbyManager> self(this);
    _httpConnection->SendData(
        URL, _httpConnection->GetAPI(static_cast<APICode>(code)), HttpMethod::GET,
        [self, success](const std::string& body) {
            MainLobbyManager* manager = self.get();
            if (manager == nullptr) return;  // the lobby closed first
            if (body.size() > kMaxReplyBytes) {
                engine::Log::Error("MainLobbyManager: a reply of " + std::to_string(body.size()) +
                                   " bytes is over the limit; ignored");
                return;
            }
            (manager->*success)(body);
        },
        [self, handler](const Message_JsonBundle& error) {
            if (MainLobbyManager* manager = self.get()) manager->OnFailure(handler, error);
        },
        {{"Authorization", TCPconnection::Token}});
}

// The opening fetch. It differs from SetFarmInfo only in the failure handler: A always tries to
// show its popup, even after a connection failure has been noted.
void MainLobbyManager::GetFarm_Info() {
    Fetch(static_cast<int>(APICode::Farm), &MainLobbyManager::OnFarmReply, Handler::A);
}

// The refetch on each view switch. Handler C offers Retry and Cancel, and stays silent once
// _isConnectFail is up.
void MainLobbyManager::SetFarmInfo() {
    Fetch(static_cast<int>(APICode::Farm), &MainLobbyManager::OnFarmReply, Handler::C);
}

void MainLobbyManager::GetPlayer_Info() {
    Fetch(static_cast<int>(APICode::Player), &MainLobbyManager::OnPlayerReply, Handler::B);
}

void MainLobbyManager::GetBag_Info() {
    Fetch(static_cast<int>(APICode::Bag), &MainLobbyManager::OnBagReply, Handler::A);
}

// Sends both requests at once and accepts the replies in either order; the pet bag is built only
// when pets and teams are both in the store.
engine::Task MainLobbyManager::GetPet_Info() {
    Fetch(static_cast<int>(APICode::Pet), &MainLobbyManager::OnPetReply, Handler::A);
    Fetch(static_cast<int>(APICode::Team), &MainLobbyManager::OnTeamReply, Handler::A);
    // No time-out: a failed request leaves its flag down and the pet bag unbuilt for this visit.
    while (!(_isPetDone && _isTeamDone)) co_await engine::NextFrame{};
    if (_watchUIManager != nullptr) _watchUIManager->InitialPetBackageManager();
}

// The store is updated first because SetFarmFileds reads the plot records back from it. An
// unreadable body leaves store and plots as they were.
void MainLobbyManager::OnFarmReply(const std::string& body) {
    Farm_JsonBundle reply;
    if (!engine::JsonReader::Read(body, reply)) return;
    Infoinspector::SetCurrentPlayerFarm(reply);
    if (farmContainer != nullptr) farmContainer->ResetTreeParticleCount();
    SetFarmFileds();
}

void MainLobbyManager::OnPlayerReply(const std::string& body) {
    Player_JsonBundle reply;
    if (!engine::JsonReader::Read(body, reply)) return;
    Infoinspector::UpdateCurrentPlayerInfo(reply);
    if (_watchUIManager != nullptr) _watchUIManager->PlayerInfoUpdate();
}

// SetSeedBag rebuilds its rows from the store, so the new bag has to be written there first.
void MainLobbyManager::OnBagReply(const std::string& body) {
    Bag_JsonBundle reply;
    if (!engine::JsonReader::Read(body, reply)) return;
    Infoinspector::SetCurrentPlayerBag(reply);
    SetSeedBag();
}

// The flag goes up last: GetPet_Info takes it to mean that the pets are already in the store.
void MainLobbyManager::OnPetReply(const std::string& body) {
    PetBag_JsonBundle reply;
    if (!engine::JsonReader::Read(body, reply)) return;
    Infoinspector::UpdateCurrentPlayerPets(reply);
    if (_wanderingSystem != nullptr) _wanderingSystem->SetPetModelLocation();
    _isPetDone = true;
}

// All or nothing: {"Team":[[3,0],[7]]} yields two teams, of two slots and one, while a single text
// or fractional slot rejects the whole reply and keeps the stored teams. An empty Team list is
// valid and still raises the flag.
void MainLobbyManager::OnTeamReply(const std::string& body) {
    // Nested lists: read with the general JSON library, which maps them directly.
    nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    PetTeam_JsonBundle reply;
    bool ok = doc.is_object() && doc.contains("Team") && doc["Team"].is_array();
    if (ok) {
        for (const auto& team : doc["Team"]) {
            if (!team.is_array()) {
                ok = false;
                break;
            }
            std::vector<int32_t> slots;
            for (const auto& slot : team) {
                if (!slot.is_number_integer()) {
                    ok = false;
                    break;
                }
                slots.push_back(slot.get<int32_t>());
            }
            // The break above leaves only the slot loop; this one leaves the team loop, so a
            // half-read team is never added.
            if (!ok) break;
            reply.Team.push_back(std::move(slots));
        }
    }
    if (!ok) {
        engine::Log::Error("MainLobbyManager: the team reply is not a list of lists of numbers; ignored");
        return;
    }
    Infoinspector::UpdateCurrentPlayerPetsTeam(std::move(reply));
    _isTeamDone = true;
}

// Handlers B and C share a latch: the first of their failures with Level "3,2" is shown and raises
// _isConnectFail, after which their later failures are dropped. This keeps popups from piling up
// when several requests fail together. Handler A neither reads nor raises the latch.
void MainLobbyManager::OnFailure(Handler handler, const Message_JsonBundle& error) {
    if (handler != Handler::A) {
        if (_isConnectFail) return;
        if (error.Level == "3,2") _isConnectFail = true;
    }
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("MainLobbyManager: no popup builder; the failure is not shown");
        return;
    }
    // The popup's name follows the server's own Level, whatever the buttons become.
    const std::string name = PopupContentDataSystem::PopupNameFor(error.Level);
    // A copy, because the Level may be rewritten below while the caller's error is const.
    Message_JsonBundle shown = error;
    if (handler == Handler::C) {
        GameLoop::ShowPopupMessage(name, popups->GetError(shown, "Retry", "Cancel"));
        return;
    }
    // Handlers A and B replace the server's buttons. An error of Level "3,2" thus opens the popup
    // named for "3,2" but with the buttons of "1,2"; handler C keeps the server's Level.
    shown.Level = "1,2";
    GameLoop::ShowPopupMessage(name, popups->GetError(shown, strbtnConfirm, strbtnCacnel));
}

void MainLobbyManager::InitializeButton() {
    engine::Ref<MainLobbyManager> self(this);
    if (buttonOpenFarm != nullptr) {
        buttonOpenFarm->onClick.AddListener([self] {
            if (MainLobbyManager* m = self.get()) m->AimToBackAndForth(m->transformFarm, false);
        });
    }
    if (buttonCloseFarm != nullptr) {
        // Leaving the farm also drops the picked seed, switches the waterer off and clears the
        // plots' in-flight marks, so none of these carries over into the next farm visit.
        buttonCloseFarm->onClick.AddListener([self] {
            MainLobbyManager* m = self.get();
            if (m == nullptr) return;
            m->AimToBackAndForth(m->transformLobby, true);
            m->SetPlayerIdle();
            if (m->toggleWaterer != nullptr) m->toggleWaterer->SetIsOn(false);
            m->ResetFarm();
        });
    }
}

void MainLobbyManager::InitializeToggle() {
    if (toggleWaterer == nullptr) return;
    engine::Ref<MainLobbyManager> self(this);
    toggleWaterer->onValueChanged.AddListener([self](bool value) {
        if (MainLobbyManager* m = self.get()) m->EventToggleWaterer(value);
    });
}

// Handles the release first, then the held press. Both need the farm view, a camera and no
// selected UI object, so using a button or a seed row neither clears the pick nor acts on a plot
// behind it.
void MainLobbyManager::StateUpdate() {
    const engine::Input& in = world().input();
    engine::Object* selected = world().Service<engine::UiEventRouter>().selectedObject();
    engine::Camera* camera = cameraMain.get();
    if (in.GetPointerUp()) {
        if (!_CanTouchFarm || selected != nullptr || camera == nullptr) return;
        // A local hit, so testing the release does not overwrite the member hit, which keeps the
        // last object reached by a held press.
        engine::RaycastHit released;
        // A release over any object within reach keeps the seed or waterer in hand, so the player
        // can go on to the next plot.
        if (engine::Physics::Raycast(camera->RayThroughScreen(in.pointerPosition()), released,
                                     kPressRayLength))
            return;
        // A release over empty space.
        SetPlayerIdle();
        if (toggleWaterer != nullptr) toggleWaterer->SetIsOn(false);
    }
    if (!in.GetPointer() || !_CanTouchFarm || selected != nullptr || camera == nullptr) return;
    // A press on a UI element that is not selected gets past the test above; this one stops it
    // from reaching the farm behind.
    if (world().Service<engine::PopupFacility>().touchDetector().IsOverUi()) return;
    if (!engine::Physics::Raycast(camera->RayThroughScreen(in.pointerPosition()), hit, kPressRayLength))
        return;
    if (hit.object == nullptr) return;
    // Runs again on every frame of the hold, so an Active override has to cope with repeated
    // calls.
    if (auto* target = hit.object->GetComponent<IinterActive>()) target->Active();
}

// Moves the camera to tran's pose; with no target or no camera the view stays put, but the picked
// item is still dropped.
void MainLobbyManager::AimToObject(engine::Object* tran) {
    engine::Camera* camera = cameraMain.get();
    if (tran != nullptr && camera != nullptr) {
        camtween = engine::Tweens::Sequence();
        camtween.Append(engine::Tweens::Move(camera->object(), tran->position(), kViewSwitchSeconds));
        // Join runs the turn alongside the move, so both finish together after kViewSwitchSeconds.
        camtween.Join(engine::Tweens::Rotate(camera->object(), tran->localAngles, kViewSwitchSeconds));
    }
    // Resets only the item and the row colours. The indices, labels and frames of a picked row are
    // reset by SetPlayerIdle.
    currentItem.iteminfo.reset();
    for (engine::Object* row : seedList) {
        if (auto* image = row->GetComponent<engine::Image>()) image->color = engine::Color::white();
    }
}

// state is true for the lobby view and false for the farm view. In the farm view the open button
// is hidden, the seed bag shown and touch allowed; the lobby view is the reverse.
void MainLobbyManager::AimToBackAndForth(engine::Object* transform, bool state) {
    if (buttonOpenFarm != nullptr) buttonOpenFarm->object()->SetActive(state);
    if (objSeedBag != nullptr) objSeedBag->SetActive(!state);
    AimToObject(transform);
    // Each switch refetches the farm, so the plots are laid out from the server's present data.
    SetFarmInfo();
    // Takes effect at once, while the camera is still moving.
    _CanTouchFarm = !state;
}

void MainLobbyManager::AimToFram() { AimToBackAndForth(transformFarm, false); }

void MainLobbyManager::AimToLobby() { AimToBackAndForth(transformLobby, true); }

// Whole seconds as hh:mm:ss, with fractions cut off: 3725 gives "01:02:05". Full days are dropped,
// so 90000 (25 hours) gives "01:00:00"; zero and negative times give "00:00:00".
std::string MainLobbyManager::FormatNeedTime(float seconds) {
    long long total = seconds > 0 ? static_cast<long long>(seconds) : 0;
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two((total / 3600) % 24) + ":" + two((total / 60) % 60) + ":" + two(total % 60);
}

std::string MainLobbyManager::RemoveWord(std::string name, const std::string& word) {
    // An empty word is found at every position and erases nothing, so the loop would never end.
    if (word.empty()) return name;
    // The search goes on from the cut and does not look back: "Corn Seeds" without "Seeds" is
    // "Corn " with its space kept, and "SeeSeedsds" becomes "Seeds", which stays.
    for (size_t at = name.find(word); at != std::string::npos; at = name.find(word, at))
        name.erase(at, word.size());
    return name;
}

// Rebuilds the seed rows from the stored bag. Any pick is lost, since the old rows are destroyed.
void MainLobbyManager::SetSeedBag() {
    // Must come before the lists are cleared: it unmarks the rows in seedList, which have to be
    // alive still.
    SetPlayerIdle();
    seedIndexList.clear();
    seedList.clear();
    m_list.clear();
    if (SeedBagContainer != nullptr) {
        // Loops over a copy, as destroying a child may change the container's own list.
        for (engine::Object* child : std::vector<engine::Object*>(SeedBagContainer->children()))
            world().Destroy(child);
    }
    if (auto* bag = Infoinspector::GetBackage(false)) {
        for (const auto& entry : *bag) {
            // Seeds with a count of 0 are kept and get a row, which is hidden further down;
            // negative counts and empty entries are left out.
            if (entry && entry->itemType == ItemType::Seed && entry->count >= 0) m_list.push_back(entry);
        }
    }
    engine::Ref<MainLobbyManager> self(this);
    for (const auto& entry : m_list) {
        engine::Object* row = btn_Seed.Instantiate(world(), SeedBagContainer);
        if (row == nullptr) continue;
        // Rows are added in m_list order because SelectSeed and the count updates look up row i's
        // item as m_list[i].
        seedList.push_back(row);
        if (auto* button = row->GetComponent<engine::Button>()) {
            button->onClick.AddListener([self] {
                if (MainLobbyManager* m = self.get()) m->SelectSeed();
            });
        }
        std::shared_ptr<IDataBaseInventoryItem> same = Infoinspector::GetBackagebyItemID(entry->ItemID);
        // Null when the entry is gone or its item is not a seed; the row then shows an empty name
        // and "00:00:00".
        auto seed =
            std::dynamic_pointer_cast<Quorvale::common::DataBaseSeed>(same ? same->itemInfo : nullptr);
        if (auto* icon = ChildComponent<engine::Image>(row, kRowIcon)) {
            IDataBasePtr item = DataBaseManager::Instance != nullptr
                                    ? DataBaseManager::Instance->GetItemsDataBaseByID(entry->ItemID)
                                    : nullptr;
            icon->sprite = item ? item->icon : std::string();
        }
        // The row's own labels, whether or not the seed bag is shown now.
        if (row->GetComponentInChildren<engine::Label>(true) != nullptr) {
            if (auto* name = ChildComponent<engine::Label>(row, kRowName)) {
                std::string text;
                if (seed) {
                    // The translated name wins and the table's own name is the fallback; DelSeed,
                    // the localized word for seeds, is then cut out of either.
                    text = LanguageText(seed->Name_0);
                    if (text.empty()) text = seed->Name;
                }
                name->text = RemoveWord(text, DelSeed);
                // Name, time and frame start switched off, because only the picked row shows them;
                // MarkRow turns them on.
                name->SetEnabled(false);
            }
            if (auto* time = ChildComponent<engine::Label>(row, kRowTime)) {
                time->text = FormatNeedTime(seed ? seed->needTime : 0.f);
                time->SetEnabled(false);
            }
            Enable(ChildComponent<engine::Image>(row, kRowFrame), false);
            if (auto* count = ChildComponent<engine::Label>(row, kRowCount))
                count->text = std::to_string(entry->count);
        }
        if (entry->count <= 0) row->SetActive(false);
    }
    // Asks the rows and not the list size, because seeds with a count of 0 have hidden rows. With
    // no visible row, or no rows at all, the no-seed text gets alpha 1.
    bool anyShown = false;
    for (engine::Object* row : seedList) anyShown = anyShown || row->activeSelf();
    if (NoSeedMsgText_CG != nullptr) NoSeedMsgText_CG->setAlpha(anyShown ? 0.f : 1.f);
}

// Sets or clears every mark of a row through one flag, so that unpicking undoes just what picking
// did. The row must not be null.
void MainLobbyManager::MarkRow(engine::Object* row, bool picked) {
    if (auto* image = row->GetComponent<engine::Image>())
        image->color =
            picked ? engine::Color{kPickedRed, kPickedGreen, kPickedBlue, 1.f} : engine::Color::white();
    if (row->GetComponentInChildren<engine::Label>(true) != nullptr) {
        Enable(ChildComponent<engine::Label>(row, kRowName), picked);
        Enable(ChildComponent<engine::Label>(row, kRowTime), picked);
    }
    Enable(ChildComponent<engine::Image>(row, kRowFrame), picked);
    Enable(ChildComponent<engine::Image>(row, kRowAnimatedFrame), picked);
    if (auto* anim = ChildComponent<engine::Animator>(row, kRowAnimatedFrame)) {
        anim->SetEnabled(picked);
        if (picked) anim->Play("Anim_SeedFrame", 0);
    }
}

// Listener of every seed row. It takes the tapped row from the UI selection and finds its index in
// seedList; tapping the picked row again unpicks it.
void MainLobbyManager::SelectSeed() {
    engine::Object* selected = world().Service<engine::UiEventRouter>().selectedObject();
    size_t i = 0;
    while (i < seedList.size() && seedList[i] != selected) ++i;
    // Not a row of this bag (a stale listener, or the selection moved on): nothing changes.
    if (selected == nullptr || i >= seedList.size() || i >= m_list.size()) return;
    // Clears the marks before the comparison, so the old row is unmarked whether the tap picks
    // another seed or drops the present one.
    ClearSelectSeed();
    std::shared_ptr<IDataBaseInventoryItem> entry = Infoinspector::GetBackagebyItemID(m_list[i]->ItemID);
    // Compares the shared pointers, not the IDs. The null test keeps a seed missing from the bag
    // from matching an empty hand.
    if (entry && currentItem.iteminfo == entry) {
        SetPlayerIdle();
        return;
    }
    // Has to precede the new pick: when the toggle reports the change, EventToggleWaterer ends in
    // SetPlayerIdle, which would wipe a seed stored before it.
    if (toggleWaterer != nullptr) toggleWaterer->SetIsOn(false);
    // Holds the item ID despite its name; the row's position goes into seedListindex.
    currentItem.indexInBackage = m_list[i]->ItemID;
    currentItem.iteminfo = entry;
    seedListindex = static_cast<int32_t>(i);
    MarkRow(seedList[i], true);
}

void MainLobbyManager::ClearSelectSeed() {
    for (engine::Object* row : seedList) MarkRow(row, false);
}

// Empties the hand: no item, both indices at -1 and no marked row. UpdateSeedList ignores an index
// of -1.
void MainLobbyManager::SetPlayerIdle() {
    currentItem.iteminfo.reset();
    currentItem.indexInBackage = -1;
    seedListindex = -1;
    ClearSelectSeed();
}

// While the waterer is on, the toggle's own graphic is fully transparent and the animator is
// enabled.
void MainLobbyManager::EventToggleWaterer(bool flog) {
    if (toggleWaterer != nullptr) {
        if (auto* graphic = toggleWaterer->GetComponent<engine::Graphic>())
            graphic->color = flog ? engine::Color{1.f, 1.f, 1.f, 0.f} : engine::Color::white();
    }
    if (animatorWaterer != nullptr) {
        animatorWaterer->SetEnabled(flog);
        animatorWaterer->Play("Selected", 0);
    }
    // Seed and waterer exclude each other: switching the waterer either way drops the picked seed,
    // just as picking a seed switches the waterer off.
    SetPlayerIdle();
}

// Reads the count from the store as it stands now, not from m_list. If the item has left the bag,
// the old text stays.
void MainLobbyManager::WriteRowCount(engine::Object* row, int32_t itemId) {
    std::shared_ptr<IDataBaseInventoryItem> entry = Infoinspector::GetBackagebyItemID(itemId);
    auto* count = ChildComponent<engine::Label>(row, kRowCount);
    if (entry && count != nullptr) count->text = std::to_string(entry->count);
}

// Rewrites the number of the first row with this ID and nothing else; a row that reaches 0 is not
// hidden here, which is the job of the farm's CheckSeedIsEmpty.
void MainLobbyManager::UpdateSeedBagByItemID(int itemId) {
    for (size_t i = 0; i < m_list.size() && i < seedList.size(); ++i) {
        if (m_list[i]->ItemID != itemId) continue;
        WriteRowCount(seedList[i], itemId);
        return;
    }
}

void MainLobbyManager::UpdateSeedList() { UpdateSeedList(seedListindex); }

// Does nothing for an index outside either list, which covers the -1 of an empty hand.
void MainLobbyManager::UpdateSeedList(int index) {
    if (index < 0 || static_cast<size_t>(index) >= seedList.size() ||
        static_cast<size_t>(index) >= m_list.size())
        return;
    engine::Object* row = seedList[static_cast<size_t>(index)];
    if (row->GetComponentInChildren<engine::Label>(true) == nullptr) return;
    WriteRowCount(row, m_list[static_cast<size_t>(index)]->ItemID);
}

void MainLobbyManager::SetFarmFileds() {
    std::vector<std::shared_ptr<FarmfieldInfo>>* plots = Infoinspector::GetFarmfields();
    if (plots == nullptr) return;
    for (size_t i = 0; i < plots->size(); ++i) SetSingleFarmFields(static_cast<int>(i));
}

// Hands the plot the store's own record by shared pointer, so later changes to that record are
// seen on both sides.
void MainLobbyManager::SetSingleFarmFields(int _index) {
    std::vector<std::shared_ptr<FarmfieldInfo>>* plots = Infoinspector::GetFarmfields();
    if (plots == nullptr || farmContainer == nullptr || _index < 0 ||
        static_cast<size_t>(_index) >= plots->size())
        return;
    // A record without a plot (a farm smaller than the store's list) is left alone.
    IFarmfield* plot = farmContainer->GetFarmfield(_index);
    if (plot == nullptr) return;
    plot->Setup((*plots)[static_cast<size_t>(_index)]);
}

// Clears the in-flight mark of each plot, so a request left unanswered does not keep its plot
// marked as busy.
void MainLobbyManager::ResetFarm() {
    if (farmContainer != nullptr) {
        for (int i = 0; i < farmContainer->FarmfieldCount(); ++i) {
            if (IFarmfield* plot = farmContainer->GetFarmfield(i)) plot->_isAction = false;
        }
    }
    if (_httpConnection != nullptr) _httpConnection->ResetFarmDoubleCheckData();
}

void MainLobbyManager::playHomelandAudio() {
    GameLoop* shell = GameLoop::Instance();
    if (shell != nullptr && shell->audioController() != nullptr)
        shell->audioController()->PlayAudio(AudioController::AudioType::Music, -1, true);
}

// index is passed on unchanged to choose the sound effect. Without a shell or an audio controller
// nothing is played.
void MainLobbyManager::playFarmActionAudio(int index) {
    GameLoop* shell = GameLoop::Instance();
    if (shell != nullptr && shell->audioController() != nullptr)
        shell->audioController()->PlayAudio(AudioController::AudioType::SoundEffect, index, false);
}

}  // namespace Quorvale
