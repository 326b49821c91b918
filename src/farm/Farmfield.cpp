/*
 * Runs one farm plot through sowing, watering, growth, harvest and the return to empty soil. Setup
 * lays the plot out from a stored record, and Active turns a press into the step that the current
 * state allows. Sowing, watering and harvesting go to the server through Send, and the plot moves
 * on in the reply, with _isAction blocking a second request meanwhile. The live state is mirrored
 * in tCurrentStatus, which UpdateFarmState passes to the player's data. Countdowns, the pause
 * after a harvest and the label shown during a held press are tasks kept in handles, so starting
 * one anew replaces the one before.
 */
#include "farm/Farmfield.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/records/Farm_JsonBundle.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseCrops.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseSeed.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Time.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/MeshFilter.h"
#include "engine/standins/MeshRenderer.h"
#include "engine/standins/ParticleSystem.h"
#include "engine/standins/ParticleSystemRenderer.h"
#include "engine/standins/Physics.h"
#include "engine/standins/SpriteRenderer.h"
#include "engine/standins/TextMesh.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"
#include "farm/FarmContainer.h"
#include "lobby/MainLobbyManager.h"
#include "lobby/UsedItem.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"

using Quorvale::IDataBaseInventoryItem;
using Quorvale::Infoinspector;
using Quorvale::InterActiceState;
using Quorvale::ItemType;
using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

// Shared by the plots: false while the seed-limit hint is open, which makes HarvestAndGetReward
// return at once on whichever plot is pressed. The hint's own callback sets it back to true.
bool Farmfield::_isCloseQuantityHint = true;

namespace {

// Gives an empty string when there is no language manager; ShowTimerTextIE takes an empty result
// as the sign to use the seed's plain name.
std::string LanguageText(const std::string& key) {
    LanguageManager* lang = LanguageManager::Instance();
    return lang != nullptr ? lang->GetText(key) : std::string();
}

// A missing seed and a seed without crop data both come out as null, so callers need a single
// check.
std::shared_ptr<Quorvale::DataBaseCrops> CropOf(const std::shared_ptr<Quorvale::common::DataBaseSeed>& seed) {
    return seed ? seed->dataBaseCrops : nullptr;
}

// A seed that is missing or has no crop counts as not a tree, so its harvest goes ahead without
// the confirmation question.
bool IsTree(const std::shared_ptr<Quorvale::common::DataBaseSeed>& seed) {
    auto crop = CropOf(seed);
    return crop && crop->cropType == ItemType::Tree;
}

// The popup's name must be worked out from the level the error arrived with, before Level is
// overwritten with the button choices. With no popup system the error is dropped silently.
void ShowError(Message_JsonBundle message, const std::string& confirm, const std::string& cancel) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) return;
    std::string name = PopupContentDataSystem::PopupNameFor(message.Level);
    message.Level = "1,2";  // back to login, or quit
    GameLoop::ShowPopupMessage(name, popups->GetError(message, confirm, cancel));
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end. 1970-01-01 becomes y = 1969 with m still 1.
    y -= m <= 2;
    // Integer division truncates toward zero, so 399 is taken off a negative year to round down
    // instead: year -1 gives -400 / 400 = era -1, and yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0. For 1 January the month term is 1 + 9 = 10, giving
    // (1530 + 2) / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days, and 719468 moves the origin to 1970-01-01. For that
    // date: era 4 gives 584388, doe is 135080, and their sum less 719468 is 0.
    return era * 146097 + doe - 719468;
}

// A seed's model is a small box on the soil; a crop stands taller.
const engine::Vector3 kSeedModelSize{0.9f, 0.3f, 0.9f}, kCropModelSize{1.5f, 1.6f, 1.5f};

}  // namespace

// Takes the date's fields as they stand, with no time zone applied: 1970-01-02 00:01:00 gives
// 86400 + 60 = 86460.
int64_t Farmfield::GetTimeStp(const engine::DateTime& date) {
    return DaysFromCivil(date.year, date.month, date.day) * 86400 + int64_t{date.hour} * 3600 +
           int64_t{date.minute} * 60 + date.second;
}

// Reads the date as local time by subtracting what the local clock showed at the epoch. Where that
// clock read 08:00, the epoch counts as 28800, so a local 1970-01-01 08:00:10 gives 10.
int64_t Farmfield::GetTimeStpLocal(const engine::DateTime& date) {
    const std::time_t zero = 0;
    std::tm local{};
    // Without a local reading the offset is taken as 0 and the date is counted as it stands.
    if (localtime_r(&zero, &local) == nullptr) return GetTimeStp(date);
    // std::tm counts years from 1900 and months from 0, while DateTime takes the calendar numbers,
    // hence the two additions.
    const engine::DateTime epoch{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                 local.tm_hour,        local.tm_min,     local.tm_sec};
    return GetTimeStp(date) - GetTimeStp(epoch);
}

// Turns the icon's pivot so that its world angles look from its position toward the point,
// whatever turn its parents already have.
void Farmfield::SetIconAngle(const engine::Vector3& point) {
    if (FarmIconTrans == nullptr) return;
    // World angles add up down the tree: the pivot's own turn is what its parents leave over.
    engine::Vector3 above;
    for (const engine::Object* p = FarmIconTrans->parent(); p != nullptr; p = p->parent())
        above = above + p->localAngles;
    FarmIconTrans->localAngles = engine::Camera::LookRotation(point - FarmIconTrans->position()) - above;
}

// The entry is recorded before the checks, so iconEntry follows the plot's state even without an
// icon object. An entry outside StateImg leaves the former sprite in place.
void Farmfield::SetIcon(int entry) {
    iconEntry = entry;
    if (uiState == nullptr || entry < 0 || static_cast<size_t>(entry) >= StateImg.size()) return;
    if (auto* image = uiState->GetComponent<engine::Image>())
        image->sprite = StateImg[static_cast<size_t>(entry)];
}

// Both labels stay black and only their opacity changes: ShowTimerTextIE passes 1 and
// hideTimerTextIE passes 0.
void Farmfield::SetLabelColor(float alpha) {
    for (engine::TextMesh* label : {ItemNameText, TimerText})
        if (label != nullptr) label->color = {0.f, 0.f, 0.f, alpha};
}

// Writes hours, minutes and seconds: 3725.9 becomes 3725 whole seconds, so 01:02:05. Hours wrap at
// 24, so 90000 seconds (25 hours) reads 01:00:00.
std::string Farmfield::FormatCountdown(float seconds) {
    // Whole seconds toward zero, as a time span counts them; days are left out.
    const long long total = static_cast<long long>(std::trunc(seconds));
    const long long h = (total / 3600) % 24, m = (total / 60) % 60, s = total % 60;
    // The remainder of a negative number is negative in C++, so -5.5 gives s = -5 and the dashes.
    // A slight overshoot such as -0.5 truncates to 0 first and reads 00:00:00.
    if (h < 0 || m < 0 || s < 0) return "--:--:--";
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
    return text;
}

// Creates the plot's icon under the given parent, with a plain 64 by 64 image as the fallback when
// the template cannot supply one. Until this has run, OnFrame does nothing and SetIcon merely
// records its entry.
void Farmfield::SetUIHandler(engine::Object* parent) {
    uiState = FarmIconTemplate.valid() ? FarmIconTemplate.Instantiate(world(), parent) : nullptr;
    if (uiState == nullptr) {
        engine::Log::Error("Farmfield.SetUIHandler: no icon template; the plot's icon is a plain image");
        uiState = world().CreateObject("FarmIcon", parent);
        uiState->AddComponent<engine::UiRect>()->extraSize = {64.f, 64.f};
        uiState->AddComponent<engine::Image>()->raycastTarget = false;
    }
    uiState->setName("FarmIcon" + std::string(object()->name()));
    // The icon follows the state without being drawn.
    if (auto* image = uiState->GetComponent<engine::Image>()) image->SetEnabled(false);
    SetIcon(kIconEmpty);
}

// Prepares texts, links and the two answers to the tree question. farmContainer has to be set
// beforehand, since the lobby manager is taken from it, and the texts are localized first because
// OneSeed is copied into the warning below.
void Farmfield::Initialize() {
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> file;
    std::optional<UserLangData> data;
    std::string userLang;
    // A choice that cannot be read keeps the English texts; the plot works on.
    UserLangTexts::Localize({file, data, userLang}, "Scripts/00.Core/JsonData",
                            {{TipTitle, "TipTitle"},
                             {strbtnConfirm, "Confirm"},
                             {strbtnCacnel, "Cacnel"},
                             {OneSeed, "OneSeed"},
                             {MaxSeed, "MaxSeed"},
                             {DelSeed, "DelSeed"}});
    // Models already placed under CropTrans are taken into the list. When there are none,
    // activeObject is left as it was.
    if (CropTrans != nullptr && !CropTrans->children().empty()) {
        activeObject.clear();
        for (engine::Object* child : CropTrans->children()) activeObject.push_back(child);
    }
    _httpConnection = Quorvale::HttpConnection::HttpConnection::instance();
    URL = _httpConnection != nullptr ? _httpConnection->Url_Server : std::string();
    _MainLBMa = farmContainer != nullptr ? farmContainer->mainLobbyManager : nullptr;
    harvestWarning_JBundle = Message_JsonBundle{};
    harvestWarning_JBundle.Memo = OneSeed;
    // The answers may be called after the plot is gone, so they hold a Ref and test it instead of
    // capturing the plot itself.
    engine::Ref<Farmfield> self(this);
    harvestWarning_action.clear();
    // The first answer harvests. The tree's screen effect is given up at once, before the server
    // replies; the failure callback in CoHarvestAndGetReward restores it if the harvest does not
    // go through.
    harvestWarning_action.push_back([self] {
        Farmfield* plot = self.get();
        if (plot == nullptr) return;
        plot->CoHarvestAndGetReward();
        if (plot->farmContainer != nullptr) {
            plot->farmContainer->SetTreeParticle(plot->seedItemID, false);
            plot->farmContainer->isTreeMsg = false;
        }
    });
    // The second answer drops the harvest: it undoes the NotAvailable set before the question and
    // lets other trees ask again.
    harvestWarning_action.push_back([self] {
        Farmfield* plot = self.get();
        if (plot == nullptr) return;
        plot->SetState(InterActiceState::Available);
        if (plot->farmContainer != nullptr) plot->farmContainer->isTreeMsg = false;
    });
}

// Keeps the icon over the plot by projecting a point kIconRaise above it onto the screen, so it
// follows both the plot and the camera.
void Farmfield::OnFrame() {
    if (uiState == nullptr || _MainLBMa == nullptr || !_MainLBMa->cameraMain) return;
    engine::Vector3 p = object()->position();
    p.y += kIconRaise;
    engine::Vector3 screen = _MainLBMa->cameraMain->WorldToScreen(p);
    uiState->localPosition = {screen.x, screen.y, 0.f};
}

void Farmfield::Cultivated() { setFarmFiledSoilState("normal"); }

// Stops the task held by the handle before storing the new one, so a handle never leads two
// running tasks. The countdown relies on this: two copies would take the frame time off
// ActivitySec twice.
void Farmfield::Restart(engine::TaskHandle& handle, engine::Task task) {
    StopTask(handle);
    handle = StartTask(std::move(task));
}

// Adds a model under CropTrans without removing what stands there; callers that swap models clear
// first. An empty model name places nothing.
void Farmfield::PlaceModel(const std::string& model, bool ripe) {
    if (CropTrans == nullptr || model.empty()) return;
    engine::Object* placed = world().CreateObject(model, CropTrans);
    placed->AddComponent<engine::MeshFilter>()->mesh = model;
    const engine::Vector3 size = ripe ? kCropModelSize : kSeedModelSize;
    // The upward offset is half the box's height, so the box rests on the soil: 0.15 for a seed of
    // height 0.3 and 0.8 for a crop of height 1.6.
    engine::UiStyle::SetModel(placed->AddComponent<engine::MeshRenderer>(), engine::UiStyle::Model::Plant,
                              {0.f, size.y * 0.5f, 0.f}, size);
    activeObject.push_back(placed);
}

void Farmfield::ClearActiveObject() {
    // Walks a copy of the child list, so destroying a child cannot disturb the loop.
    if (CropTrans != nullptr)
        for (engine::Object* child : std::vector<engine::Object*>(CropTrans->children()))
            world().Destroy(child);
    activeObject.clear();
}

// Sets mesh, tint and the two mark sprites for a named look. A look changes just the parts it
// names, so the others carry over: the grey of "dry" lasts until "normal" makes the soil white
// again.
void Farmfield::setFarmFiledSoilState(const std::string& look) {
    using Mask = engine::SpriteMaskInteraction;
    auto* filter = GetComponent<engine::MeshFilter>();
    auto* renderer = GetComponent<engine::MeshRenderer>();
    auto mesh = [filter](const std::string& name) {
        if (filter != nullptr) filter->mesh = name;
    };
    auto color = [renderer](engine::Color c) {
        if (renderer != nullptr) renderer->material.SetColor(engine::Material::kBaseColor, c);
    };
    auto mask = [](engine::SpriteRenderer* mark, Mask m) {
        if (mark != nullptr) mark->maskInteraction = m;
    };
    if (look == "needWater") {
        mesh(farm_dry);
        mask(PlantingRd, Mask::VisibleInsideMask);
        mask(WateringRd, Mask::None);
    } else if (look == "wet") {
        mesh(farm_wet);
        mask(WateringRd, Mask::VisibleInsideMask);
    } else if (look == "dry") {
        mesh(farm_dry);
        color({0.5f, 0.5f, 0.5f, 1.f});
    } else if (look == "normal") {
        mesh(farm_dry);
        color(engine::Color::white());
        mask(PlantingRd, Mask::None);
    } else {
        // An unknown look changes nothing, and soilLook keeps the last one that was applied.
        return;
    }
    soilLook = look;
}

// Passes on the record, not the live fields, so a new farmfiedState or seedinfo has to be copied
// into tCurrentStatus before the call to be part of it.
void Farmfield::UpdateFarmState() { Infoinspector::SetFarmfields(tCurrentStatus, index); }

void Farmfield::UpdateSeedBagByItemID(int itemID) {
    if (farmContainer != nullptr) farmContainer->UpdateSeedBagByItemID(itemID);
}

void Farmfield::playFarmActionAudio(int n) {
    if (_MainLBMa != nullptr) _MainLBMa->playFarmActionAudio(n);
}

// Lays the plot out from a record, which it keeps and shares rather than copies; later steps write
// into that same object. A null record leaves the plot untouched.
void Farmfield::Setup(std::shared_ptr<FarmfieldInfo> remoteData) {
    if (!remoteData) return;
    // A lay-out replaces a harvest's pending return to empty, which would undo a sow made after it.
    StopTask(backToEmpty_);
    tCurrentStatus = std::move(remoteData);
    farmfiedState = tCurrentStatus->farmfiedState;
    seedItemID = tCurrentStatus->seedItemID;
    seedinfo = tCurrentStatus->seedInfo;
    ActivitySec = tCurrentStatus->ActivitySec;
    // Started before the state is settled below. If no time is left, the countdown simply ends
    // after its first frame.
    if (farmfiedState == FarmFiedState::Satisfy) CropGrowCount();
    if (CropTrans != nullptr && !CropTrans->children().empty())
        world().Destroy(CropTrans->children().front());
    activeObject.clear();
    // A lay-out also lifts a NotAvailable left by a harvest under way, so the plot takes presses
    // again.
    SetState(InterActiceState::Available);
    // A crop whose time has run out is laid out as ripe at once: Satisfy with ActivitySec 0 gets
    // the ripe icon and the grown model, not the seed.
    if (farmfiedState == FarmFiedState::Satisfy && ActivitySec <= 0) farmfiedState = FarmFiedState::HasPlant;
    switch (farmfiedState) {
        case FarmFiedState::Uncultivated:
        case FarmFiedState::NoSeed:
            SetIcon(kIconEmpty);
            setFarmFiledSoilState("normal");
            break;
        case FarmFiedState::NoWater:
            setFarmFiledSoilState("needWater");
            SetIcon(kIconNeedWater);
            if (seedinfo) PlaceModel(seedinfo->SeedModel, false);
            break;
        case FarmFiedState::Satisfy:
            SetIcon(kIconGrowing);
            setFarmFiledSoilState("wet");
            if (seedinfo) PlaceModel(seedinfo->SeedModel, false);
            break;
        case FarmFiedState::HasPlant:
            SetIcon(kIconRipe);
            setFarmFiledSoilState("wet");
            if (auto crop = CropOf(seedinfo)) {
                PlaceModel(crop->Model, true);
                // Standing trees report themselves during the lay-out, which is how the
                // container's effects come back after ResetTreeParticleCount has cleared them.
                if (crop->cropType == ItemType::Tree && farmContainer != nullptr)
                    farmContainer->SetTreeParticle(seedItemID, true);
            }
            break;
        case FarmFiedState::FinalState:
            setFarmFiledSoilState("dry");
            SetIcon(kIconHarvested);
            // The pause before the plot turns empty starts in full here, however long ago the
            // harvest was.
            Restart(backToEmpty_, WaitUntilAvailable());
            break;
        default:
            break;
    }
}

// Handles a press on the plot. With an item selected the press can only sow; watering, showing the
// growth time and harvesting need no item selected. tCurrentStatus is written at the end, so a
// record must be in place before the first press.
void Farmfield::Active() {
    if (GetState() == InterActiceState::NotAvailable) return;
    ++activeCalls;
    Quorvale::UsedItem* selected = _MainLBMa != nullptr ? _MainLBMa->getCurrentItem() : nullptr;
    if (selected != nullptr && selected->iteminfo) {
        // Sowing needs at least one seed left and an empty plot; otherwise the press has no
        // effect, even on a ripe crop.
        if (selected->iteminfo->count > 0 && farmfiedState == FarmFiedState::NoSeed) SpreadSeed(selected);
    } else {
        switch (farmfiedState) {
            case FarmFiedState::Uncultivated:
                setFarmFiledSoilState("normal");
                break;
            case FarmFiedState::NoWater:
                Watering();
                break;
            case FarmFiedState::Satisfy:
                // While a hold is already being followed, another press must not restart it and
                // reset its held time.
                if (!_CountStart) DisplayGrowTime();
                break;
            case FarmFiedState::HasPlant:
                HarvestAndGetReward();
                break;
            default:
                break;
        }
    }
    // A request still under way has not changed farmfiedState yet; its reply callback moves the
    // state on later.
    tCurrentStatus->farmfiedState = farmfiedState;
}

// Sends one plot request and brings the answer back. Plot 3 with item 7 gives the body
// {"Index":[3],"ItemID":7}. The caller sets _isAction first; a failure clears it here or in
// OnRequestFailed, while a success leaves that to the caller's callback.
void Farmfield::Send(Request request, int32_t itemId, std::function<void(const std::string&)> success,
                     std::function<void()> failed) {
    // Indexed by the value of Request, so the order here must match the enum: sow, water, harvest.
    static constexpr APICode kCodes[] = {APICode::Grow, APICode::Water, APICode::Harvest};
    std::string body =
        "{\"Index\":[" + std::to_string(index) + "],\"ItemID\":" + std::to_string(itemId) + "}";
    // Nothing was sent, so the action is released and the caller's undo step runs, without an
    // error popup.
    if (_httpConnection == nullptr) {
        engine::Log::Error("Farmfield: no HTTP client; nothing is sent");
        _isAction = false;
        if (failed) failed();
        return;
    }
    engine::Ref<Farmfield> self(this);
    _httpConnection->SendDataForFarm(
        URL, _httpConnection->GetAPI(kCodes[static_cast<int>(request)]), HttpMethod::PUT,
        [self, success](const std::string& reply) {
            // The callback runs only while the plot still exists, which is why the success
            // callbacks use self.get() without testing it.
            if (self.get() != nullptr) success(reply);
        },
        [self, failed](const Message_JsonBundle& error) {
            Farmfield* plot = self.get();
            if (plot == nullptr) return;
            // Runs before the caller's undo step, so _isAction is already clear when that step
            // restores the plot.
            plot->OnRequestFailed(error);
            if (failed) failed();
        },
        Quorvale::HttpConnection::HttpConnection::Body(body.begin(), body.end()), index,
        {{"Authorization", TCPconnection::Token}});
}

// Releases the plot and decides whether the player sees the error. A "Repeat" reply is only
// logged.
void Farmfield::OnRequestFailed(const Message_JsonBundle& error) {
    _isAction = false;
    if (error.Memo == "Repeat") {
        engine::Log::Info("重新點擊");
        return;
    }
    if (farmContainer != nullptr) {
        // Once one plot has raised the error popup, failures of the others stay quiet. The undo
        // step still runs, because Send calls it after this returns.
        if (farmContainer->waitErrorMsg) return;
        farmContainer->waitErrorMsg = true;
    }
    ShowError(error, strbtnConfirm, strbtnCacnel);
}

// Takes the seed out of the bag before asking the server, so the count is already lower while the
// request runs. With 5 seeds the bag holds 4 during the request, and 5 again if it fails.
void Farmfield::SpreadSeed(Quorvale::UsedItem* item) {
    if (_isAction || item == nullptr || !item->iteminfo) return;
    std::shared_ptr<IDataBaseInventoryItem> entry = item->iteminfo;
    const int32_t seedId = entry->ItemID;
    if (!Infoinspector::SetBackagebyItemID(seedId, -1)) {
        std::string name = entry->itemInfo ? entry->itemInfo->Name : std::to_string(seedId);
        engine::Log::Error(name + "數量為 : " + std::to_string(entry->count) +
                           "數量不足無法種植 ，如數量 > 0 為異常");
        return;
    }
    // Set only after the bag has given up a seed, so a sow refused for lack of seeds does not
    // block the plot.
    _isAction = true;
    engine::Ref<Farmfield> self(this);
    // A sow that fails, or is refused as already in flight, gives its seed back.
    auto giveBack = [self, seedId] {
        Infoinspector::SetBackagebyItemID(seedId, 1);
        if (Farmfield* plot = self.get()) {
            if (plot->_MainLBMa != nullptr) plot->_MainLBMa->UpdateSeedList();
            plot->UpdateSeedBagByItemID(seedId);
        }
    };
    Send(
        Request::Grow, seedId,
        [self, entry, seedId](const std::string&) {
            Farmfield* plot = self.get();
            plot->playFarmActionAudio(0);
            plot->seedItemID = seedId;
            if (plot->_MainLBMa != nullptr) plot->_MainLBMa->UpdateSeedList();
            if (plot->farmContainer != nullptr) plot->farmContainer->CheckSeedIsEmpty();
            // The cast gives null for an item that is not a seed; then no model is placed and
            // Watering will refuse the plot.
            plot->seedinfo = std::dynamic_pointer_cast<Quorvale::common::DataBaseSeed>(entry->itemInfo);
            if (plot->seedinfo) plot->PlaceModel(plot->seedinfo->SeedModel, false);
            plot->setFarmFiledSoilState("needWater");
            plot->SetIcon(kIconNeedWater);
            plot->farmfiedState = FarmFiedState::NoWater;
            // The record is brought up to date first, because UpdateFarmState passes on exactly
            // what it holds.
            plot->tCurrentStatus->seedInfo = plot->seedinfo;
            plot->tCurrentStatus->seedItemID = seedId;
            plot->tCurrentStatus->farmfiedState = plot->farmfiedState;
            plot->UpdateFarmState();
            plot->_isAction = false;
        },
        giveBack);
}

// Needs the watering toggle switched on and a known seed; otherwise the press is ignored without a
// message. The plot keeps its dry look until the reply arrives.
void Farmfield::Watering() {
    if (_isAction || _MainLBMa == nullptr || _MainLBMa->toggleWaterer == nullptr ||
        !_MainLBMa->toggleWaterer->isOn() || !seedinfo)
        return;
    _isAction = true;
    engine::Ref<Farmfield> self(this);
    Send(
        Request::Water, 0,
        [self](const std::string& reply) {
            Farmfield* plot = self.get();
            Farm_JsonBundle farm;
            // A 200 that does not parse is a failure, not a lay-out of nothing.
            if (!engine::JsonReader::Read(reply, farm)) {
                // This failure is found after Send has reported success, so the error is built
                // here. OnRequestFailed clears _isAction, and the plot stays in NoWater, ready for
                // another try.
                Message_JsonBundle error;
                error.Title = "Tip";
                error.Memo = "The water reply cannot be read.";
                error.Level = "1";
                plot->OnRequestFailed(error);
                return;
            }
            plot->playFarmActionAudio(1);
            plot->setFarmFiledSoilState("wet");
            plot->SetIcon(kIconGrowing);
            plot->UpdateFarmState();
            if (plot->waterParsys != nullptr) plot->waterParsys->Play();
            const int count = plot->farmContainer != nullptr ? plot->farmContainer->FarmfieldCount() : 0;
            // The reply's first crop names the plot to lay out, so its index must be below the
            // plot count: with 9 plots, 0 to 8 pass. Without a container the count is 0 and no
            // index passes.
            if (farm.CropList.empty() || farm.CropList.front().Index < 0 ||
                farm.CropList.front().Index >= count) {
                engine::Log::Error(
                    "Farmfield: the water reply names no plot of the farm; nothing is laid out");
            } else {
                Infoinspector::SetCurrentPlayerFarm(farm);
                if (plot->_MainLBMa != nullptr)
                    plot->_MainLBMa->SetSingleFarmFields(farm.CropList.front().Index);
            }
            plot->farmfiedState = FarmFiedState::Satisfy;
            // Goes through Restart, so a countdown that is already running is replaced rather than
            // doubled. It counts on from the current ActivitySec.
            plot->CropGrowCount();
            plot->_isAction = false;
        },
        nullptr);
}

// Checks a harvest before it is sent. It stops while the watering toggle is on, a tree question is
// open or the limit hint is showing, then sees to the seed's bag entry, tests the seed limit, and
// asks first if the crop is a tree.
void Farmfield::HarvestAndGetReward() {
    if (_MainLBMa == nullptr || farmContainer == nullptr) return;
    if ((_MainLBMa->toggleWaterer != nullptr && _MainLBMa->toggleWaterer->isOn()) ||
        farmContainer->isTreeMsg || !_isCloseQuantityHint)
        return;
    bool inList = false;
    for (const auto& row : _MainLBMa->m_list) inList = inList || (row && row->ItemID == seedItemID);
    if (!inList || !Infoinspector::GetBackagebyItemID(seedItemID)) {
        auto player = Infoinspector::GetCurrentPlayer();
        if (player) {
            // The reward is added to an existing bag entry, and the last seed of a kind may have
            // been used up. An entry with count 0 gives it a place to go.
            auto entry = std::make_shared<IDataBaseInventoryItem>();
            entry->ItemID = seedItemID;
            entry->count = 0;
            entry->itemType = ItemType::Seed;
            if (Quorvale::DataBaseManager::Instance != nullptr)
                entry->itemInfo = Quorvale::DataBaseManager::Instance->GetItemsDataBaseByID(seedItemID);
            player->backPack.push_back(entry);
        }
    }
    _MainLBMa->SetSeedBag();
    auto held = Infoinspector::GetBackagebyItemID(seedItemID);
    // Reckons with the larger reward of 2 even for a tree, which gives 1, and refuses on reaching
    // the limit. Were the limit 100, 97 held would pass (99) and 98 would be refused (100).
    if ((held ? held->count : 0) + 2 >= kSeedLimit) {
        _isCloseQuantityHint = false;
        Message_JsonBundle hint;
        hint.Title = TipTitle;
        hint.Memo = MaxSeed;
        if (PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem())
            GameLoop::ShowPopupMessage("PopupError",
                                       popups->GetError(hint, [] { _isCloseQuantityHint = true; }));
        return;
    }
    // Active ignores the plot from here on. It is opened again by the cancel answer, by a failed
    // request, or by WaitUntilAvailable after a successful one.
    SetState(InterActiceState::NotAvailable);
    if (!IsTree(seedinfo)) {
        if (!seedinfo)
            engine::Log::Error("Farmfield: seed " + std::to_string(seedItemID) + " is not in the item table");
        CoHarvestAndGetReward();
        return;
    }
    // Held in the container so that it covers the other plots too; both answers built in
    // Initialize clear it.
    farmContainer->isTreeMsg = true;
    harvestWarning_JBundle.Memo = OneSeed;
    if (PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem())
        GameLoop::ShowPopupMessage(
            "PopupConnection",
            popups->GetError(harvestWarning_JBundle, harvestWarning_action, strbtnConfirm, strbtnCacnel));
}

// Sends the harvest, either directly or from the confirm answer. The crop, the bag and the state
// change only once the server has agreed.
void Farmfield::CoHarvestAndGetReward() {
    if (_isAction) return;
    _isAction = true;
    engine::Ref<Farmfield> self(this);
    Send(
        Request::Harvest, 0,
        [self](const std::string&) {
            Farmfield* plot = self.get();
            plot->playFarmActionAudio(2);
            const bool tree = IsTree(plot->seedinfo);
            if (plot->farmContainer != nullptr) {
                auto crop = CropOf(plot->seedinfo);
                // The texture is set before the effect plays, so the burst shows the icon of the
                // crop just harvested.
                if (crop && plot->farmContainer->CropRenderer != nullptr)
                    plot->farmContainer->CropRenderer->material.SetTexture(engine::Material::kBaseMap,
                                                                           crop->icon);
                if (plot->farmContainer->HarvestCrop != nullptr) plot->farmContainer->HarvestCrop->Play();
            }
            // A tree gives back 1 seed and another crop 2.
            if (!Infoinspector::SetBackagebyItemID(plot->seedItemID, tree ? 1 : 2))
                engine::Log::Error("Farmfield: the bag holds no entry for seed " +
                                   std::to_string(plot->seedItemID));
            plot->UpdateSeedBagByItemID(plot->seedItemID);
            if (Quorvale::MainLobbyManager* lobby = plot->_MainLBMa) {
                // Row i of m_list belongs to object i of seedList, and the shorter list sets the
                // end. Rows hidden by CheckSeedIsEmpty come back here once their entry has seeds
                // again.
                for (size_t i = 0; i < lobby->m_list.size() && i < lobby->seedList.size(); ++i)
                    if (lobby->m_list[i]->count > 0) lobby->seedList[i]->SetActive(true);
                if (lobby->NoSeedMsgText_CG != nullptr)
                    lobby->NoSeedMsgText_CG->setAlpha(lobby->m_list.empty() ? 1.f : 0.f);
            }
            plot->ClearActiveObject();
            plot->farmfiedState = FarmFiedState::FinalState;
            // Only the record forgets the seed; the plot's own seedinfo stays until the next sow
            // or lay-out.
            plot->tCurrentStatus->seedInfo.reset();
            plot->tCurrentStatus->farmfiedState = plot->farmfiedState;
            plot->SetIcon(kIconHarvested);
            plot->UpdateFarmState();
            plot->setFarmFiledSoilState("dry");
            // The plot shows as harvested and stays NotAvailable until this wait is over.
            plot->Restart(plot->backToEmpty_, plot->WaitUntilAvailable());
            plot->_isAction = false;
        },
        // A failed or refused harvest leaves the plot as it stands, available again; a tree counted
        // gone when its harvest was confirmed stands on.
        [self] {
            Farmfield* plot = self.get();
            if (plot == nullptr) return;
            // Undoes the NotAvailable set by HarvestAndGetReward; without it the ripe crop would
            // no longer react to presses.
            plot->SetState(InterActiceState::Available);
            if (IsTree(plot->seedinfo) && plot->farmContainer != nullptr)
                plot->farmContainer->SetTreeParticle(plot->seedItemID, true);
        });
}

// Ends the harvested state after a pause. Setup stops this task, as running on would reset a plot
// that has been laid out since.
engine::Task Farmfield::WaitUntilAvailable() {
    co_await engine::WaitSeconds(kBackToEmptySeconds);
    SetIcon(kIconEmpty);
    SetState(InterActiceState::Available);
    farmfiedState = FarmFiedState::NoSeed;
    // Copied before UpdateFarmState below, so the data passed on says NoSeed rather than
    // FinalState.
    tCurrentStatus->farmfiedState = farmfiedState;
    setFarmFiledSoilState("normal");
    UpdateFarmState();
}

// Uses the same handle as the harvest, so a wait already running starts over instead of finishing
// twice.
void Farmfield::WaitCanGrow() { Restart(backToEmpty_, WaitUntilAvailable()); }

// Swaps the seed model for the grown crop and makes the plot harvestable. It does not look at
// ActivitySec, so the caller decides when the crop is ripe. Without crop data the plot stays as it
// is and the record is merely passed on.
void Farmfield::ChangeSeedToCrops() {
    if (auto crop = CropOf(seedinfo)) {
        ClearActiveObject();
        PlaceModel(crop->Model, true);
        if (crop->cropType == ItemType::Tree && farmContainer != nullptr)
            farmContainer->SetTreeParticle(seedItemID, true);
        farmfiedState = FarmFiedState::HasPlant;
        tCurrentStatus->farmfiedState = farmfiedState;
        SetIcon(kIconRipe);
    }
    UpdateFarmState();
}

void Farmfield::CropGrowCount() { Restart(CropGrowCountIE_, CropGrowCountIE()); }

engine::Task Farmfield::CropGrowCountIE() {
    for (;;) {
        co_await engine::NextFrame{};
        ActivitySec -= engine::Time::deltaTime();
        if (ActivitySec <= 0) co_return;
    }
}

void Farmfield::DisplayGrowTime() {
    // Set before the task starts: it keeps Active from starting a second one and keeps the label's
    // loop in ShowTimerTextIE running.
    _CountStart = true;
    Restart(holdTask_, DisplayGrowTimeIE());
}

// Follows a held press on a growing plot and shows the time left once it has lasted longer than
// kShowTimerAfter. Letting go, or moving onto an object with another name, ends it.
engine::Task Farmfield::DisplayGrowTimeIE() {
    // Names the object under the pointer. No camera and a ray that hits nothing both give nullopt,
    // which the loop below does not treat as having moved away.
    auto pointedName = [this]() -> std::optional<std::string> {
        engine::Camera* camera = _MainLBMa != nullptr ? _MainLBMa->cameraMain.get() : nullptr;
        engine::RaycastHit hit;
        if (camera == nullptr ||
            !engine::Physics::Raycast(camera->RayThroughScreen(world().input().pointerPosition()), hit,
                                      Quorvale::MainLobbyManager::kPressRayLength) ||
            hit.object == nullptr)
            return std::nullopt;
        return std::string(hit.object->name());
    };
    if (TimerAnim != nullptr) {
        // Triggers left over from an earlier hold are cleared, so they cannot start an animation
        // in this one.
        TimerAnim->ResetTrigger("HideTime");
        TimerAnim->ResetTrigger("ShowTime");
    }
    float held = 0.f;
    const std::string kept = pointedName().value_or(std::string());
    bool shown = false;
    while (world().input().GetPointer()) {
        co_await engine::NextFrame{};
        // The pointer may have been released during the frame just waited for, and that frame
        // should not count as held.
        if (!world().input().GetPointer()) break;
        auto name = pointedName();
        // A frame in which the ray hits nothing is let through; only a hit on a different name
        // ends the hold.
        if (name && *name != kept) break;
        held += engine::Time::deltaTime();
        // The shown flag makes the label appear once per hold, though the condition on time stays
        // true from then on.
        if (!shown && held > kShowTimerAfter) {
            shown = true;
            if (TimerAnim != nullptr) TimerAnim->SetTrigger("ShowTime");
            ShowTimerText();
        }
    }
    // Cleared first, so the loop in ShowTimerTextIE stops writing the countdown. The steps below
    // run after a short tap as well, when the label was never shown.
    _CountStart = false;
    if (TimerAnim != nullptr) TimerAnim->SetTrigger("HideTime");
    hideTimerText();
}

void Farmfield::ShowTimerText() { Restart(ShowTimerTextIEnum, ShowTimerTextIE()); }

// Shows the name and then refreshes the time left on each frame while the hold lasts. If the hold
// ends during the opening wait, the loop is skipped, and the hide task, started later with the
// same delay, still clears the label.
engine::Task Farmfield::ShowTimerTextIE() {
    co_await engine::WaitSeconds(kLabelFadeSeconds);
    SetLabelColor(1.f);
    std::string name;
    if (seedinfo) {
        name = LanguageText(seedinfo->Name_0);
        // Without a translation for the key Name_0, the seed's own name is used.
        if (name.empty()) name = seedinfo->Name;
    }
    if (ItemNameText != nullptr) ItemNameText->text = Quorvale::MainLobbyManager::RemoveWord(name, DelSeed);
    while (_CountStart) {
        if (TimerText != nullptr) TimerText->text = FormatCountdown(ActivitySec);
        co_await engine::NextFrame{};
    }
}

void Farmfield::hideTimerText() { Restart(hideTimerTextIEnum, hideTimerTextIE()); }

// Waits as long as the show task does before making the text transparent, so the text stays
// visible for kLabelFadeSeconds after HideTime is triggered.
engine::Task Farmfield::hideTimerTextIE() {
    co_await engine::WaitSeconds(kLabelFadeSeconds);
    SetLabelColor(0.f);
}
